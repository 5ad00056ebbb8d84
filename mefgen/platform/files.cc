// Paths and folder operations (see files.h).
#include "mefgen/platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace mefgen {

std::string FileSystemPath(const std::string& run_path) {
  std::string path = run_path;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

void DeleteRunFile(const std::string& run_path) {
  // unlink, unlike remove, never takes away a folder that happens to carry
  // the name (an empty print-data path names the folder E-FBAK itself).
  if (run_path.empty()) return;
  (void)::unlink(FileSystemPath(run_path).c_str());
}

void MakeRunFolder(const std::string& run_path) {
  (void)::mkdir(FileSystemPath(run_path).c_str(), 0777);
}

}  // namespace mefgen
