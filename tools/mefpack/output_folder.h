// The output folder (OUTDIR) and the files mefpack creates in it. Every file is
// named relative to the folder's open descriptor, created fresh with mode 0600
// (it carries SSNs) and never through a symbolic link.
#ifndef MEFGEN_TOOLS_MEFPACK_OUTPUT_FOLDER_H_
#define MEFGEN_TOOLS_MEFPACK_OUTPUT_FOLDER_H_

#include <optional>
#include <string>
#include <string_view>

#include "tools/mefpack/unique_fd.h"

// The folder opened for the run, or nothing with a problem that names it.
std::optional<UniqueFd> OpenOutputFolder(const std::string& path, std::string* problem);

// Creates `name` in the folder; it must not exist yet (a link there is refused).
std::optional<UniqueFd> CreateNewFile(int folder_fd, const std::string& name, std::string* problem);

// True when something (a file, a link, anything) has `name` in the folder, or
// when that cannot be told: a name in doubt is treated as taken.
bool NameTaken(int folder_fd, const std::string& name);

// Gives the file `from` the name `to`; an existing `to` is never replaced.
bool RenameNoReplace(int folder_fd, const std::string& from, const std::string& to,
                     std::string* problem);

// Flushes the folder itself, so that a new or renamed name survives a crash.
bool SyncFolder(int folder_fd, std::string* problem);

// Writes all of `bytes` at the file's current position.
bool WriteAll(int fd, std::string_view bytes);

// "<what>: <strerror(errno)>"
std::string SystemProblem(const std::string& what);

#endif  // MEFGEN_TOOLS_MEFPACK_OUTPUT_FOLDER_H_
