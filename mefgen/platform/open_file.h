// How the run opens its files. It reads only regular files (a folder, FIFO or
// device never blocks it or reads as empty), and it writes only regular files
// that it reaches without following a symbolic link at the end of the path,
// creates them readable by their owner alone (they carry SSNs), and makes
// each output it replaces a new file rather than overwriting the old one.
#ifndef MEFGEN_PLATFORM_OPEN_FILE_H_
#define MEFGEN_PLATFORM_OPEN_FILE_H_

#include <string>

namespace mefgen {

// Whether a symbolic link at the end of a path to be read may be followed.
enum class Links { kFollow, kRefuse };

// Each function answers an open file descriptor (close-on-exec), or -1.

// A regular file for reading.
int OpenFileForReading(const std::string& fs_path, Links links);

// A new, empty regular file at `fs_path` with mode 0600 (narrowed by the
// umask). A regular file already there is removed first; a link, folder,
// FIFO or device there is refused and left alone.
int CreateFreshFile(const std::string& fs_path);

// A regular file for appending, created with mode 0600 when missing; a link
// or a file of another kind at the path is refused.
int OpenFileForAppending(const std::string& fs_path);

// A new file with mode 0600 and a name of its own beside `fs_path` (in its
// folder, hidden, never ending in the final name's extension), for output
// that is renamed to `fs_path` once it is complete. Its path goes to
// `staging_path`.
int CreateStagingFile(const std::string& fs_path, std::string* staging_path);

// Whether nothing but a regular file (or nothing at all) is at the path; a
// link is not looked through.
bool IsRegularOrMissing(const std::string& fs_path);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_OPEN_FILE_H_
