// The review page: the explanation as one self-contained HTML page that a
// preparer reads before the return is sent. No script, no network: inline
// styles only, and every text from the return escaped.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_REVIEW_PAGE_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_REVIEW_PAGE_H_

#include <string>

#include "tools/mefexplain/findings.h"

namespace mefgen::explain {

std::string ReviewPage(const ExplainedRun& run, const Findings& findings);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_REVIEW_PAGE_H_
