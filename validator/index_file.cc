// Writes and reads the schema folder's index file.
#include "validator/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

// Turns a list of indexed files into line-based text and back, and keeps that text in the schema
// folder. After a header line comes one file line per entry, followed by the element lines that
// belong to it, so the order of lines carries the link between them. Writing goes through
// FormatIndex to a temporary file that is renamed into place. Reading loads the whole file and
// hands it to ParseIndex, which gives up on the entire text at the first line it cannot accept.
constexpr std::string_view kHeader = "mefvalidate schema index 1\n";
constexpr std::string_view kFileTag = "file ";
constexpr std::string_view kElementTag = "element ";
// An index larger than this is not one of ours (460 IRS files make 40 KB).
constexpr off_t kMaxIndexBytes = 16 * 1024 * 1024;

// Takes a number and the one blank after it off the front of the text: "120 7 a.xsd" yields 120
// and leaves "7 a.xsd". A number that overflows its type fails, and the text then stays as it was.
template <typename Number>
bool ReadNumber(std::string_view& text, Number& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data() || end == text.data() + text.size() ||
      *end != ' ') {
    return false;
  }
  text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
  return true;
}

// "file <size> <modified> <changed> <inode> <path>"
bool ParseFileLine(std::string_view line, IndexedFile& file) {
  line.remove_prefix(kFileTag.size());
  FileStamp& s = file.stamp;
  if (!ReadNumber(line, s.size) || !ReadNumber(line, s.modified_ns) ||
      !ReadNumber(line, s.changed_ns) || !ReadNumber(line, s.inode) || line.empty()) {
    return false;
  }
  // The path comes last and takes the rest of the line, so blanks in it need no quoting.
  file.relative_path = std::string(line);
  return true;
}

// One write may take only part of the text, so the loop goes on with what remains.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

}  // namespace

std::optional<std::string> FormatIndex(const std::vector<IndexedFile>& files) {
  std::string text(kHeader);
  for (const IndexedFile& file : files) {
    // ParseFileLine refuses an empty path, and a line end would split the entry in two.
    if (file.relative_path.empty() ||
        file.relative_path.find_first_of("\r\n") != std::string::npos) {
      return std::nullopt;
    }
    const FileStamp& s = file.stamp;
    text += std::string(kFileTag) + std::to_string(s.size) + " " + std::to_string(s.modified_ns) +
            " " + std::to_string(s.changed_ns) + " " + std::to_string(s.inode) + " " +
            file.relative_path + "\n";
    for (const std::string& element : file.elements) {
      text += std::string(kElementTag) + element + "\n";
    }
  }
  return text;
}

std::optional<std::vector<IndexedFile>> ParseIndex(std::string_view text) {
  if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  text.remove_prefix(kHeader.size());
  std::vector<IndexedFile> files;
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.substr(0, kFileTag.size()) == kFileTag) {
      files.emplace_back();
      if (!ParseFileLine(line, files.back())) return std::nullopt;
    } else if (line.substr(0, kElementTag.size()) == kElementTag && !files.empty() &&
               line.size() > kElementTag.size()) {
      files.back().elements.emplace_back(line.substr(kElementTag.size()));
    } else {
      return std::nullopt;
    }
  }
  return files;
}

std::optional<std::vector<IndexedFile>> ReadIndexFile(const fs::path& folder) {
  const fs::path path = folder / kIndexFileName;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string text;
  // The size is checked before the buffer is allocated from it.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxIndexBytes;
  if (ok) text.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  while (ok && have < text.size()) {
    ssize_t got = read(fd, text.data() + have, text.size() - have);
    if (got < 0 && errno == EINTR) continue;
    // Zero here means the file ended before the size fstat gave, so the text would be incomplete.
    if (got <= 0) ok = false;
    if (got > 0) have += static_cast<size_t>(got);
  }
  close(fd);
  if (!ok) return std::nullopt;
  return ParseIndex(text);
}

bool WriteIndexFile(const fs::path& folder, const std::vector<IndexedFile>& files) {
  std::optional<std::string> text = FormatIndex(files);
  if (!text.has_value()) return false;
  // mkostemp creates a new file with O_EXCL: an existing name or a link there
  // is never opened.
  std::string temporary = (folder / (std::string(kIndexFileName) + ".XXXXXX")).string();
  // mkostemp writes the chosen name into the string, which the rename and unlink below rely on.
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file for its owner only; the mode lets other users read the index.
  bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, *text);
  // close stands first so that it runs even after a failed write, and its own error still counts.
  ok = close(fd) == 0 && ok;
  // rename replaces a link at the index's name rather than following it.
  const fs::path index = folder / kIndexFileName;
  ok = ok && std::rename(temporary.c_str(), index.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace mefvalidate
