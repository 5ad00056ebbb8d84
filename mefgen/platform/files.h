// Paths and folder operations. The run names every file with backslashes
// (E-FBAK\R0001.XML); only where a path touches the file system does it
// become a relative Linux path (E-FBAK/R0001.XML).
#ifndef MEFGEN_PLATFORM_FILES_H_
#define MEFGEN_PLATFORM_FILES_H_

#include <cstdint>
#include <string>

namespace mefgen {

// The file-system form of a run path: every '\' becomes '/'.
std::string FileSystemPath(const std::string& run_path);

// Deletes a file named by a run path. A missing file, a folder or any other
// failure is ignored: deleting never fails visibly.
void DeleteRunFile(const std::string& run_path);

// The same, for a file that may only go when it is a regular file: a link,
// FIFO, device or folder at the path stays.
void DeleteRegularRunFile(const std::string& run_path);

// Deletes a file named by a run path; false when something is still there
// afterwards (a missing file is no failure).
bool RemoveRunFile(const std::string& run_path);

// Whether a run path taken from outside input stays in the run folder: it is
// relative, no component of it is "..", and it holds no NUL byte.
bool StaysInRunFolder(const std::string& run_path);

// Whether a name names a file directly in one folder: no '/', no '\', no
// "..", no NUL byte.
bool IsPlainFileName(const std::string& name);

// The size of the regular file at a file-system path (a link is not looked
// through); 0 when there is none. Only a hint: the file may change.
uint64_t RegularFileSize(const std::string& fs_path);

// Creates a folder named by a run path; an existing folder or any failure is
// ignored (a later file operation in it reports the problem).
void MakeRunFolder(const std::string& run_path);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_FILES_H_
