// The index kept beside the schemas (".mefvalidate-index" in the schema folder):
// which .xsd files the folder held when it was written, with their size and
// times, and the global e-file elements each declares. A run that finds the
// folder unchanged uses it instead of parsing every schema file.
#ifndef MEFGEN_VALIDATOR_INDEX_FILE_H_
#define MEFGEN_VALIDATOR_INDEX_FILE_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mefvalidate {

inline constexpr char kIndexFileName[] = ".mefvalidate-index";

// What tells one version of a file from another without reading it. The
// change time moves on every write and cannot be set back by a program.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

struct IndexedFile {
  std::string relative_path;  // under the schema folder, '/' separated
  FileStamp stamp;
  std::vector<std::string> elements;  // its global element declarations in the e-file namespace
};

// The index text; nothing when a path cannot be written in it (a line end).
std::optional<std::string> FormatIndex(const std::vector<IndexedFile>& files);

// The files of an index text; nothing when the text is not a whole index.
std::optional<std::vector<IndexedFile>> ParseIndex(std::string_view text);

// The index stored in `folder`; nothing when there is none, it is not a
// regular file (a link is never followed) or it cannot be parsed.
std::optional<std::vector<IndexedFile>> ReadIndexFile(const std::filesystem::path& folder);

// Stores the index in `folder`: written to a new file there (never through a
// link) and renamed over the old index, so a reader sees the old or the new
// index whole. A folder that cannot be written keeps no index: false.
bool WriteIndexFile(const std::filesystem::path& folder, const std::vector<IndexedFile>& files);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_INDEX_FILE_H_
