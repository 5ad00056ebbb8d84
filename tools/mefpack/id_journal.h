// The journal of issued Submission IDs in the output folder. An ID must never
// repeat, also across runs, so every ID is recorded here (and flushed to disk)
// before its package is written; an ID whose package then fails is taken back.
// A crash between the two leaves the ID recorded, so it is never issued again.
//
// The journal file is also the lock: whoever holds it open owns the folder's
// IDs (flock, exclusive) until the journal is closed, so two mefpack processes
// on one folder take turns.
#ifndef MEFGEN_TOOLS_MEFPACK_ID_JOURNAL_H_
#define MEFGEN_TOOLS_MEFPACK_ID_JOURNAL_H_

#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/mefpack/submission_id.h"
#include "tools/mefpack/unique_fd.h"

// One ID a line, each ended by "\n", in the order issued.
inline constexpr char kJournalName[] = "submission-ids.txt";

struct IdJournal {
  int folder_fd = -1;
  UniqueFd fd;                   // open and locked for the journal's lifetime
  std::set<std::string> issued;  // every ID the journal holds
  off_t size = 0;                // its length in bytes
  bool ends_in_line_end = true;  // false after a line cut short by a crash
};

// Opens (or creates) the journal in the folder, waits for its lock and reads it.
std::optional<IdJournal> OpenIdJournal(int folder_fd, std::string* problem);

// A new ID with `prefix` that the journal does not hold and that names no
// package in the folder. Nothing is written.
std::optional<std::string> PickFreshId(const IdJournal& journal, std::string_view prefix,
                                       const RandomSource& random, std::string* problem);

// Appends `id` to the journal and flushes it to disk.
bool RecordId(IdJournal& journal, const std::string& id, std::string* problem);

// Takes back the ID recorded last, while the journal is still held: the file
// is cut back to `size_before` (its size before RecordId).
bool WithdrawId(IdJournal& journal, const std::string& id, off_t size_before, std::string* problem);

// The package name of an ID and the name it has while being written.
std::string PackageName(std::string_view id);
std::string PartialPackageName(std::string_view id);

#endif  // MEFGEN_TOOLS_MEFPACK_ID_JOURNAL_H_
