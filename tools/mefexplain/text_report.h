// The explanation on the terminal: a summary, then the five sections (the
// validator's report with the source of every XML line it names, unread
// printed fields, fields asked for but not printed, cut values, and the
// error screen with the XML written so far).
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_TEXT_REPORT_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_TEXT_REPORT_H_

#include <string>

#include "tools/mefexplain/findings.h"

namespace mefgen::explain {

std::string TextReport(const ExplainedRun& run, const Findings& findings);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_TEXT_REPORT_H_
