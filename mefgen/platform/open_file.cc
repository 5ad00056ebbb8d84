// How the run opens its files (see open_file.h).
#include "mefgen/platform/open_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mefgen {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Keeps `fd` when it is a regular file; otherwise closes it. The open used
// O_NONBLOCK so that a FIFO could not block it; it stays set, as reads and
// writes of a regular file never wait on it.
int KeepIfRegular(int fd) {
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int OpenFileForReading(const std::string& fs_path, Links links) {
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  if (links == Links::kRefuse) flags |= O_NOFOLLOW;
  return KeepIfRegular(::open(fs_path.c_str(), flags));
}

int CreateFreshFile(const std::string& fs_path) {
  if (!IsRegularOrMissing(fs_path)) return -1;
  // Removing the old file (rather than truncating it) gives the output a new
  // mode and cuts it off from any other name the old file had. Should the
  // removal fail, the exclusive create below fails and says so.
  (void)::unlink(fs_path.c_str());
  return ::open(fs_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
}

int OpenFileForAppending(const std::string& fs_path) {
  return KeepIfRegular(::open(fs_path.c_str(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                              kOwnerOnly));
}

int CreateStagingFile(const std::string& fs_path, std::string* staging_path) {
  size_t slash = fs_path.rfind('/');
  size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  std::string path = fs_path.substr(0, name_at) + "." + fs_path.substr(name_at) + ".XXXXXX";
  // mkostemp creates with O_EXCL (a link in the way is never followed) and
  // mode 0600.
  int fd = ::mkostemp(path.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  *staging_path = path;
  return fd;
}

bool IsRegularOrMissing(const std::string& fs_path) {
  struct stat info;
  if (::lstat(fs_path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
  return errno == ENOENT;
}

}  // namespace mefgen
