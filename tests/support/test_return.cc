// Small returns in a run folder (see test_return.h).
#include "tests/support/test_return.h"

#include "mefgen/common/failure.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/mapping/envelope.h"
#include "tests/support/print_data_lines.h"

namespace mefgen::testing {

// Prepares a small return in a run folder, runs the writer on it and collects the result for
// comparison with ExpectedXml. The FiledReturn overload of PrepareReturn assembles print data and
// scripts and hands them to the other overload, which does the writing to disk. WriteReturnIn
// expects a folder prepared this way.
std::vector<std::string> PrintData(const std::vector<std::string>& header_section,
                                   const std::vector<std::vector<std::string>>& pages) {
  std::vector<std::string> lines = {"E-FILE RETURN HEADER"};
  lines.insert(lines.end(), header_section.begin(), header_section.end());
  lines.push_back("#");
  for (const std::vector<std::string>& page : pages) {
    lines.insert(lines.end(), page.begin(), page.end());
    lines.push_back("#");
  }
  lines.push_back(ClassHeader("SUM"));
  lines.push_back("RETURN SUMMARY");
  lines.push_back("#");
  return lines;
}

void PrepareReturn(const RunFolder& folder, const std::vector<std::string>& print_data,
                   const std::vector<Script>& scripts, const std::string& validator_report) {
  folder.MakeHostFolders();
  folder.WritePrintData(print_data);
  // Written before the caller's scripts, so that a RETHDR among them takes the place of this one.
  folder.WriteScript("RETHDR", {"&cReturnHeader", "&eReturnHeader"});
  for (const auto& [name, lines] : scripts) folder.WriteScript(name, lines);
  if (!validator_report.empty()) folder.WriteValidator(validator_report);
}

void PrepareReturn(const RunFolder& folder, const FiledReturn& filed) {
  // Here the closing "#" sits at the end of a section's last line, as after the IP address, while
  // PrintData puts it on a line of its own.
  std::vector<std::string> data = {"RETURN HEADER",           Field(10, "123456789"),
                                   Field(11, "DOEJ"),         Field(12, "192.168.1.10#"),
                                   FormHeader("RET", "1040"), "FORM 1040"};
  data.insert(data.end(), filed.form_fields.begin(), filed.form_fields.end());
  data.push_back("END OF FORM 1040#");
  data.insert(data.end(), filed.pages.begin(), filed.pages.end());
  data.push_back(ClassHeader("SUM"));
  data.push_back("RETURN SUMMARY#");

  std::vector<Script> scripts = {{"RETHDR",
                                  {"&cReturnHeader", "PrimarySSN", "10", "PrimaryNameControlTxt",
                                   "11", "IPv4AddressTxt", "12", "&eReturnHeader"}},
                                 {"RET1040", filed.form_script}};
  scripts.insert(scripts.end(), filed.scripts.begin(), filed.scripts.end());
  PrepareReturn(folder, data, scripts, "Completed with 0 errors");
}

std::string ExpectedXml(const std::vector<std::string>& header, const std::string& document_cnt,
                        const std::vector<std::string>& data) {
  std::vector<std::string> lines = {
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
      "<Return returnVersion=\"2019v5.0\" xmlns=\"http://www.irs.gov/efile\" "
      "xmlns:efile=\"http://www.irs.gov/efile\">",
      "<ReturnHeader binaryAttachmentCnt=\"0\">"};
  // The caller's lines go in verbatim, so they must bring their own tags.
  lines.insert(lines.end(), header.begin(), header.end());
  lines.push_back("</ReturnHeader>");
  lines.push_back("<ReturnData documentCnt=\"" + document_cnt + "\">");
  lines.insert(lines.end(), data.begin(), data.end());
  lines.push_back("</ReturnData>");
  lines.push_back("</Return>");
  return CrLf(lines);
}

WriterRun WriteReturnIn(const RunFolder& folder) {
  WriterRun result;
  {
    // The inner block destroys the TestRun before the XML file is looked at below.
    TestRun run(folder);
    try {
      // The three steps share one context and must run in this order; a RunEnded from one of them
      // skips the rest.
      StartRun(run.ctx());
      BuildDocTable(run.ctx());
      mefgen::WriteReturn(run.ctx());
    } catch (const RunEnded&) {
      result.ended = true;
      std::string row = run.console().Row(10);
      // The message begins at offset 19 of the row. The size check keeps substr from throwing on a
      // shorter row and gives an empty message instead.
      result.message = row.size() > 19 ? row.substr(19) : std::string();
    }
  }
  result.xml_exists = folder.Exists("E-FBAK/R0001.XML");
  if (result.xml_exists) result.xml = folder.Read("E-FBAK/R0001.XML");
  return result;
}

}  // namespace mefgen::testing
