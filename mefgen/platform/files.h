// Paths and folder operations. The run names every file with backslashes
// (E-FBAK\R0001.XML); only where a path touches the file system does it
// become a relative Linux path (E-FBAK/R0001.XML).
#ifndef MEFGEN_PLATFORM_FILES_H_
#define MEFGEN_PLATFORM_FILES_H_

#include <string>

namespace mefgen {

// The file-system form of a run path: every '\' becomes '/'.
std::string FileSystemPath(const std::string& run_path);

// Deletes a file named by a run path. A missing file, a folder or any other
// failure is ignored: deleting never fails visibly.
void DeleteRunFile(const std::string& run_path);

// Creates a folder named by a run path; an existing folder or any failure is
// ignored (a later file operation in it reports the problem).
void MakeRunFolder(const std::string& run_path);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_FILES_H_
