// The schema files read during one run, each read from disk at most once: the
// scan that indexes the schema folder and libxml2's schema compiler (through
// its entity loader) share the bytes.
#ifndef MEFGEN_VALIDATOR_SCHEMA_FILES_H_
#define MEFGEN_VALIDATOR_SCHEMA_FILES_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace mefvalidate {

// A schema file larger than this is not read; the largest IRS schema files are
// a few hundred kilobytes.
inline constexpr std::uint64_t kMaxSchemaFileBytes = 64ull * 1024 * 1024;

struct SchemaFiles {
  std::map<std::string, std::string> bytes_by_path;  // key: absolute, lexically normal path
  int disk_reads = 0;                                // files read from disk in this run
};

// The bytes of the file at `path`, read on first use. Null when it cannot be
// read, with the reason in `*problem`.
const std::string* ReadSchemaFile(SchemaFiles& files, const std::filesystem::path& path,
                                  std::string* problem);

// While alive, every file libxml2 loads by URL (schema includes and imports,
// the schema files themselves) comes through `files`; anything that is not a
// local file is refused, as libxml2's no-network loader refuses it. libxml2 has
// one loader for the whole process, so at most one of these may be alive.
class ScopedSchemaLoader {
 public:
  explicit ScopedSchemaLoader(SchemaFiles* files);
  ~ScopedSchemaLoader();
  ScopedSchemaLoader(const ScopedSchemaLoader&) = delete;
  ScopedSchemaLoader& operator=(const ScopedSchemaLoader&) = delete;
};

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_SCHEMA_FILES_H_
