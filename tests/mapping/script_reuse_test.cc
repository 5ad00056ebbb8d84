// Scripts loaded again in a run come from the run's cache: the loaded lines
// must be exactly what reading the file again would leave (renames undone,
// lines past the end line kept), and a missing or over-long script must be
// reported where it was before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mefgen/common/failure.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/platform/keys.h"
#include "tests/support/fixture.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

// What a test does to the loaded script: load one by name, or rename a line
// as the return-header rules and the special conversions do.
struct Step {
  std::string load;  // a script to load; empty for a rename
  long line = 0;
  std::string text;
};
Step Load(const std::string& name) { return {name, 0, ""}; }
Step Rename(long line, const std::string& text) { return {"", line, text}; }

struct ReuseCase {
  const char* name;
  std::vector<Step> steps;
};

void WriteScripts(const RunFolder& folder) {
  folder.WriteScript("FRM1116", {"&cIRS1116", "AAmt", "1", "BAmt", "2", "&eIRS1116"});
  folder.WriteScript("STM038", {"&cPropertyGrp", "Desc", "1", "10", "&ePropertyGrp"});
  std::vector<std::string> long_script = {"&cIRSLong"};
  for (int k = 1; k <= 9; ++k) {
    long_script.push_back("Long" + std::to_string(k) + "Amt");
    long_script.push_back(std::to_string(k));
  }
  long_script.push_back("&eIRSLong");
  folder.WriteScript("LONG", long_script);
  folder.WriteScript("ENDONLY", {});
}

void Apply(RunContext& ctx, const Step& step) {
  if (step.load.empty()) {
    ctx.script.Rewrite(step.line, step.text);
    return;
  }
  ctx.script.scriptName = step.load;
  LoadScript(ctx);
}

class ScriptReuse : public ::testing::TestWithParam<ReuseCase> {};

// The same steps on a run with the cache and on one that reads every script
// from its file leave the same 601 lines after every load.
TEST_P(ScriptReuse, LeavesTheLinesThatReadingWould) {
  RunFolder folder;
  WriteScripts(folder);
  TestRun run(folder);
  RunContext& cached = run.ctx();
  RunContext reading(run.console(), [] { return 0; });
  reading.scriptCache = ScriptCache(0);

  for (const Step& step : GetParam().steps) {
    Apply(cached, step);
    Apply(reading, step);
    if (step.load.empty()) continue;
    SCOPED_TRACE("after loading " + step.load);
    EXPECT_EQ(reading.script.lastScriptLine, cached.script.lastScriptLine);
    EXPECT_EQ("3210", cached.lineMarker);
    for (long i = 0; i <= kMaxHss; ++i) {
      ASSERT_EQ(reading.script.Line(i), cached.script.Line(i)) << "line " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ScriptReuse,
    ::testing::Values(ReuseCase{"RenamedLineComesBackAsRead",
                                {Load("FRM1116"), Rename(3, "QualifyingPersonSSN"),
                                 Load("FRM1116")}},
                      ReuseCase{"RenamesInTwoScripts",
                                {Load("FRM1116"), Rename(1, "QualifyingPersonName"), Load("STM038"),
                                 Rename(1, "DescTxt"), Load("FRM1116"), Load("STM038")}},
                      ReuseCase{"LinesPastAShorterScriptKeepTheLongerOne",
                                {Load("LONG"), Load("FRM1116"), Load("LONG"), Rename(15, "Renamed"),
                                 Load("FRM1116")}},
                      ReuseCase{"ScriptOfOnlyItsEndLine",
                                {Load("LONG"), Load("ENDONLY"), Load("LONG"), Load("ENDONLY")}}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

TEST(ScriptReuse, ReadsAScriptFileOnce) {
  RunFolder folder;
  WriteScripts(folder);
  TestRun run(folder);
  RunContext& ctx = run.ctx();
  ctx.script.scriptName = "FRM1116";
  LoadScript(ctx);
  ctx.script.Rewrite(1, "Renamed");
  std::filesystem::remove(folder.path() + "/MEF2020/FRM1116.hss");
  LoadScript(ctx);
  EXPECT_EQ(5, ctx.script.lastScriptLine);
  EXPECT_EQ("AAmt", ctx.script.Line(1));
}

// A script that cannot be loaded is never kept: each load reports it again.
TEST(ScriptReuse, RefusesAnOverLongScriptAtEveryLoad) {
  RunFolder folder;
  folder.Write("MEF2020/FRM1116.hss", CrLf(std::vector<std::string>(601, "&cIRS1116")));
  TestRun run(folder);
  RunContext& ctx = run.ctx();
  for (int attempt = 0; attempt < 2; ++attempt) {
    ctx.script.scriptName = "FRM1116";
    EXPECT_THROW(LoadScript(ctx), RunEnded);
    EXPECT_EQ("IRS1116 exceeds maxhss ( 600 )!", run.console().Row(10).substr(19));
  }
}

// A return whose first form embeds a statement (so its own script comes
// back from the cache) and whose second form has no script: the run stops
// while the second form's script is chosen, after the first form's XML.
TEST(ScriptReuse, MissingScriptIsReportedWhenItsDocumentIsWritten) {
  RunFolder folder;
  folder.MakeHostFolders();
  folder.WriteScript("RETHDR", {"&cReturnHeader", "TaxYr", "10", "&eReturnHeader"});
  folder.WriteScript("RET1040", {"&cIRS1040", "&g", "\"STM038\"", "WagesAmt", "20", "&eIRS1040"});
  folder.WriteScript("STM038", {"&cPropertyGrp", "Desc", "1", "10", "&ePropertyGrp"});
  folder.WritePrintData(PrintData(
      {"F10  2020"}, {{FormHeader("RET", "1040"), "F20  500"},
                      {FormHeader("FRM", "8863"), "F1   1"},
                      {StatementHeader("STM038", "0.5000"), "DATA", "D              HOUSE"}}));
  TestRun run(folder, {kKeyCtrlD});  // Ctrl+D keeps the unfinished XML
  EXPECT_THROW(mefgen::Run(run.ctx()), RunEnded);

  EXPECT_EQ("FRM8863 not yet supported for e-file!", run.console().Row(10).substr(19));
  EXPECT_EQ("3000", run.ctx().lineMarker);
  const std::string xml = folder.Read("E-FBAK/R0001.XML");
  const std::string first_form_end = "<WagesAmt>500</WagesAmt>\r\n</IRS1040>\r\n";
  ASSERT_GE(xml.size(), first_form_end.size());
  EXPECT_EQ(first_form_end, xml.substr(xml.size() - first_form_end.size())) << xml;
}

}  // namespace
}  // namespace mefgen::testing
