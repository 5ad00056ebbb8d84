// Line-oriented 8-bit text files (see text_file.h).
#include "mefgen/platform/text_file.h"

#include <sys/stat.h>

namespace mefgen {

LineReader::~LineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineReader::Open(const std::string& fs_path) {
  if (file_ != nullptr) Close();
  std::FILE* file = std::fopen(fs_path.c_str(), "rb");
  if (file == nullptr) return false;
  // A folder opens on Linux but cannot be read as a file.
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  return true;
}

int LineReader::Next() { return file_ == nullptr ? EOF : std::getc(file_); }

int LineReader::Peek() {
  if (file_ == nullptr) return EOF;
  int c = std::getc(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

bool LineReader::AtEnd() { return Peek() == EOF; }

std::string LineReader::ReadLine() {
  std::string line;
  for (;;) {
    int c = Next();
    if (c == EOF || c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') Next();
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool LineReader::Close() {
  if (file_ == nullptr) return true;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

LineWriter::~LineWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineWriter::Open(const std::string& fs_path, Mode mode) {
  if (file_ != nullptr) Close();
  file_ = std::fopen(fs_path.c_str(), mode == Mode::kAppend ? "ab" : "wb");
  ok_ = file_ != nullptr;
  return ok_;
}

bool LineWriter::Write(std::string_view text) {
  if (file_ == nullptr) return ok_ = false;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    ok_ = false;
  }
  return ok_;
}

bool LineWriter::WriteLine(std::string_view text) {
  Write(text);
  return Write("\r\n");
}

bool LineWriter::Close() {
  if (file_ == nullptr) return ok_;
  if (std::fflush(file_) != 0) ok_ = false;
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

}  // namespace mefgen
