// What the explainer finds in a run: the validator's report lines with the
// XML line each names, the printed fields no script line read, the fields
// script lines asked for that the document does not print, and the reads
// that cut a printed value in two.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_FINDINGS_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_FINDINGS_H_

#include <string>
#include <vector>

#include "tools/mefexplain/explained_run.h"

namespace mefgen::explain {

// A line of the validator's report and the XML line it names (-1 for none).
struct ReportLine {
  std::string text;
  long xmlLine = -1;
};

// A printed field, or for a statement a printed value on a data line, that
// no script line read.
struct UnreadField {
  long printLine = 0;  // 1-based line of the print-data file
  std::string page;    // the page's title, or the statement's name
  std::string what;    // "field 7", or "columns 28-32" of a statement
  std::string value;   // as printed
  std::string note;    // why it may not be read, when that is known
};

// A script line that asked for a field the document does not print.
struct MissingField {
  std::string script;
  long scriptLine = 0;  // 0-based
  std::string element;
  float field = 0;
  std::string document;
  long firstPrintLine = 0;  // the document's lines that were searched (1-based)
  long lastPrintLine = 0;
};

// A read that started or ended inside a printed value.
struct CutRead {
  long read = 0;  // index into ExplainedRun::reads
  long printLine = 0;
  std::string page;
};

struct Findings {
  std::vector<ReportLine> report;
  std::vector<UnreadField> unread;
  std::vector<MissingField> missing;
  std::vector<CutRead> cuts;
};

Findings Examine(const ExplainedRun& run);

// Whether the run ended on the error screen before its XML was complete:
// the documents after the one it stopped in were never walked.
bool StoppedWhileWriting(const ExplainedRun& run);

// The 1-based print-data file line of a slot.
long PrintLineOf(const ExplainedRun& run, long slot);

// The title of the page a slot is on (its line after the page's header
// line), or the statement's name for a statement's line.
std::string PageOf(const ExplainedRun& run, long slot, long row);

// The XML line a report line names ("Line 12: ..."), or -1.
long NamedXmlLine(const std::string& report_line);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_FINDINGS_H_
