// Opens the output folder and creates, renames and flushes files in it.
#include "tools/mefpack/output_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string SystemProblem(const std::string& what) { return what + ": " + std::strerror(errno); }

std::optional<UniqueFd> OpenOutputFolder(const std::string& path, std::string* problem) {
  // The folder itself is the operator's choice and may be reached through a
  // link; only the files created inside it are never followed through one.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    *problem = SystemProblem("output folder " + path);
    return std::nullopt;
  }
  return fd;
}

std::optional<UniqueFd> CreateNewFile(int folder_fd, const std::string& name,
                                      std::string* problem) {
  UniqueFd fd(
      openat(folder_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) {
    *problem = SystemProblem("cannot create " + name);
    return std::nullopt;
  }
  return fd;
}

bool NameTaken(int folder_fd, const std::string& name) {
  struct stat info {};
  return fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

bool RenameNoReplace(int folder_fd, const std::string& from, const std::string& to,
                     std::string* problem) {
  if (renameat2(folder_fd, from.c_str(), folder_fd, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    *problem = SystemProblem("cannot name the package " + to);
    return false;
  }
  // A file system without RENAME_NOREPLACE: a hard link never replaces either.
  if (linkat(folder_fd, from.c_str(), folder_fd, to.c_str(), 0) != 0) {
    *problem = SystemProblem("cannot name the package " + to);
    return false;
  }
  unlinkat(folder_fd, from.c_str(), 0);
  return true;
}

bool SyncFolder(int folder_fd, std::string* problem) {
  if (fsync(folder_fd) == 0) return true;
  *problem = SystemProblem("cannot flush the output folder");
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}
