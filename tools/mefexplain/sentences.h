// The explainer's wording: one sentence for each thing it reports, the same
// on the terminal and on the review page.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_SENTENCES_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_SENTENCES_H_

#include <string>

#include "tools/mefexplain/findings.h"

namespace mefgen::explain {

// "MEF2020/RET1040.hss line 15" (0-based line in, 1-based out).
std::string ScriptPlace(const std::string& script, long line);

// Where an XML line came from: the script line that wrote it and, for a
// value, the script line that asked for it, the field number or statement
// columns, and the print-data line and characters it was read from.
std::string SourceText(const ExplainedRun& run, const XmlLineSource& source);

// What a read read: the field number or statement columns, of which
// document, and the print-data line and characters.
std::string ReadText(const ExplainedRun& run, const TracedRead& read);

// The script line that asked for a read, within its script: "value spec at
// line 16", "positions at lines 9-10".
std::string AskedAt(const TracedRead& read);

// "print data line 24, FORM 1040 PAGE 1, field 7 = 4697: read by no script"
std::string UnreadText(const UnreadField& field);

// "MEF2020/RET1040.hss line 15: field 77 for TotalTaxAmt is not printed in
// RET1040 (print data lines 17-30)"
std::string MissingText(const MissingField& field);

// How a read cut a printed value, and which line to mend.
std::string CutText(const ExplainedRun& run, const CutRead& cut);

// Where the walk stopped on the error screen, as a sentence.
std::string StopText(const StopPlace& stop);

// The filing status by its code ("1 (single)").
std::string FilingStatusText(float status);

// The primary taxpayer's name as the XML carries it (NameLine1Txt of the
// return header), its character references read back.
std::string ReturnName(const ExplainedRun& run);

// The outcome in a few words: passed, refused (with the validator's count
// line), or stopped on the error screen.
std::string VerdictText(const ExplainedRun& run);

// Whether the return passed the pre-transmission check.
bool Passed(const ExplainedRun& run);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_SENTENCES_H_
