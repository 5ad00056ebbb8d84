// Writes a run folder holding a generated return of any number of form
// documents, as the host leaves it for the generator: CURFILE.TXT, the print
// data, one mapping script per document, and a validator that only passes.
#ifndef MEFGEN_BENCH_SCALE_RETURN_H_
#define MEFGEN_BENCH_SCALE_RETURN_H_

#include <string>
#include <vector>

namespace mefgen::bench {

// Each form document prints this many fields, and its own script (this many
// lines with its end line) names five times as many.
constexpr long kPrintedFields = 40;
constexpr long kScriptLinesPerDocument = 500;

struct ScaleReturn {
  std::string folder;
  // Where the run reads and then deletes the print data, and the copy that
  // puts it back before every run.
  std::string printDataPath;
  std::string printDataMaster;
  // Every file the run reads, each once (the print data as its copy): what
  // the copy floor reads.
  std::vector<std::string> inputs;
  long printDataBytes = 0;
  long inputBytes = 0;
};

// Writes the return of `documents` form documents (the first is the return
// itself, RET1040) into `folder`, which is created or emptied first.
ScaleReturn WriteScaleReturn(const std::string& folder, long documents);

// Empties the run's outputs and puts the print data back.
void ResetRunFolder(const ScaleReturn& run);

}  // namespace mefgen::bench

#endif  // MEFGEN_BENCH_SCALE_RETURN_H_
