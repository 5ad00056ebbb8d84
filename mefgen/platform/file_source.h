// Bytes read front to back in blocks: from a regular file, or from whatever
// a test feeds in the same way.
#ifndef MEFGEN_PLATFORM_FILE_SOURCE_H_
#define MEFGEN_PLATFORM_FILE_SOURCE_H_

#include <memory>
#include <string>
#include <string_view>

#include "mefgen/platform/open_file.h"

namespace mefgen {

// Where a reader's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next bytes, valid until the next call; empty at the end.
  virtual std::string_view Next() = 0;
};

// The bytes of a regular file, read front to back in blocks.
class FileSource : public ByteSource {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  explicit FileSource(size_t block_size = kBlockSize) : block_size_(block_size) {}
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // False when `fs_path` is missing, no regular file, or (with
  // Links::kRefuse) a symbolic link.
  bool Open(const std::string& fs_path, Links links = Links::kFollow);
  bool is_open() const { return fd_ >= 0; }

  // A failed read ends the bytes like the end of the file; failed() says so.
  std::string_view Next() override;
  bool failed() const { return failed_; }

  // Closes the file; false when a read or the close failed.
  bool Close();

 private:
  size_t block_size_;
  int fd_ = -1;
  bool failed_ = false;
  std::unique_ptr<char[]> buffer_;  // block_size_ bytes, left uninitialised
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_FILE_SOURCE_H_
