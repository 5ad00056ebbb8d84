// A scratch copy of a run folder (see scratch_copy.h). Every file and folder
// is opened relative to its parent's descriptor with O_NOFOLLOW, so a link
// anywhere below the run folder is never followed, and nothing is created
// outside the scratch folder.
#include "tools/mefexplain/scratch_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "mefgen/driver/run_sequence.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/text_file.h"

namespace mefgen::explain {

namespace {

namespace fs = std::filesystem;

// Folders deeper than this below MEF2020 or XUS2020 are not copied.
constexpr int kMaxDepth = 16;

// A descriptor closed when it goes.
class Fd {
 public:
  // Takes ownership of the descriptor, and the destructor closes it. -1, which a failed open
  // returns, is held as "nothing to close", so the result of openat can be passed straight in and
  // tested with ok().
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, and by the second close that number could belong to
  // another open file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // The argument is worked out before the old descriptor is closed, so a call may open the new one
  // relative to the old, as CopyPath does.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

struct Copier {
  // Refers to the caller's list, which must outlive the Copier; CopyRunFiles passes the list
  // inside its result.
  std::vector<std::string>& skipped;

  // Opens `name` in `dir` without following a link (and without blocking on
  // a pipe); -1 when it cannot be opened, noting a link as skipped.
  int OpenEntry(int dir, const std::string& name, const std::string& shown, int flags) {
    int fd = ::openat(dir, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    // The failed open does not say plainly that a link was the cause, so the name is looked at
    // again without following it. A missing file adds no note.
    if (fd < 0 && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      skipped.push_back(shown + " (a link, not followed)");
    }
    return fd;
  }

  // Returns true only when the read reached end of file and every byte before it was written.
  bool CopyFile(int from_dir, int to_dir, const std::string& name, const std::string& shown) {
    Fd in(OpenEntry(from_dir, name, shown, O_RDONLY));
    if (!in.ok()) return false;
    struct stat st;
    if (::fstat(in.get(), &st) != 0) return false;
    // Checked on the open descriptor rather than the name, so the thing tested is the thing read.
    // The nonblocking open lets a pipe get this far without waiting for a writer.
    if (!S_ISREG(st.st_mode)) {
      skipped.push_back(shown + " (not a regular file)");
      return false;
    }
    // O_EXCL means a file already copied is never overwritten: when the print-data file lies
    // inside MEF2020, CopyPath copies it first and the later attempt by CopyTree fails here. The
    // mode keeps the execute bits and adds owner read and write, so 0555 is asked for as 0755.
    Fd out(::openat(to_dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    (st.st_mode & 0777) | S_IRUSR | S_IWUSR));
    if (!out.ok()) return false;
    char buffer[1 << 16];
    for (;;) {
      ssize_t got = ::read(in.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return got == 0;
      // write may take fewer bytes than offered, so the rest of the chunk is offered again from
      // where it stopped.
      for (ssize_t put = 0; put < got;) {
        ssize_t n = ::write(out.get(), buffer + put, static_cast<size_t>(got - put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        put += n;
      }
    }
  }

  // Opens (creating it when needed) the folder `name` in the scratch
  // folder `to_dir`.
  static int MakeFolder(int to_dir, const std::string& name) {
    // An existing folder is fine, since CopyPath may have made it before CopyTree arrives. The
    // open that follows still fails if the name is a link or not a folder.
    if (::mkdirat(to_dir, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    return ::openat(to_dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }

  void CopyTree(int from_dir, int to_dir, const std::string& name, const std::string& shown,
                int depth) {
    // The top folder has depth 0, so folders at depth 16 are still copied and one at depth 17 is
    // noted and left out.
    if (depth > kMaxDepth) {
      skipped.push_back(shown + " (folders nested too deep)");
      return;
    }
    Fd from(OpenEntry(from_dir, name, shown, O_RDONLY | O_DIRECTORY));
    if (!from.ok()) return;
    Fd to(MakeFolder(to_dir, name));
    if (!to.ok()) return;
    // closedir also closes the descriptor given to fdopendir, so it gets a duplicate; `from` must
    // stay open for the entries copied below.
    DIR* listing = ::fdopendir(::dup(from.get()));
    if (listing == nullptr) return;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(listing)) {
      std::string entry_name = entry->d_name;
      if (entry_name != "." && entry_name != "..") names.push_back(entry_name);
    }
    ::closedir(listing);
    for (const std::string& entry_name : names) {
      const std::string entry_shown = shown + "/" + entry_name;
      struct stat st;
      // This only sorts the entries. If one is swapped for a link afterwards, the open in
      // OpenEntry still refuses to follow it.
      if (::fstatat(from.get(), entry_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        CopyTree(from.get(), to.get(), entry_name, entry_shown, depth + 1);
      } else if (S_ISLNK(st.st_mode)) {
        skipped.push_back(entry_shown + " (a link, not followed)");
      } else {
        CopyFile(from.get(), to.get(), entry_name, entry_shown);
      }
    }
  }

  // A file named by a relative path: its folders are opened step by step
  // and made in the scratch folder as they go.
  void CopyPath(int from_root, int to_root, const std::string& fs_path) {
    // The path must have passed StaysInside, because nothing here rejects ".." or a leading slash.
    // For "A/B/C.TXT" the loop enters A and then B on both sides, and C.TXT is copied after it.
    std::vector<std::string> steps;
    for (const fs::path& step : fs::path(fs_path)) {
      if (!step.empty() && step != ".") steps.push_back(step.string());
    }
    if (steps.empty()) return;
    Fd from(::dup(from_root));
    Fd to(::dup(to_root));
    std::string shown;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      shown += steps[i];
      from.Reset(OpenEntry(from.get(), steps[i], shown, O_RDONLY | O_DIRECTORY));
      if (!from.ok()) return;
      to.Reset(MakeFolder(to.get(), steps[i]));
      if (!to.ok()) return;
      shown += "/";
    }
    CopyFile(from.get(), to.get(), steps.back(), shown + steps.back());
  }
};

}  // namespace

ScratchFolder::ScratchFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "mefexplain-XXXXXX").string();
  // mkdtemp replaces the X characters in place and creates the folder. On failure path_ stays
  // empty, which makes ok() false and leaves the destructor nothing to remove.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor. Links are
  // removed themselves, not what they point to.
  fs::remove_all(path_, ignored);
}

bool StaysInside(const std::string& run_path) {
  const std::string fs_path = FileSystemPath(run_path);
  if (fs_path.empty() || fs_path[0] == '/') return false;
  // Whole steps are compared, so a name such as "A..B" passes, while "A/../B" is refused even
  // though it would end up inside.
  for (const fs::path& step : fs::path(fs_path)) {
    if (step == "..") return false;
  }
  return true;
}

CopiedRun CopyRunFiles(const std::string& run_folder, const std::string& scratch) {
  CopiedRun copied;
  // The run folder itself may be reached through a link, as the user named it; O_NOFOLLOW applies
  // to what lies below it.
  Fd from(::open(run_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!from.ok()) {
    copied.error = "cannot open the run folder " + run_folder;
    return copied;
  }
  Fd to(::open(scratch.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!to.ok()) {
    copied.error = "cannot open the scratch folder " + scratch;
    return copied;
  }
  Copier copier{copied.skipped};

  constexpr const char* kCurrentFile = "CURFILE.TXT";
  if (copier.CopyFile(from.get(), to.get(), kCurrentFile, kCurrentFile)) {
    LineReader current;
    // Read from the copy, not the original, so the path checked below is the one a run in the
    // scratch folder will find.
    if (current.Open(scratch + "/" + kCurrentFile)) copied.printDataPath = current.ReadLine();
  }
  if (!copied.printDataPath.empty()) {
    const std::string xml_path = XmlPathFor(copied.printDataPath);
    // The XML and result paths are derived from the print-data path, so they are checked as well.
    // Refusing here leaves ok false, with no print data or trees copied.
    if (!StaysInside(copied.printDataPath) || !StaysInside(xml_path) ||
        !StaysInside(ResultPathFor(xml_path))) {
      copied.error = "CURFILE.TXT names " + copied.printDataPath +
                     ", which leads outside the run folder; nothing was run";
      return copied;
    }
    copier.CopyPath(from.get(), to.get(), FileSystemPath(copied.printDataPath));
  }
  copier.CopyTree(from.get(), to.get(), "MEF2020", "MEF2020", 0);
  copier.CopyTree(from.get(), to.get(), "XUS2020", "XUS2020", 0);

  struct stat st;
  // Only the folder is made; its contents are neither copied nor listed as skipped.
  if (::fstatat(from.get(), "E-FILE", &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::mkdirat(to.get(), "E-FILE", 0700);
    } else if (S_ISLNK(st.st_mode)) {
      copied.skipped.push_back("E-FILE (a link, not followed)");
    }
  }
  // Says that both folders opened and the path was accepted, not that each file was copied.
  copied.ok = true;
  return copied;
}

}  // namespace mefgen::explain
