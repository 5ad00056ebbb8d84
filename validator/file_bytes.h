// Reads a whole file that must be small: a schema or a rules file.
#ifndef MEFGEN_VALIDATOR_FILE_BYTES_H_
#define MEFGEN_VALIDATOR_FILE_BYTES_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace mefvalidate {

// The bytes of the regular file at `path`, at most `max_bytes` of them. Nothing
// when it cannot be opened or read, is not a regular file (a FIFO never blocks
// the run) or is larger, with the reason in `*problem`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::uint64_t max_bytes,
                                         std::string* problem);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_FILE_BYTES_H_
