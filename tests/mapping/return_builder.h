// Small returns for the writer's tests: print-data header and field lines
// in the host's layout, a run of the writer inside the test process, and the
// whole XML file a return is expected to give.
#ifndef MEFGEN_TESTS_MAPPING_RETURN_BUILDER_H_
#define MEFGEN_TESTS_MAPPING_RETURN_BUILDER_H_

#include <string>
#include <vector>

#include "mefgen/common/failure.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/mapping/envelope.h"
#include "tests/support/fixture.h"

namespace mefgen::testing {

// A header line of a form or the return ("FRM", "8863"): class at 9-11,
// form number left-aligned at 15-19, page digit at 24, copy number at 36.
inline std::string FormHeader(const std::string& cls, const std::string& form, char page = '1',
                              int copy = 1) {
  std::string line = "00000001" + cls + "   " + (form + "     ").substr(0, 5) + "    ";
  line += page;
  return line + std::string(11, ' ') + std::to_string(copy);
}

// A schedule header line ("E" gives "SCH  E1040"): code right-aligned at 12-14.
inline std::string ScheduleHeader(const std::string& code, int copy = 1) {
  std::string padded = std::string(3 - code.size(), ' ') + code;
  return "00000001SCH" + padded + "1040     1" + std::string(11, ' ') + std::to_string(copy);
}

// A statement header line: statement id at 9-14, record id at 16-21,
// numbering digit and ordering key at 23-28.
inline std::string StatementHeader(const std::string& id, char digit,
                                   const std::string& key_rest = ".5000") {
  return "00000001" + id + " " + id + " " + std::string(1, digit) + key_rest;
}

inline std::string SumHeader() { return "00000001SUM            1           1"; }

// A field line: the number from position 2, the value from position 6
// (from 7 for numbers from 1000 on).
inline std::string Field(int number, const std::string& value) {
  std::string digits = std::to_string(number);
  if (number > 999) return "F" + digits + " " + value;
  return "F" + digits + std::string(4 - digits.size(), ' ') + value;
}

// The print data of a return: the header section's lines, then each page
// (its header line first) with a closing line, then a summary page.
inline std::vector<std::string> PrintData(const std::vector<std::string>& header_section,
                                          const std::vector<std::vector<std::string>>& pages) {
  std::vector<std::string> lines = {"E-FILE RETURN HEADER"};
  lines.insert(lines.end(), header_section.begin(), header_section.end());
  lines.push_back("#");
  for (const std::vector<std::string>& page : pages) {
    lines.insert(lines.end(), page.begin(), page.end());
    lines.push_back("#");
  }
  lines.push_back(SumHeader());
  lines.push_back("RETURN SUMMARY");
  lines.push_back("#");
  return lines;
}

// The whole XML file: declaration, Return, a ReturnHeader document holding
// `header`, ReturnData with `document_cnt` holding `data`.
inline std::string ExpectedXml(const std::vector<std::string>& header,
                               const std::string& document_cnt,
                               const std::vector<std::string>& data) {
  std::vector<std::string> lines = {
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
      "<Return returnVersion=\"2019v5.0\" xmlns=\"http://www.irs.gov/efile\" "
      "xmlns:efile=\"http://www.irs.gov/efile\">",
      "<ReturnHeader binaryAttachmentCnt=\"0\">"};
  lines.insert(lines.end(), header.begin(), header.end());
  lines.push_back("</ReturnHeader>");
  lines.push_back("<ReturnData documentCnt=\"" + document_cnt + "\">");
  lines.insert(lines.end(), data.begin(), data.end());
  lines.push_back("</ReturnData>");
  lines.push_back("</Return>");
  return CrLf(lines);
}

// What the writer left: the XML file (empty when there is none) and, when
// the run ended on the error screen, its message.
struct WriterRun {
  std::string xml;
  bool xml_exists = false;
  bool ended = false;
  std::string message;
};

// Prepares a run folder with the return's print data, a header script
// without content unless the test gives one, and the scripts given.
inline void PrepareReturn(
    const RunFolder& folder, const std::vector<std::string>& print_data,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& scripts) {
  folder.MakeHostFolders();
  folder.WritePrintData(print_data);
  folder.WriteScript("RETHDR", {"&cReturnHeader", "&eReturnHeader"});
  for (const auto& [name, lines] : scripts) folder.WriteScript(name, lines);
}

// Runs the start of the run, the document table and the XML writer in this
// process, in `folder`.
inline WriterRun WriteReturnIn(const RunFolder& folder) {
  WriterRun result;
  {
    TestRun run(folder);
    try {
      StartRun(run.ctx());
      BuildDocTable(run.ctx());
      WriteReturn(run.ctx());
    } catch (const RunEnded&) {
      result.ended = true;
      std::string row = run.console().Row(10);
      result.message = row.size() > 19 ? row.substr(19) : std::string();
    }
  }
  result.xml_exists = folder.Exists("E-FBAK/R0001.XML");
  if (result.xml_exists) result.xml = folder.Read("E-FBAK/R0001.XML");
  return result;
}

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_MAPPING_RETURN_BUILDER_H_
