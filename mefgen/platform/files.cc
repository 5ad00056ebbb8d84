// Paths and folder operations (see files.h).
#include "mefgen/platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

void DeleteRegularRunFile(const std::string& run_path) {
  if (run_path.empty()) return;
  const std::string path = FileSystemPath(run_path);
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) (void)::unlink(path.c_str());
}

uint64_t RegularFileSize(const std::string& fs_path) {
  struct stat info;
  if (::lstat(fs_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<uint64_t>(info.st_size);
}

bool RemoveRunFile(const std::string& run_path) {
  if (run_path.empty()) return true;
  if (::unlink(FileSystemPath(run_path).c_str()) == 0) return true;
  // ENOTDIR: a file stands where a folder of the path should be, so the
  // file itself cannot exist.
  return errno == ENOENT || errno == ENOTDIR;
}

bool StaysInRunFolder(const std::string& run_path) {
  const std::string path = FileSystemPath(run_path);
  if (path.find('\0') != std::string::npos) return false;
  if (!path.empty() && path.front() == '/') return false;
  size_t start = 0;
  for (;;) {
    size_t end = path.find('/', start);
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") ==
        0) {
      return false;
    }
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool IsPlainFileName(const std::string& name) {
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

void MakeRunFolder(const std::string& run_path) {
  (void)::mkdir(FileSystemPath(run_path).c_str(), 0777);
}

}  // namespace mefgen
