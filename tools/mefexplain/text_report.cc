// The explanation on the terminal (see text_report.h).
#include "tools/mefexplain/text_report.h"

#include "tools/mefexplain/sentences.h"

namespace mefgen::explain {

namespace {

// Builds the report as one string: TextReport writes the summary, then appends section after
// section to the same `out`, so the order of the calls is the order on the terminal. The run and
// its findings are only read. Layout, headings and the notes for empty sections are decided here,
// while the wording of single entries is left to functions such as MissingText and CutText.
constexpr const char* kIndent = "    ";

void Heading(std::string& out, const std::string& title) { out += "\n" + title + "\n"; }

void NoneIfEmpty(std::string& out, bool empty) {
  if (empty) out += std::string(kIndent) + "(none)\n";
}

void ReportSection(std::string& out, const ExplainedRun& run, const Findings& findings) {
  Heading(out, "1. The validator's report");
  // Tested before the empty list, since "(none)" would otherwise read as a check that ran and
  // found nothing.
  if (!run.validatorRan) {
    out += std::string(kIndent) + "(the validator did not run: the run ended before its check)\n";
    return;
  }
  NoneIfEmpty(out, findings.report.empty());
  for (const ReportLine& line : findings.report) {
    out += line.text + "\n";
    if (line.xmlLine < 0) continue;
    // Guards the index below, as report lines count from 1 and the vector from 0: with 40 lines
    // written, 40 reads lines[39], while 0 and 41 get the note instead.
    if (line.xmlLine < 1 || line.xmlLine > static_cast<long>(run.lines.size())) {
      out += std::string(kIndent) + "XML line " + std::to_string(line.xmlLine) +
             ": not a line this run wrote\n";
      continue;
    }
    const XmlLineSource& source = run.lines[line.xmlLine - 1];
    out += std::string(kIndent) + "XML line " + std::to_string(source.number) + ": " + source.text +
           "\n";
    out += std::string(kIndent) + "from " + SourceText(run, source) + "\n";
  }
}

void ErrorSection(std::string& out, const ExplainedRun& run) {
  Heading(out, "5. The error screen");
  if (!run.errorScreen) {
    out += std::string(kIndent) + "(none: the run reached the pre-transmission check)\n";
    return;
  }
  out += run.errorMessage + "\n";
  out += StopText(run.stop) + "\n";
  if (run.xml.empty()) {
    out += "No XML was written.\n";
    return;
  }
  out += "The XML written so far:\n";
  // Dropping the carriage returns turns CRLF line ends into plain line feeds.
  for (char c : run.xml) {
    if (c != '\r') out += c;
  }
  // XML that stopped in mid-line still ends the report with a line end.
  if (out.back() != '\n') out += "\n";
}

}  // namespace

std::string TextReport(const ExplainedRun& run, const Findings& findings) {
  std::string out;
  out += "Run folder: " + run.runFolder + "\n";
  out += "Print data: " + run.printDataPath + "\n";
  const std::string name = ReturnName(run);
  out += "Return of: " + (name.empty() ? "(no name in the XML)" : name) + "; filing status " +
         FilingStatusText(run.captures.filingStatus) + "\n";
  out += "Verdict: " + VerdictText(run) + "\n";
  for (const std::string& skipped : run.skipped) out += "Not copied: " + skipped + "\n";

  ReportSection(out, run, findings);

  Heading(out, "2. Printed fields that no script line read");
  // This note precedes the list so that a "(none)" after it is not taken to cover the documents
  // left out.
  if (StoppedWhileWriting(run)) {
    out += std::string(kIndent) + "(documents after the one the run stopped in are left out)\n";
  }
  NoneIfEmpty(out, findings.unread.empty());
  for (const UnreadField& field : findings.unread) out += UnreadText(field) + "\n";

  Heading(out, "3. Script lines that asked for a field the document does not print");
  NoneIfEmpty(out, findings.missing.empty());
  for (const MissingField& field : findings.missing) out += MissingText(field) + "\n";

  Heading(out, "4. Reads that cut a printed value");
  NoneIfEmpty(out, findings.cuts.empty());
  for (const CutRead& cut : findings.cuts) out += CutText(run, cut) + "\n";

  ErrorSection(out, run);
  return out;
}

}  // namespace mefgen::explain
