// The sample returns and the flawed returns of demo/, run as the demo runs
// them: installed by demo/install.sh with the project's validator and the
// demo schemas, then the final output compared with the sample's
// expected.xml, or the final screen with the flawed return's screen.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/run_stories.h"
#include "tests/support/golden.h"

namespace mefgen::testing {
namespace {

namespace fs = std::filesystem;

std::string DemoDir() { return SourceDir() + "/demo"; }

// Sets up the run folder for the sample or flawed return `name`.
void InstallSample(const RunFolder& folder, const std::string& name) {
  const std::string command =
      "'" + DemoDir() + "/install.sh' '" + BuildDir() + "' '" + folder.path() + "' '" + name + "'";
  ASSERT_EQ(0, std::system(command.c_str())) << command;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The names of the documents of a return XML: the header and every child
// of ReturnData.
std::vector<std::string> DocumentNames(const std::string& xml) {
  std::vector<std::string> names;
  const size_t data = xml.find("<ReturnData ");
  if (xml.find("<ReturnHeader ") != std::string::npos) names.push_back("ReturnHeader");
  if (data == std::string::npos) return names;
  // Each document starts on a line of its own with its documentId first.
  static const std::regex kDocumentStart("\n<([A-Za-z0-9]+) documentId=");
  for (std::sregex_iterator it(xml.begin() + data, xml.end(), kDocumentStart), end; it != end;
       ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// A test name from the folder name of the case (letters, digits and '_').
template <typename Case>
std::string FolderCaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// clang-format off
struct SampleReturn {
  const char* name;       // folder under demo/returns
  const char* file;       // print data PRDATA\R<file>.TXT, XML and report E-FBAK\R<file>.*
  const char* irs_name;   // the final output E-FILE\<irs_name>.IRS
};

const SampleReturn kSampleReturns[] = {
    {"head-of-household", "0001", "OKAF2345"},
    {"married-joint",     "0002", "CAST3456"},
    {"self-employed",     "0003", "NAIR4567"},
};
// clang-format on

// A case prints as its folder name (in test listings and CTest names).
void PrintTo(const SampleReturn& sample, std::ostream* out) { *out << sample.name; }

class DemoReturn : public ::testing::TestWithParam<SampleReturn> {};

TEST_P(DemoReturn, PassesTheDemoSchemasAndWritesTheExpectedXml) {
  const SampleReturn& sample = GetParam();
  RunFolder folder;
  InstallSample(folder, sample.name);

  ProgramRun run = RunProgram(folder);

  const std::string file = sample.file;
  const std::string irs_name = sample.irs_name;
  EXPECT_EQ("Pre-transmission error-checking: Completed with 0 errors.", ScreenRow(run.screen, 4));
  EXPECT_EQ("Generating final output E-FILE\\" + irs_name + ".IRS.", ScreenRow(run.screen, 6));
  EXPECT_EQ("Completed with 0 errors", FirstLine(folder.Read("E-FBAK/R" + file + ".TXT")));
  EXPECT_FALSE(folder.Exists("PRDATA/R" + file + ".TXT"));
  ExpectGoldenFile(DemoDir() + "/returns/" + sample.name + "/expected.xml",
                   folder.Read("E-FILE/" + irs_name + ".IRS"));
}

// The demo schemas cover every document a sample writes, the return header
// included, whether or not the validator in use refuses an unknown one.
TEST_P(DemoReturn, HasASchemaForEachOfItsDocuments) {
  const SampleReturn& sample = GetParam();
  std::ifstream in(DemoDir() + "/returns/" + sample.name + "/expected.xml", std::ios::binary);
  std::ostringstream xml;
  xml << in.rdbuf();
  const std::vector<std::string> names = DocumentNames(xml.str());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ("ReturnHeader", names.front());
  for (const std::string& name : names) {
    EXPECT_TRUE(fs::exists(DemoDir() + "/schemas/" + name + ".xsd")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DemoReturn, ::testing::ValuesIn(kSampleReturns),
                         FolderCaseName<SampleReturn>);

// clang-format off
struct FlawedReturn {
  const char* name;         // folder under demo/flawed
  bool xml_kept;            // the preliminary XML stays in E-FBAK
};

const FlawedReturn kFlawedReturns[] = {
    {"bad-name-control",   true},
    {"no-ip-address",      true},
    {"script-error",       false},
    {"no-schema",          true},
    {"misplaced-value",    true},
    {"bad-routing-number", true},
};
// clang-format on

void PrintTo(const FlawedReturn& flawed, std::ostream* out) { *out << flawed.name; }

class DemoFlawed : public ::testing::TestWithParam<FlawedReturn> {};

TEST_P(DemoFlawed, EndsOnItsScreenWithoutFinalOutput) {
  const FlawedReturn& flawed = GetParam();
  RunFolder folder;
  InstallSample(folder, flawed.name);

  ProgramRun run = RunProgram(folder);

  ExpectGoldenFile(DemoDir() + "/flawed/" + flawed.name + "/screen.txt", run.screen);
  EXPECT_TRUE(fs::is_empty(folder.path() + "/E-FILE"));
  bool xml_kept = false;
  for (const auto& entry : fs::directory_iterator(folder.path() + "/E-FBAK")) {
    if (entry.path().extension() == ".XML") xml_kept = true;
  }
  EXPECT_EQ(flawed.xml_kept, xml_kept);
}

INSTANTIATE_TEST_SUITE_P(Flawed, DemoFlawed, ::testing::ValuesIn(kFlawedReturns),
                         FolderCaseName<FlawedReturn>);

// A return whose amounts do not add up breaks no rejection rule: it is filed,
// and the business rules' alerts stand in its report after the pass line.
TEST(DemoFlawedAlerts, WrongTotalIsFiledWithItsAlertsInTheReport) {
  RunFolder folder;
  InstallSample(folder, "wrong-total");

  ProgramRun run = RunProgram(folder);

  const std::string flawed = DemoDir() + "/flawed/wrong-total/";
  ExpectGoldenFile(flawed + "screen.txt", run.screen);
  ExpectGoldenFile(flawed + "report.txt", folder.Read("E-FBAK/R0017.TXT"));
  EXPECT_EQ("Completed with 0 errors", FirstLine(folder.Read("E-FBAK/R0017.TXT")));
  EXPECT_TRUE(folder.Exists("E-FILE/NAIR4567.IRS"));
}

}  // namespace
}  // namespace mefgen::testing
