// Opens, locks, reads and appends to the journal of issued Submission IDs.
#include "tools/mefpack/id_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/mefpack/output_folder.h"

namespace {

// A fresh random ID is taken in 36^7 (about 78 billion) tries' worth of
// space; running out of tries means the random source is broken.
constexpr int kMaxDraws = 100;

// The lock must be on the file that has the journal's name now: a journal
// replaced while this process waited would otherwise be a lock nobody else
// shares. Opening again after a replacement settles it.
constexpr int kMaxOpenAttempts = 10;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<UniqueFd> OpenLocked(int folder_fd, std::string* problem) {
  for (int attempt = 0; attempt < kMaxOpenAttempts; ++attempt) {
    UniqueFd fd(openat(folder_fd, kJournalName,
                       O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
      *problem = SystemProblem(std::string("cannot open the ID journal ") + kJournalName);
      return std::nullopt;
    }
    while (flock(fd.get(), LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      *problem = SystemProblem(std::string("cannot lock the ID journal ") + kJournalName);
      return std::nullopt;
    }
    struct stat held {
    }, named{};
    if (fstat(fd.get(), &held) != 0) {
      *problem = SystemProblem(std::string("cannot read the ID journal ") + kJournalName);
      return std::nullopt;
    }
    if (!S_ISREG(held.st_mode)) {
      *problem = std::string("the ID journal ") + kJournalName + " is not a regular file";
      return std::nullopt;
    }
    if (fstatat(folder_fd, kJournalName, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
      return fd;
  }
  *problem = std::string("the ID journal ") + kJournalName + " keeps being replaced";
  return std::nullopt;
}

bool ReadJournal(IdJournal& journal, std::string* problem) {
  std::string text;
  char chunk[65536];
  for (off_t offset = 0;;) {
    ssize_t got = pread(journal.fd.get(), chunk, sizeof chunk, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *problem = SystemProblem(std::string("cannot read the ID journal ") + kJournalName);
      return false;
    }
    if (got == 0) break;
    text.append(chunk, static_cast<size_t>(got));
    offset += got;
  }
  journal.size = static_cast<off_t>(text.size());
  journal.ends_in_line_end = text.empty() || text.back() == '\n';
  // A line that is no ID was cut short by a crash before its flush ended, so
  // its ID was never handed out.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (IsSubmissionId(line)) journal.issued.emplace(line);
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string PackageName(std::string_view id) { return std::string(id) + ".zip"; }

std::string PartialPackageName(std::string_view id) { return std::string(id) + ".zip.partial"; }

std::optional<IdJournal> OpenIdJournal(int folder_fd, std::string* problem) {
  std::optional<UniqueFd> fd = OpenLocked(folder_fd, problem);
  if (!fd.has_value()) return std::nullopt;
  IdJournal journal;
  journal.folder_fd = folder_fd;
  journal.fd = std::move(*fd);
  if (!ReadJournal(journal, problem)) return std::nullopt;
  return journal;
}

std::optional<std::string> PickFreshId(const IdJournal& journal, std::string_view prefix,
                                       const RandomSource& random, std::string* problem) {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    std::optional<std::string> id = RandomSubmissionId(prefix, random);
    if (!id.has_value()) {
      *problem = SystemProblem("the system's random source failed");
      return std::nullopt;
    }
    // The folder's own files count too, in case the journal was lost.
    if (journal.issued.count(*id) == 0 && !NameTaken(journal.folder_fd, PackageName(*id)) &&
        !NameTaken(journal.folder_fd, PartialPackageName(*id)))
      return id;
  }
  *problem = "no unused Submission ID found in " + std::to_string(kMaxDraws) + " random draws";
  return std::nullopt;
}

bool RecordId(IdJournal& journal, const std::string& id, std::string* problem) {
  std::string line = (journal.ends_in_line_end ? "" : "\n") + id + "\n";
  bool was_empty = journal.size == 0;
  if (!WriteAll(journal.fd.get(), line) || fsync(journal.fd.get()) != 0) {
    *problem = SystemProblem(std::string("cannot record the ID in ") + kJournalName);
    // Whatever reached the file is cut off again; the ID was not issued.
    if (ftruncate(journal.fd.get(), journal.size) == 0) fsync(journal.fd.get());
    return false;
  }
  // A journal just created needs its name on disk as much as its content.
  if (was_empty && !SyncFolder(journal.folder_fd, problem)) {
    if (ftruncate(journal.fd.get(), journal.size) == 0) fsync(journal.fd.get());
    return false;
  }
  journal.size += static_cast<off_t>(line.size());
  journal.ends_in_line_end = true;
  journal.issued.insert(id);
  return true;
}

bool WithdrawId(IdJournal& journal, const std::string& id, off_t size_before,
                std::string* problem) {
  if (ftruncate(journal.fd.get(), size_before) != 0 || fsync(journal.fd.get()) != 0) {
    *problem = SystemProblem("cannot take the ID " + id + " back out of " + kJournalName);
    return false;
  }
  journal.size = size_before;
  journal.issued.erase(id);
  char last = '\n';
  if (size_before > 0 && pread(journal.fd.get(), &last, 1, size_before - 1) != 1) last = 0;
  journal.ends_in_line_end = last == '\n';
  return true;
}
