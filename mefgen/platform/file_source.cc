// Bytes read front to back in blocks (see file_source.h).
#include "mefgen/platform/file_source.h"

#include <unistd.h>

#include <cerrno>

namespace mefgen {

FileSource::~FileSource() { Close(); }

bool FileSource::Open(const std::string& fs_path, Links links) {
  // An earlier file is closed first, and its read failure is then forgotten.
  Close();
  failed_ = false;
  fd_ = OpenFileForReading(fs_path, links);
  return fd_ >= 0;
}

std::string_view FileSource::Next() {
  if (fd_ < 0 || failed_) return std::string_view();
  if (buffer_ == nullptr) buffer_ = std::make_unique_for_overwrite<char[]>(block_size_);
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.get(), block_size_);
    // A read may fill only part of the block; 0 bytes, the end of the file, give an empty view.
    if (got >= 0) return std::string_view(buffer_.get(), static_cast<size_t>(got));
    if (errno == EINTR) continue;
    failed_ = true;
    return std::string_view();
  }
}

bool FileSource::Close() {
  // Closing again repeats a read failure, which failed_ keeps until the next Open, but not a
  // failed close.
  if (fd_ < 0) return !failed_;
  bool ok = ::close(fd_) == 0 && !failed_;
  fd_ = -1;
  return ok;
}

}  // namespace mefgen
