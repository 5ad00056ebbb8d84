// Special conversions inside whole statements: rental property types and the
// descriptions they hide, other-expense descriptions from Schedule E, property
// references to STM164, renamed elements on later data lines, and the "see
// W-2" mark carried from one care-provider statement to the next.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mefgen/common/text_rules.h"
#include "mefgen/values/special_fields.h"
#include "mefgen/values/statements.h"
#include "mefgen/values/value_spec.h"
#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/run_scene.h"

namespace mefgen {
namespace {

using testing::AddDocument;
using testing::AddStatement;
using testing::CrLf;
using testing::DataLine;
using testing::ExpectGolden;
using testing::LoadScriptLines;
using testing::ReadTestData;
using testing::RunFolder;
using testing::RunScene;
using testing::StatementHeader;

// Writes the data lines of the statement in `row`, as the document writer
// does after the statement's start tag.
void WriteStatementOf(RunContext& ctx, long row) {
  ctx.state.currentRow = row;
  WriteStatement(ctx);
}

// Reads the entry at `entry` from the first data line of `row` and converts
// it, as the field writer does.
void ConvertFirstDataLine(RunContext& ctx, long row, long entry) {
  ctx.state.currentRow = row;
  const long slot = ctx.docTable.rows[row].firstLine + 2;
  ExtractColumns(ctx, entry, ctx.printLines.Line(slot));
  ConvertSpecialField(ctx, entry, slot);
}

// A statement script put in place as the document writer loads it.
void LoadStatementScript(RunContext& ctx, const std::vector<std::string>& lines) {
  LoadScriptLines(ctx, lines, "", kStatementMode);
}

// clang-format off
const std::vector<std::string> kRentalScript = {
    "&cPropertyRealEstAndRoyaltyGroup",
    "PropertyDesc",           "1",  "1",
    "PropertyTypeOtherDesc",  "3",  "22",
    "Amt",                    "28", "37",
    "&ePropertyRealEstAndRoyaltyGroup",
};
// clang-format on

// The printed type code becomes the type's name; the property's own
// description stays on the data line only for the type OTHER.
TEST(RentalPropertyType, NameAndDescription) {
  const struct {
    const char* code;
    const char* description;
    const char* want_type;
    const char* want_description;  // what the description entry then reads
    // clang-format off
  } cases[] = {
      {"3",   "BEACH HOUSE", "VACATION/SHORT-TERM RENTAL", ""},
      {"8",   "BOAT SLIP",   "OTHER",                      "BOAT SLIP"},
      {"1",   "",            "SINGLE FAMILY RESIDENCE",    ""},
      {"7",   "OFFICE",      "SELF-RENTAL",                ""},
      {"2.7", "DUPLEX",      "MULTI-FAMILY RESIDENCE",     ""},
      {"0",   "LOT",         "",                           "LOT"},
      {"9",   "LOT",         "",                           "LOT"},
      {"",    "LOT",         "",                           "LOT"},
      {"X",   "LOT",         "",                           "LOT"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("code [") + c.code + "] " + c.description);
    RunScene scene;
    LoadStatementScript(scene.ctx(), kRentalScript);
    long row = AddStatement(scene.ctx(), "STM038",
                            {DataLine({{1, c.code}, {3, c.description}, {28, "14400"}})});
    ConvertFirstDataLine(scene.ctx(), row, 1);
    EXPECT_EQ(scene.ctx().state.currentValue, c.want_type);
    ConvertFirstDataLine(scene.ctx(), row, 4);
    EXPECT_EQ(scene.ctx().state.currentValue, c.want_description);
    ConvertFirstDataLine(scene.ctx(), row, 7);
    EXPECT_EQ(scene.ctx().state.currentValue, "14400");
  }
}

// The description is blanked for 20 characters from its first position, and
// only where the line has characters: the line never grows.
TEST(RentalPropertyType, BlanksOnlyTheDescription) {
  const struct {
    std::string line;
    std::string want;
  } cases[] = {
      {DataLine({{1, "3"}, {2, "X"}, {3, "BEACH HOUSE ON THE SHORE"}}),
       DataLine({{1, "3"}, {2, "X"}, {3, std::string(20, ' ')}, {23, "HORE"}})},
      {DataLine({{1, "4"}, {3, "SHED"}}), DataLine({{1, "4"}, {3, "    "}})},
  };
  for (const auto& c : cases) {
    RunScene scene;
    LoadStatementScript(scene.ctx(), kRentalScript);
    long row = AddStatement(scene.ctx(), "STM038", {c.line});
    ConvertFirstDataLine(scene.ctx(), row, 1);
    EXPECT_EQ(scene.ctx().printLines.Line(scene.ctx().docTable.rows[row].firstLine + 2), c.want);
  }
}

// Each other-expense amount is preceded by the description on line 570 of
// the first Schedule E, "All other" without one.
TEST(OtherExpenseDesc, FromFirstScheduleE) {
  const struct {
    const char* story;
    std::vector<std::vector<std::string>> schedules;  // the SCHE documents' lines
    const char* amount;
    std::string want_xml;
    // clang-format off
  } cases[] = {
      {"no Schedule E", {}, "500", ""},
      {"no line 570", {{"00000001SCH  E1040", "F26  1250"}}, "500",
       CrLf({"<Desc>All other</Desc>"})},
      {"line 570 cleaned", {{"00000001SCH  E1040", "F570 Tools  & supplies  "}}, "500",
       CrLf({"<Desc>Tools &#38; supplies</Desc>"})},
      {"first of two", {{"00000001SCH  E1040"}, {"00000001SCH  E1040", "F570 Boat"}}, "500",
       CrLf({"<Desc>All other</Desc>"})},
      {"line 570 blank", {{"00000001SCH  E1040", "F570      "}}, "500",
       CrLf({"<Desc>All other</Desc>"})},
      {"no amount", {{"00000001SCH  E1040", "F570 Boat"}}, "", ""},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    RunScene scene;
    for (const auto& lines : c.schedules) AddDocument(scene.ctx(), "SCHE", lines, 2);
    LoadStatementScript(scene.ctx(), kRentalScript);
    long row = AddStatement(scene.ctx(), "STM038", {DataLine({{28, c.amount}})});
    ConvertFirstDataLine(scene.ctx(), row, 7);
    EXPECT_EQ(scene.ctx().state.currentValue, c.amount);
    EXPECT_SAME_TEXT(c.want_xml, scene.Xml());
  }
}

TEST(RentalStatement, WalkHidesDescriptionsAndDescribesAmounts) {
  RunScene scene;
  AddDocument(scene.ctx(), "SCHE", {"00000001SCH  E1040", "F570 Rental expenses"}, 2);
  LoadStatementScript(scene.ctx(), kRentalScript);
  long row = AddStatement(scene.ctx(), "STM038",
                          {
                              DataLine({{1, "3"}, {3, "BEACH HOUSE"}, {28, "14400"}}),
                              DataLine({{1, "8"}, {3, "BOAT SLIP"}, {28, "2000"}}),
                          });
  WriteStatementOf(scene.ctx(), row);
  EXPECT_SAME_TEXT(CrLf({
                       "<PropertyDesc>VACATION/SHORT-TERM RENTAL</PropertyDesc>",
                       "<Desc>Rental expenses</Desc>",
                       "<Amt>14400</Amt>",
                       "<PropertyDesc>OTHER</PropertyDesc>",
                       "<PropertyTypeOtherDesc>BOAT SLIP</PropertyTypeOtherDesc>",
                       "<Desc>Rental expenses</Desc>",
                       "<Amt>2000</Amt>",
                   }),
                   scene.Xml());
}

// Property descriptions of STM165 and STM167 refer to the first STM164
// statement; the field writer then writes nothing more for them.
TEST(PropertyReference, ToFirstStm164) {
  // clang-format off
  const std::vector<std::string> script = {
      "&cPropertyStatement",
      "PropertyDescription", "1",  "20",
      "OtherAmt",            "22", "30",
      "&ePropertyStatement",
  };
  // clang-format on
  const std::string line = DataLine({{1, "BUILDING  A"}, {22, "750"}});
  const struct {
    const char* story;
    const char* record_id;
    std::vector<float> stm164_numbers;  // STM164 statements ahead, by docNumber
    std::string data_line;
    std::string want_xml;
  } cases[] = {
      {"STM165",
       "STM165",
       {7, 9},
       line,
       CrLf({"<PropertyDescription referenceDocumentId=\"7\">BUILDING A</PropertyDescription>",
             "<OtherAmt>750</OtherAmt>"})},
      {"STM167",
       "STM167",
       {12},
       line,
       CrLf({"<PropertyDescription referenceDocumentId=\"12\">BUILDING A</PropertyDescription>",
             "<OtherAmt>750</OtherAmt>"})},
      {"no STM164",
       "STM165",
       {},
       line,
       CrLf({"<PropertyDescription>BUILDING A</PropertyDescription>", "<OtherAmt>750</OtherAmt>"})},
      {"STM166 is not one of them",
       "STM166",
       {7},
       line,
       CrLf({"<PropertyDescription>BUILDING A</PropertyDescription>", "<OtherAmt>750</OtherAmt>"})},
      {"blank description",
       "STM165",
       {7},
       DataLine({{22, "750"}}),
       CrLf({"<OtherAmt>750</OtherAmt>"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    RunScene scene;
    for (float number : c.stm164_numbers) {
      AddStatement(scene.ctx(), "STM164", {DataLine({{1, "BUILDING A"}})}, number);
    }
    LoadStatementScript(scene.ctx(), script);
    WriteStatementOf(scene.ctx(), AddStatement(scene.ctx(), c.record_id, {c.data_line}, 20));
    EXPECT_SAME_TEXT(c.want_xml, scene.Xml());
  }
}

// A renamed element line stays renamed for the next data line, which then
// decides afresh from its own value.
TEST(RenamedElements, DecidedAgainOnEveryDataLine) {
  const struct {
    const char* record_id;
    std::vector<std::string> values;
    std::vector<std::string> want_xml;
    const char* want_name_after;
  } cases[] = {
      {"STM002",
       {"died", "123-45-6789", "Died"},
       {"<DiedLiteralCd>DIED</DiedLiteralCd>", "<DependentSSN>123-45-6789</DependentSSN>",
        "<DiedLiteralCd>DIED</DiedLiteralCd>"},
       "DiedLiteralCd"},
      {"STM245",
       {"VARIOUS", "01/15/2019", ""},
       {"<DateAcquiredInheritedCd>VARIOUS</DateAcquiredInheritedCd>",
        "<AcquiredDt>01/15/2019</AcquiredDt>"},
       "AcquiredDt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record_id);
    const std::string element =
        std::string(c.record_id) == "STM002" ? "DependentSSN" : "DateAcquired";
    RunScene scene;
    LoadStatementScript(scene.ctx(), {"&cStatement", element, "1", "20", "&eStatement"});
    std::vector<std::string> lines;
    for (const std::string& value : c.values) lines.push_back(DataLine({{1, value}}));
    WriteStatementOf(scene.ctx(), AddStatement(scene.ctx(), c.record_id, lines, 2));
    EXPECT_SAME_TEXT(CrLf(c.want_xml), scene.Xml());
    EXPECT_EQ(scene.ctx().script.Line(1), c.want_name_after);
  }
}

// The "see W-2" mark of one care-provider statement still holds in the next
// one, unless that one has its own SeeW2Cd field. The field is read only
// when its container has content on the data line.
TEST(SeeW2Mark, CarriedIntoTheNextStatement) {
  // clang-format off
  const std::vector<std::string> script = {
      "&cCareProviderStatement",
      "&cCareProviderIdGrp",
      "ProviderSSN", "1",  "11",
      "SeeW2Cd",     "13", "13",
      "&eCareProviderIdGrp",
      "ProviderNm",  "15", "34",
      "PaidAmt",     "36", "43",
      "&eCareProviderStatement",
  };
  // clang-format on
  const std::string marked = DataLine({{13, "X"}, {15, "EMPLOYER CARE"}});
  const struct {
    const char* story;
    std::string second;
    std::vector<std::string> want_second;
  } cases[] = {
      {"no SeeW2Cd field read",
       DataLine({{15, "GRANDMA"}}),
       {"<ProviderNm>GRANDMA</ProviderNm>", "<PaidAmt>0</PaidAmt>"}},
      {"own SeeW2Cd field",
       DataLine({{1, "123-45-6789"}, {15, "GRANDMA"}}),
       {"<CareProviderIdGrp>", "<ProviderSSN>123-45-6789</ProviderSSN>", "</CareProviderIdGrp>",
        "<ProviderNm>GRANDMA</ProviderNm>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    RunScene scene;
    LoadStatementScript(scene.ctx(), script);
    long first = AddStatement(scene.ctx(), "STM072", {marked}, 2);
    AddDocument(scene.ctx(), "FRM2441", {"00000001FRM   2441", "F1   3000"}, 3);
    long second = AddStatement(scene.ctx(), "STM072", {c.second}, 4);
    WriteStatementOf(scene.ctx(), first);
    WriteStatementOf(scene.ctx(), second);
    std::vector<std::string> want = {
        "<CareProviderIdGrp>", "<SeeW2Cd>SEEW2</SeeW2Cd>", "</CareProviderIdGrp>",
        "<ProviderNm>EMPLOYER CARE</ProviderNm>", "<PaidAmt>0</PaidAmt>"};
    want.insert(want.end(), c.want_second.begin(), c.want_second.end());
    EXPECT_SAME_TEXT(CrLf(want), scene.Xml());
  }
}

// The whole run: a return with two care-provider statements around Form
// 2441, the second leaving its amount blank under the first one's mark.
TEST(SpecialStatementsRun, CareProvidersGolden) {
  RunFolder folder;
  folder.MakeHostFolders();
  for (const char* script : {"RETHDR", "RET1040", "FRM2441", "STM072"}) {
    const std::string name = std::string("MEF2020/") + script + ".hss";
    folder.Write(name, ReadTestData("special/" + name));
  }
  folder.Write("CURFILE.TXT", CrLf({"PRDATA\\R0001.TXT"}));
  folder.Write("PRDATA/R0001.TXT", ReadTestData("special/R0001.TXT"));
  folder.WriteValidator("Completed with 0 errors");

  testing::RunProgram(folder);
  ExpectGolden("special/R0001.XML", folder.Read("E-FBAK/R0001.XML"));
}

}  // namespace
}  // namespace mefgen
