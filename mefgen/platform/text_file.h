// Line-oriented 8-bit text files: reading lines that end at CR LF, LF or a
// lone CR, and writing lines that end with CR LF, with write failures noticed.
#ifndef MEFGEN_PLATFORM_TEXT_FILE_H_
#define MEFGEN_PLATFORM_TEXT_FILE_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace mefgen {

// Reads a text file line by line. Past the end of the file every read gives
// an empty line, as the host's files are read without an error at their end.
class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens `fs_path` (a file-system path) for reading; false when it cannot
  // be opened (missing, a folder, no access).
  bool Open(const std::string& fs_path);
  bool is_open() const { return file_ != nullptr; }

  // True when no more characters are left to read.
  bool AtEnd();

  // Reads the next line without its terminator; an empty line at the end.
  std::string ReadLine();

  // Closes the file; false when closing reports an error.
  bool Close();

 private:
  int Next();
  int Peek();

  std::FILE* file_ = nullptr;
};

// Writes a text file line by line, each line ended by CR LF. Every failure of
// a write, a flush or the close is remembered and reported by ok() / Close().
class LineWriter {
 public:
  enum class Mode { kCreate, kAppend };

  LineWriter() = default;
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Creates (or replaces) or appends to `fs_path`; false when it cannot be
  // opened.
  bool Open(const std::string& fs_path, Mode mode);
  bool is_open() const { return file_ != nullptr; }

  // Writes text without a line end; false once any write has failed.
  bool Write(std::string_view text);
  // Writes text followed by CR LF.
  bool WriteLine(std::string_view text);

  bool ok() const { return ok_; }

  // Flushes and closes; false when anything written since Open failed.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  bool ok_ = true;
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_TEXT_FILE_H_
