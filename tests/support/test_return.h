// Small returns written into a run folder as the host leaves them (print
// data, mapping scripts, validator), and the writer run on them inside the
// test process.
#ifndef MEFGEN_TESTS_SUPPORT_TEST_RETURN_H_
#define MEFGEN_TESTS_SUPPORT_TEST_RETURN_H_

#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture.h"

namespace mefgen::testing {

// A mapping script: its name and its lines before the end line.
using Script = std::pair<std::string, std::vector<std::string>>;

// The print data of a return: a return-header section holding
// `header_section`, then each page (its header line first) with a closing
// line, then a summary page.
std::vector<std::string> PrintData(const std::vector<std::string>& header_section,
                                   const std::vector<std::vector<std::string>>& pages);

// Fills the run folder: the host folders, CURFILE.TXT and the print data, a
// RETHDR script that writes an empty header document (unless `scripts` has
// one), the scripts, and a validator printing `validator_report` (none when
// it is empty).
void PrepareReturn(const RunFolder& folder, const std::vector<std::string>& print_data,
                   const std::vector<Script>& scripts, const std::string& validator_report = "");

// A return that passes and is filed: its header section gives SSN
// 123456789, name control DOEJ and an IP address, so the final output is
// kFiledOutput; a Form 1040 page with `form_fields` for `form_script`; then
// `pages` as given, each with its own closing line; then the summary page.
struct FiledReturn {
  std::vector<std::string> form_script = {"&cIRS1040", "WagesAmt", "20", "&eIRS1040"};
  std::vector<std::string> form_fields = {"F20  500"};
  std::vector<Script> scripts;  // statement scripts, GRP3800
  std::vector<std::string> pages;
};
constexpr const char* kFiledOutput = "E-FILE/DOEJ6789.IRS";

// Writes the filed return with its scripts and a validator that passes it.
void PrepareReturn(const RunFolder& folder, const FiledReturn& filed);

// The whole XML file: declaration, Return, a ReturnHeader document holding
// `header`, ReturnData with `document_cnt` holding `data`.
std::string ExpectedXml(const std::vector<std::string>& header, const std::string& document_cnt,
                        const std::vector<std::string>& data);

// What the writer left: the XML file (empty when there is none) and, when
// the run ended on the error screen, its message.
struct WriterRun {
  std::string xml;
  bool xml_exists = false;
  bool ended = false;
  std::string message;
};

// Runs the start of the run, the document table and the XML writer in this
// process, in `folder`.
WriterRun WriteReturnIn(const RunFolder& folder);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_SUPPORT_TEST_RETURN_H_
