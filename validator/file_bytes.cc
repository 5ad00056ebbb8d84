// Reads a whole small file under a size bound.
#include "validator/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mefvalidate {

// Opens the file, vets it through its descriptor and then reads it in 64 KB chunks. *problem
// doubles as the state: the read loop runs only while it is empty, and any text in it at the end
// means no result. The caller must therefore pass an empty string, since leftover text would skip
// the read.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::uint64_t max_bytes,
                                         std::string* problem) {
  const std::string too_large = "larger than " + std::to_string(max_bytes / (1024 * 1024)) + " MB";
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *problem = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    *problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    *problem = "not a regular file";
  } else if (static_cast<std::uint64_t>(info.st_size) > max_bytes) {
    *problem = too_large;
  }
  std::string bytes;
  char chunk[65536];
  while (problem->empty()) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) *problem = std::strerror(errno);
    // Zero is the end of the file and leaves *problem empty, so an empty file gives an empty
    // string, not a failure.
    if (got <= 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
    // A file that grows while it is read is not read without end.
    if (bytes.size() > max_bytes) *problem = too_large;
  }
  close(fd);
  if (!problem->empty()) return std::nullopt;
  return bytes;
}

}  // namespace mefvalidate
