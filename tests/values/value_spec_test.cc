// Value specs, evaluated against a small loaded return: field numbers of the
// current document, cross-document lines, literals and "&n"; and the column
// and check-box readers of statement lines.
#include "mefgen/values/value_spec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mefgen/common/failure.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/driver/run_sequence.h"
#include "tests/support/case_names.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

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
          ClassHeader("SUM"),
          Field(1, "1503"),
          "#"};
}

class ValueSpecTest : public ::testing::Test {
 protected:
  ValueSpecTest() {
    PrepareReturn(folder_, SpecReturn(), {});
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
  const char* name;
  std::string spec;
  std::string value;
};

class ValueSpecCase : public ValueSpecTest, public ::testing::WithParamInterface<SpecCase> {};

TEST_P(ValueSpecCase, GivesTheValue) {
  EXPECT_EQ(GetParam().value, Resolve(GetParam().spec)) << "spec: [" << GetParam().spec << "]";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FieldNumbers, ValueSpecCase,
    ::testing::Values(
        SpecCase{"cleaned", "12", "-1,234"},
        SpecCase{"leading_blanks_skipped", " 12", "-1,234"},
        SpecCase{"text_after_the_number", "12 AMOUNT", "-1,234"},
        SpecCase{"value_from_character_6", "999", "NINE-NINE-NINE"},
        SpecCase{"value_from_character_7_above_999", "1234", "THOUSAND"},
        SpecCase{"numbers_compare_as_numbers", "20", "LEADING ZERO"},
        SpecCase{"the_first_line_wins", "21", "FIRST"},
        SpecCase{"escaped", "22", "A&#38;B"},
        SpecCase{"an_all_zero_placeholder", "23", ""},
        SpecCase{"another_document_s_field", "3", ""},
        SpecCase{"a_field_nowhere", "77", ""}),
    NameFromCase());

INSTANTIATE_TEST_SUITE_P(
    OtherForms, ValueSpecCase,
    ::testing::Values(
        SpecCase{"return_field", "&xRET12", "-1,234"},
        SpecCase{"summary_field", "&xSUM1", "1503"},
        SpecCase{"payment_field", "&xPMT3", "PAYMENT"},
        SpecCase{"no_ATH_document", "&xATH1", ""},
        SpecCase{"blank_before_the_number", "&xPMT 3", "PAYMENT"},
        SpecCase{"literal_taken_verbatim", "\"A&B\"", "A&B"},
        SpecCase{"literal_blanks_kept", "\"  X  Y  \"", "  X  Y  "},
        SpecCase{"literal_zeros_kept", "\"000000\"", "000000"},
        SpecCase{"literal_drops_its_last_character_whatever_it_is", "\"ABC", "AB"},
        SpecCase{"empty_literal", "\"\"", ""},
        SpecCase{"lone_quote", "\"", ""},
        SpecCase{"ignored_line", "&n", ""},
        SpecCase{"ignored_line_with_text", "&nAnything", ""}),
    NameFromCase());
// clang-format on

// Passing over entries whose fields the document does not print: the pass
// stops at the first entry that is not a plain element with a spec of one
// to three digits, or whose field the lookup finds, and never passes an
// entry whose field a lookup would find.
struct PassCase {
  const char* name;
  std::vector<std::string> lines;  // script lines from line 1 on
  long last;                       // the last line an entry may start on
  long passedTo;                   // where the pass stops
};

class PassUnprintedCase : public ValueSpecTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassUnprintedCase, PassesOverOnlyFieldsTheLookupDoesNotFind) {
  const PassCase& c = GetParam();
  Resolve("12");  // the document's lines are the range looked up last
  for (size_t i = 0; i < c.lines.size(); ++i)
    ctx().script.Set(static_cast<long>(i) + 1, c.lines[i]);
  ctx().state.currentValue = "LEFT OVER";
  const long passed = PassUnprintedEntries(ctx(), 1, c.last);
  EXPECT_EQ(c.passedTo, passed);
  EXPECT_EQ(passed == 1 ? "LEFT OVER" : "", ctx().state.currentValue);
  const DocRow doc = *ctx().docTable.Find(1);
  for (long at = 1; at < passed; at += 2) {
    SCOPED_TRACE("entry at line " + std::to_string(at));
    EXPECT_EQ(-1, ctx().fieldIndex.FindFieldLine(ctx().printLines, doc.firstLine, doc.lastLine,
                                                 ctx().script.Number(at + 1)));
  }

  // The entry the pass stops at: the field line its spec names when that is
  // a printed field of one to three digits, read as ResolveValueSpec reads it.
  long printed_slot = -1;
  unsigned field;
  if (passed <= c.last && KindOf(ctx().script.Line(passed)) == LineKind::kElement &&
      ReadShortWhole(ctx().script.Line(passed + 1), field) && field != 0) {
    printed_slot =
        ctx().fieldIndex.FindFieldLine(ctx().printLines, doc.firstLine, doc.lastLine, field);
  }
  const UnprintedRun run = PassUnprintedRun(ctx(), 1, c.last);
  EXPECT_EQ(passed, run.next);
  EXPECT_EQ(printed_slot, run.printedSlot);
  if (run.printedSlot >= 0) {
    ctx().state.specPos = passed + 1;
    ResolvePrintedSpec(ctx(), run.printedSlot);
    const std::string printed = ctx().state.currentValue;
    ResolveValueSpec(ctx());
    EXPECT_EQ(ctx().state.currentValue, printed);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, PassUnprintedCase,
    ::testing::Values(
        PassCase{"ends_at_a_printed_field", {"AAmt", "13", "BAmt", "14", "CAmt", "12", "DAmt", "15"}, 20, 5},
        PassCase{"a_leading_zero_names_a_printed_field", {"AAmt", "13", "BAmt", "020", "CAmt", "14"}, 20, 3},
        PassCase{"a_printed_field_first", {"AAmt", "999", "BAmt", "13"}, 20, 1},
        PassCase{"ends_at_a_boolean_element", {"AAmt", "13", "&bFlag", "14", "15"}, 20, 3},
        PassCase{"ends_at_an_attribute_pair", {"AAmt", "13", "BAmt", "&aattr", "16", "17"}, 20, 3},
        PassCase{"ends_at_a_group", {"AAmt", "13", "&cGrp", "BAmt", "14", "&eGrp"}, 20, 3},
        PassCase{"a_spec_of_four_digits", {"AAmt", "4000", "BAmt", "13"}, 20, 1},
        PassCase{"a_spec_of_0", {"AAmt", "0", "BAmt", "13"}, 20, 1},
        PassCase{"a_spec_with_a_blank", {"AAmt", "13 ", "BAmt", "14"}, 20, 1},
        PassCase{"a_spec_of_another_form", {"AAmt", "&n", "BAmt", "14"}, 20, 1},
        PassCase{"the_last_line_bounds_the_entries", {"AAmt", "13", "BAmt", "14", "CAmt", "15"}, 3, 5},
        PassCase{"an_empty_line_ends_the_run", {"AAmt", "13", "", "BAmt", "14"}, 20, 3}),
    NameFromCase());
// clang-format on

// An entry's spec is a script line too: an element on the script's last
// line has none and ends the run, one on the line before it is passed over.
TEST_F(ValueSpecTest, TheScriptsLastLineEndsTheRun) {
  Resolve("12");  // the document's lines are the range looked up last
  for (long first : {596L, 597L}) {
    SCOPED_TRACE("run from line " + std::to_string(first));
    for (long at = first; at <= kMaxHss; at += 2) {
      ctx().script.Set(at, "AAmt");
      if (at < kMaxHss) ctx().script.Set(at + 1, "13");
    }
    EXPECT_EQ(first == 596 ? kMaxHss : kMaxHss + 1, PassUnprintedEntries(ctx(), first, 1000));
  }
}

// A trace that is told of everything and keeps nothing.
class SilentTrace : public RunTrace {
 public:
  void FieldLookedUp(const FieldLookup&) override {}
  void ColumnsRead(const ColumnRead&) override {}
  void DataLineWalked(long) override {}
  void ProbeStarted() override {}
  void ProbeEnded() override {}
  void XmlLineWritten(std::string_view) override {}
  void ScriptLineRefused(long) override {}
  void ErrorScreenShown(const std::string&) override {}
};

// Only the range looked up last is known: in another document's, or with
// a trace that must see every lookup, nothing is passed over.
TEST_F(ValueSpecTest, PassTellsNothingOutsideTheRangeLookedUpLast) {
  Resolve("3", 2);  // the PMT document's lines
  ctx().state.currentRow = 1;
  ctx().script.Set(1, "AAmt");
  ctx().script.Set(2, "13");
  EXPECT_EQ(1, PassUnprintedEntries(ctx(), 1, 20));
  Resolve("12");
  ctx().script.Set(1, "AAmt");
  ctx().script.Set(2, "13");
  EXPECT_EQ(3, PassUnprintedEntries(ctx(), 1, 20));
  SilentTrace trace;
  ctx().SetTrace(&trace);
  EXPECT_EQ(1, PassUnprintedEntries(ctx(), 1, 20));
  ctx().SetTrace(nullptr);
}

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
  const char* name;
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
  EXPECT_EQ(GetParam().value, ctx().state.currentValue);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Positions, ExtractColumnsCase,
    ::testing::Values(
        ColumnCase{"first_three_positions", "1", "3", "ABC"},
        ColumnCase{"inside_a_word", "4", "6", "DEF"},
        ColumnCase{"cleaned", "10", "12", "J"},
        ColumnCase{"last_just_before_first_gives_nothing", "10", "9", ""},
        ColumnCase{"last_further_before_first_reads_to_the_end", "13", "11", "X&#38;Y Z"},
        ColumnCase{"blanks_inside_joined", "11", "19", "X&#38;Y Z"},
        ColumnCase{"window_past_the_end_of_the_line", "19", "30", "Z"},
        ColumnCase{"window_beyond_the_line", "30", "40", ""},
        ColumnCase{"first_position_before_the_line", "-20", "3", ""}),
    NameFromCase());
// clang-format on

struct BoxCase {
  const char* name;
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
  EXPECT_EQ(GetParam().value, ctx().state.currentValue);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Marks, ReadCheckBoxCase,
    ::testing::Values(
        BoxCase{"mark_in_the_true_box", " X  ", "true"},
        BoxCase{"mark_in_the_false_box", "   X", "false"},
        BoxCase{"both_boxes_marked_true_wins", " X X", "true"},
        BoxCase{"lower_case_x_is_no_mark", " x X", "false"},
        BoxCase{"lower_case_marks_only", " x x", ""},
        BoxCase{"no_marks", "    ", ""},
        BoxCase{"line_ends_before_the_boxes", " ", ""},
        BoxCase{"marks_beside_the_boxes", "X X ", ""}),
    NameFromCase());
// clang-format on

}  // namespace
}  // namespace mefgen::testing
