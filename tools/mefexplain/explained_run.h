// One run of the generator, as the explainer makes it: the return in a run
// folder converted in a scratch copy by the generator's own run, with a
// source trace installed, and everything the explanation needs kept.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_EXPLAINED_RUN_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_EXPLAINED_RUN_H_

#include <string>
#include <vector>

#include "mefgen/common/doc_table.h"
#include "mefgen/common/header_captures.h"
#include "mefgen/common/print_lines.h"
#include "tools/mefexplain/source_trace.h"

namespace mefgen::explain {

// Where the walk stopped when the run ended on the error screen.
struct StopPlace {
  std::string script;  // the script file's base name; empty when no script is to blame
  long line = -1;      // its 0-based line; -1 when no line is named
  std::string what;    // what stopped there, in words
};

struct ExplainedRun {
  std::string runFolder;
  std::string printDataPath;               // as CURFILE.TXT names it
  std::vector<std::string> printDataFile;  // its lines as the run found them
  std::vector<std::string> skipped;        // entries of the run folder not copied

  // The stores of the run as it left them.
  PrintLines printLines;
  DocTable docTable;
  HeaderCaptures captures;
  std::vector<TracedRead> reads;
  std::vector<XmlLineSource> lines;

  bool validatorRan = false;        // the run reached the pre-transmission check
  std::vector<std::string> report;  // the result file's lines
  bool errorScreen = false;
  std::string errorMessage;
  StopPlace stop;
  bool xmlComplete = false;  // the XML was complete when the run ended
  long stopRow = -1;         // the DocTable row being written when the run ended
  std::string xml;           // the XML file as the run left it (empty when none)
};

// Converts the return of `run_folder` in a scratch copy. False, with
// `error` set, when the folder cannot be copied or its CURFILE.TXT leads
// outside it.
bool RunExplained(const std::string& run_folder, ExplainedRun& run, std::string& error);

// The script file of a base name, as the author finds it in the run folder.
std::string ScriptFile(const std::string& script);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_EXPLAINED_RUN_H_
