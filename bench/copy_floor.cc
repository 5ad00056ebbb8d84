// The copy floor of the scaling benchmark: the least any converter must do.
// It reads every byte of the files named in a list once, in large blocks,
// and writes a file of a given size in large blocks.
//
// Usage: copy_floor LIST_FILE OUTPUT_FILE OUTPUT_BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 1 << 16;

bool ReadWhole(const char* path, std::vector<char>& buffer, unsigned long& sum) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  for (;;) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    // Touch what was read, as a converter must.
    for (ssize_t k = 0; k < got; k += 64) sum += static_cast<unsigned char>(buffer[k]);
  }
  return ::close(fd) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: copy_floor LIST_FILE OUTPUT_FILE OUTPUT_BYTES\n");
    return 2;
  }
  std::vector<char> buffer(kBlock);
  unsigned long sum = 0;

  // The list itself is read the same way; its names are then read in turn.
  std::string list;
  {
    int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    ssize_t got;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) list.append(buffer.data(), got);
    ::close(fd);
  }
  if (!list.empty() && list.back() != '\n') list += '\n';
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    list[end] = '\0';
    if (end > start && !ReadWhole(list.c_str() + start, buffer, sum)) {
      std::fprintf(stderr, "copy_floor: cannot read %s\n", list.c_str() + start);
      return 1;
    }
    start = end + 1;
  }

  long remaining = std::atol(argv[3]);
  int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return 1;
  std::memset(buffer.data(), 'x', buffer.size());
  while (remaining > 0) {
    size_t chunk = remaining < static_cast<long>(kBlock) ? remaining : kBlock;
    ssize_t put = ::write(out, buffer.data(), chunk);
    if (put <= 0) return 1;
    remaining -= put;
  }
  if (::close(out) != 0) return 1;
  return sum == 1 ? 3 : 0;  // keeps the reads from being optimised away
}
