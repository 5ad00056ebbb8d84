// Line-oriented 8-bit text files: reading lines that end at CR LF, LF or a
// lone CR, and writing lines that end with CR LF, with write failures noticed.
// Both read and write in blocks; files are opened as open_file.h says.
#ifndef MEFGEN_PLATFORM_TEXT_FILE_H_
#define MEFGEN_PLATFORM_TEXT_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "mefgen/platform/file_source.h"
#include "mefgen/platform/open_file.h"

namespace mefgen {

// The line ends (CR or LF) among the sixteen bytes at `bytes`, as a mask
// whose bit k stands for bytes[k].
inline unsigned LineEndMask16(const char* bytes) {
#ifdef __SSE2__
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i lf = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'));
  const __m128i cr = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r'));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(lf, cr)));
#else
  unsigned ends = 0;
  for (unsigned k = 0; k < 16; ++k) {
    if (bytes[k] == '\n' || bytes[k] == '\r') ends |= 1u << k;
  }
  return ends;
#endif
}

// Finds the line ends (CR or LF) of a block of bytes, front to back. Lines
// are short: sixteen bytes are looked at together and the ends among them
// kept as a bit mask for the searches that follow, so each byte is looked at
// once however the lines end.
class LineEndFinder {
 public:
  // Forgets the last block; call it before the first search in a new block
  // or in a block that has changed.
  void NewBlock() { known_ = false; }
  // The first CR or LF at or after `pos`; block.size() when there is none.
  size_t Find(std::string_view block, size_t pos) {
    if (known_ && pos - base_ < 16) {
      const unsigned later = ends_ >> (pos - base_);
      if (later != 0) return pos + static_cast<size_t>(__builtin_ctz(later));
      pos = base_ + 16;
    }
    return FindFrom(block, pos);
  }

 private:
  // Find, looking from `pos` on at bytes not yet looked at.
  size_t FindFrom(std::string_view block, size_t pos);

  size_t base_ = 0;    // where the sixteen bytes of `ends_` begin
  unsigned ends_ = 0;  // the line ends among them, one bit each
  bool known_ = false;
};

// Reads text line by line. Past the end every read gives an empty line, as
// the host's files are read without an error at their end.
class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens `fs_path` (a file-system path) for reading; false when it cannot
  // be opened (missing, a folder, a FIFO or device, no access; with
  // Links::kRefuse also a symbolic link).
  bool Open(const std::string& fs_path, Links links = Links::kFollow);
  // Reads from `source` instead of a file; the caller keeps it alive.
  void Attach(ByteSource& source);
  bool is_open() const { return source_ != nullptr; }

  // True when no more characters are left to read.
  bool AtEnd();

  // Reads the next line without its terminator; an empty line at the end.
  std::string ReadLine();
  // The same, keeping at most `keep` characters of the line; `length` gets
  // the length of the whole line, however long.
  std::string ReadLine(size_t keep, uint64_t* length);
  // The same line, without a copy where it lies whole in the block at hand:
  // the view stays valid until the next read or the close. A line that goes
  // on in the next block is put together in `spill`.
  std::string_view ReadLineView(std::string& spill);
  // AtEnd and ReadLineView in one: false at the end, else the next line in
  // `line`. Inline for a line that lies whole in the block at hand.
  bool NextLineView(std::string& spill, std::string_view& line) {
    if (skip_lf_ && pos_ < block_.size()) {
      skip_lf_ = false;
      if (block_[pos_] == '\n') ++pos_;
    }
    if (pos_ < block_.size() && !skip_lf_) {
      const size_t end = line_ends_.Find(block_, pos_);
      if (end < block_.size()) {
        line = block_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // The LF of a CR LF is skipped now when it is in the block.
        if (block_[end] == '\r') {
          if (pos_ < block_.size() && block_[pos_] == '\n') {
            ++pos_;
          } else {
            skip_lf_ = true;
          }
        }
        return true;
      }
    }
    if (AtEnd()) return false;
    line = ReadLineView(spill);
    return true;
  }

  // Closes the file; false when reading it or closing it failed.
  bool Close();

 private:
  // Makes unread bytes available; false at the end.
  bool Fill();

  FileSource file_;
  ByteSource* source_ = nullptr;
  std::string_view block_;  // the bytes at hand
  size_t pos_ = 0;          // the next unread byte of block_
  LineEndFinder line_ends_;
  bool skip_lf_ = false;  // a line ended with CR: an LF right after belongs to it
  bool ended_ = false;    // the source has no more bytes
};

// Writes a text file line by line, each line ended by CR LF. Every failure of
// a write or of the close is remembered and reported by ok() / Close().
class LineWriter {
 public:
  // kCreate makes a fresh file (CreateFreshFile), kAppend adds to a file
  // (OpenFileForAppending), kStaged writes a new file beside the path that
  // only Commit puts in its place (CreateStagingFile).
  enum class Mode { kCreate, kAppend, kStaged };

  // Writes go to the file in blocks of this size, the quickest measured
  // here: smaller blocks cost more writes, larger ones fall out of the
  // processor's cache between being filled and being written. A piece this
  // large is written as it is.
  static constexpr size_t kBlockSize = 128 * 1024;

  LineWriter() = default;
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // False when the file cannot be opened.
  bool Open(const std::string& fs_path, Mode mode);
  bool is_open() const { return fd_ >= 0; }

  // Writes text without a line end; false once any write has failed.
  bool Write(std::string_view text);
  // Writes text followed by CR LF.
  bool WriteLine(std::string_view text);

  bool ok() const { return ok_; }

  // Writes what is buffered and closes; false when anything written since
  // Open failed. A staged file keeps its temporary name.
  bool Close();

  // Renames a closed staged file to its final path, replacing what is there
  // (never through a link). False when the file is not closed, a write
  // failed or the rename fails; the file is then removed.
  bool Commit();
  // Removes a staged file that was not committed; the destructor does it too.
  void Discard();

 private:
  // A file of a few lines never takes a whole block's room.
  static constexpr size_t kSmallFile = 16 * 1024;

  bool Flush();

  int fd_ = -1;
  bool ok_ = true;
  std::string buffer_;
  std::string final_path_;    // a staged file's final path
  std::string staging_path_;  // a staged file's path until it is committed
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_TEXT_FILE_H_
