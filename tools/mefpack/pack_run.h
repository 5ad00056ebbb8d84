// One run of mefpack: read and check the final output and the attachments, issue
// a Submission ID, write the package, announce the ID. Every rule is checked
// before anything is written; a run that fails leaves no package and no issued
// ID behind.
#ifndef MEFGEN_TOOLS_MEFPACK_PACK_RUN_H_
#define MEFGEN_TOOLS_MEFPACK_PACK_RUN_H_

#include <functional>
#include <string>

#include "tools/mefpack/options.h"
#include "tools/mefpack/processing_date.h"
#include "tools/mefpack/submission_id.h"

struct PackEnvironment {
  RandomSource random = &SystemRandomBytes;
  CalendarDate today;  // the processing date when --date is not given
  // Tells the caller the new ID (main prints it); false when that failed, and
  // the package is then taken back.
  std::function<bool(const std::string& id)> announce;
};

struct PackResult {
  std::string submission_id;  // set on success
  std::string problem;        // one line; empty on success
};

PackResult RunPack(const PackOptions& options, const PackEnvironment& environment);

#endif  // MEFGEN_TOOLS_MEFPACK_PACK_RUN_H_
