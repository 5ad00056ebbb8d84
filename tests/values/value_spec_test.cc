// Value specs, evaluated against a small loaded return: field numbers of the
// current document, cross-document lines, literals and "&n"; and the column
// and check-box readers of statement lines.
#include "mefgen/values/value_spec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/mapping/return_builder.h"

namespace mefgen::testing {
namespace {

// Rows: 0 the header, 1 RET1040, 2 PMT, 3 SUM; no ATH document.
std::vector<std::string> SpecReturn() {
  return {"F6   ONLY ON THE FIRST LINE",
          Field(5, "HEADER FIVE"),
          "#",
          FormHeader("RET", "1040"),
          Field(12, "  1,234-  "),
          "F999 NINE-NINE-NINE",
          Field(1234, "THOUSAND"),
          "F020 LEADING ZERO",
          Field(21, "FIRST"),
          Field(21, "SECOND"),
          Field(22, "A&B"),
          Field(23, "000000"),
          "#",
          "00000001PMT            1           1",
          Field(3, "PAYMENT"),
          "#",
          SumHeader(),
          Field(1, "1503"),
          "#"};
}

class ValueSpecTest : public ::testing::Test {
 protected:
  ValueSpecTest() {
    folder_.MakeHostFolders();
    folder_.WritePrintData(SpecReturn());
    run_ = std::make_unique<TestRun>(folder_);
    StartRun(ctx());
    BuildDocTable(ctx());
    ctx().script.scriptName = "RET1040";
  }

  RunContext& ctx() { return run_->ctx(); }

  // The value of `spec` in document `row`, with `key` as the line before it.
  std::string Resolve(const std::string& spec, long row = 1, const std::string& key = "Amt") {
    ctx().state.currentRow = row;
    ctx().script.Set(0, key);
    ctx().script.Set(1, spec);
    ctx().state.specPos = 1;
    ctx().state.currentValue = "LEFT OVER";
    ResolveValueSpec(ctx());
    return ctx().state.currentValue;
  }

  RunFolder folder_;
  std::unique_ptr<TestRun> run_;
};

struct SpecCase {
  std::string spec;
  std::string value;
};

class ValueSpecCase : public ValueSpecTest, public ::testing::WithParamInterface<SpecCase> {};

TEST_P(ValueSpecCase, GivesTheValue) {
  EXPECT_EQ(GetParam().value, Resolve(GetParam().spec)) << "spec: [" << GetParam().spec << "]";
}

INSTANTIATE_TEST_SUITE_P(
    FieldNumbers, ValueSpecCase,
    ::testing::Values(SpecCase{"12", "-1,234"},   // cleaned
                      SpecCase{" 12", "-1,234"},  // leading blanks skipped
                      SpecCase{"12 AMOUNT", "-1,234"},
                      SpecCase{"999", "NINE-NINE-NINE"},              // value from character 6
                      SpecCase{"1234", "THOUSAND"},                   // from character 7 above 999
                      SpecCase{"20", "LEADING ZERO"},                 // numbers compare as numbers
                      SpecCase{"21", "FIRST"},                        // the first line wins
                      SpecCase{"22", "A&#38;B"}, SpecCase{"23", ""},  // an all-zero place-holder
                      SpecCase{"3", ""},                              // another document's field
                      SpecCase{"77", ""}));

INSTANTIATE_TEST_SUITE_P(
    OtherForms, ValueSpecCase,
    ::testing::Values(
        SpecCase{"&xRET12", "-1,234"}, SpecCase{"&xSUM1", "1503"}, SpecCase{"&xPMT3", "PAYMENT"},
        SpecCase{"&xATH1", ""},  // the return has no ATH document
        SpecCase{"&xPMT 3", "PAYMENT"}, SpecCase{"\"A&B\"", "A&B"},  // literals are taken verbatim
        SpecCase{"\"  X  Y  \"", "  X  Y  "}, SpecCase{"\"000000\"", "000000"},
        SpecCase{"\"ABC", "AB"},  // whatever the last character is
        SpecCase{"\"\"", ""}, SpecCase{"\"", ""}, SpecCase{"&n", ""}, SpecCase{"&nAnything", ""}));

// The header line of a document is never searched: for the return header
// that is the first line of the print data.
TEST_F(ValueSpecTest, HeaderLineIsNeverSearched) {
  EXPECT_EQ("HEADER FIVE", Resolve("5", 0));
  EXPECT_EQ("", Resolve("6", 0));
  EXPECT_EQ("", Resolve("12", 0));
}

TEST_F(ValueSpecTest, ValueSpecThatReadsAsZeroStopsTheRun) {
  for (const char* spec : {"WORD", "", "0", "&q12"}) {
    SCOPED_TRACE(spec);
    EXPECT_THROW(Resolve(spec), RunEnded);
    EXPECT_EQ("RET1040 line 1: value spec is not a field number.",
              run_->console().Row(10).substr(19));
  }
}

TEST_F(ValueSpecTest, UnknownCrossDocumentClassIsReported) {
  for (const char* spec : {"&xFOO1", "&xret12", "&x"}) {
    SCOPED_TRACE(spec);
    EXPECT_THROW(Resolve(spec), RunEnded);
    EXPECT_EQ("9500", ctx().lineMarker);
    EXPECT_EQ("Report unexpected error in line 9500 to Quarnby.",
              run_->console().Row(10).substr(19));
  }
}

// Statement lines: script position p is character p + 15 of the line.
struct ColumnCase {
  std::string first;
  std::string last;
  std::string value;
};

class ExtractColumnsCase : public ValueSpecTest,
                           public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ExtractColumnsCase, TakesTheDataArea) {
  // The data area: ABCDEFGHIJ at 1-10, X&Y at 13-15, Z at 19.
  const std::string data_line = "D              ABCDEFGHIJ  X&Y   Z";
  ctx().script.Set(10, "DescriptionTxt");
  ctx().script.Set(11, GetParam().first);
  ctx().script.Set(12, GetParam().last);
  ExtractColumns(ctx(), 10, data_line);
  EXPECT_EQ(GetParam().value, ctx().state.currentValue)
      << GetParam().first << " to " << GetParam().last;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ExtractColumnsCase,
    ::testing::Values(ColumnCase{"1", "3", "ABC"}, ColumnCase{"10", "12", "J"},        // cleaned
                      ColumnCase{"10", "9", ""}, ColumnCase{"13", "11", "X&#38;Y Z"},  // to the end
                      ColumnCase{"11", "19", "X&#38;Y Z"}, ColumnCase{"19", "30", "Z"},
                      ColumnCase{"30", "40", ""}, ColumnCase{"-20", "3", ""}));

struct BoxCase {
  std::string data_area;  // from character 16 on
  std::string value;
};

class ReadCheckBoxCase : public ValueSpecTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ReadCheckBoxCase, ReadsTheMarks) {
  ctx().script.Set(10, "&bSomeInd");
  ctx().script.Set(11, "2");  // the "true" box
  ctx().script.Set(12, "4");  // the "false" box
  ctx().state.currentValue = "LEFT OVER";
  ReadCheckBox(ctx(), 10, "D" + std::string(14, ' ') + GetParam().data_area);
  EXPECT_EQ(GetParam().value, ctx().state.currentValue) << "[" << GetParam().data_area << "]";
}

INSTANTIATE_TEST_SUITE_P(Marks, ReadCheckBoxCase,
                         ::testing::Values(BoxCase{" X  ", "true"}, BoxCase{"   X", "false"},
                                           BoxCase{" X X", "true"}, BoxCase{" x X", "false"},
                                           BoxCase{" x x", ""}, BoxCase{"    ", ""},
                                           BoxCase{" ", ""}, BoxCase{"X X ", ""}));

}  // namespace
}  // namespace mefgen::testing
