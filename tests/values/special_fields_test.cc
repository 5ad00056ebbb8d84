// The special-case conversions of statement fields, one field at a time: which
// rule takes a field (record id, element name, order of the rules) and what it
// makes of the value and the element name; the literal-code tables.
#include "mefgen/values/special_fields.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "mefgen/values/literal_tables.h"
#include "tests/support/case_names.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/run_scene.h"

namespace mefgen {
namespace {

using testing::RunScene;

// One statement with its header at slot 1 and one data line at slot 3; the
// entry under test stands at script line 1.
class SpecialFieldTest : public ::testing::Test {
 protected:
  static constexpr long kEntry = 1;
  static constexpr long kDataSlot = 3;

  RunContext& ctx() { return scene_.ctx(); }

  // Converts `value` of the element `element` in a statement `record_id`;
  // the current value and the entry's element line are left for the test.
  void Convert(const std::string& record_id, const std::string& element, const std::string& value) {
    RunContext& c = ctx();
    // Convert runs many times in one test, so the documents of the previous case are cleared
    // first. The care-provider flag is not reset here; a test that depends on it sets it before
    // the call.
    testing::ClearDocuments(c);
    c.state.currentRow = testing::AddStatement(c, record_id, {"D"}, 1);
    // Loaded again for every case because a conversion may have rewritten the element line.
    testing::LoadScriptLines(c, {"&cStatement", element, "1", "40", "&eStatement"}, record_id,
                             kStatementMode);
    // The value is put in place directly, without a field lookup or clean-up, so a case tests the
    // conversion alone.
    c.state.currentValue = value;
    ConvertSpecialField(c, kEntry, kDataSlot);
  }

  std::string Value() { return ctx().state.currentValue; }
  // A rule renames an element by changing its script line, so the new name is found there.
  std::string Name() { return std::string(ctx().script.Line(kEntry)); }

 private:
  RunScene scene_;
};

struct FieldCase {
  const char* record_id;
  const char* element;
  const char* value;
  const char* want_value;
  const char* want_name;  // null: the element keeps its name
};

class SpecialRuleTest : public SpecialFieldTest {
 protected:
  void ExpectCases(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
      // Names the row in a failure message; the checks do not stop the loop, so one run shows
      // every failing row.
      SCOPED_TRACE(std::string(c.record_id) + " " + c.element + " [" + c.value + "]");
      Convert(c.record_id, c.element, c.value);
      EXPECT_EQ(Value(), c.want_value);
      EXPECT_EQ(Name(), c.want_name != nullptr ? c.want_name : c.element);
    }
  }
};

// Marks a row whose element name must come out unchanged.
constexpr const char* kKeep = nullptr;

// Each known wording is replaced by its fixed text, and two different form references share the
// casualty wording. Letter case matters: "allowed gambling losses" in small letters is not
// recognized and stays as printed, as does unknown text such as "Charity".
TEST_F(SpecialRuleTest, MiscellaneousDeductionWording) {
  const char* kDesc = "MiscellaneousDeductionTypeDesc";
  ExpectCases({
      {"STM100", kDesc, "Allowed gambling losses", "GAMBLING LOSSES", kKeep},
      {"STM100", kDesc, "Disableds expense 2106", "IMPAIRMENT-RELATED WORK EXPENSES", kKeep},
      {"STM100", kDesc, "Form 4684 lines 32 38b", "CASUALTY AND THEFT LOSS", kKeep},
      {"STM100", kDesc, "Form 4797 line 18a", "CASUALTY AND THEFT LOSS", kKeep},
      {"STM100", kDesc, "Net qlfd disaster loss", "NET QUALIFIED DISASTER LOSS", kKeep},
      {"STM100", kDesc, "Stddedclaimed with above",
       "STANDARD DEDUCTION CLAIMED WITH QUALIFIED DISASTER LOSS", kKeep},
      {"STM100", kDesc, "allowed gambling losses", "allowed gambling losses", kKeep},
      {"STM100", kDesc, "Charity", "Charity", kKeep},
      // A checkbox line begins "&b" and is never the element named.
      {"STM100", "&bMiscellaneousDeductionTypeDesc", "Net qlfd disaster loss",
       "Net qlfd disaster loss", kKeep},
  });
}

// The value is raised to capitals and looked up in the table for its element. A match is written
// under the LitCd name and anything else under the CodeTxt name, whichever of the two the script
// used. "Msa distribution" merely begins with a code, so it is text. Each element has its own
// table: "jury pay" is a code for adjustments but text for income, and "hsa" the reverse. An empty
// value counts as text.
TEST_F(SpecialRuleTest, OtherIncomeAndAdjustmentCodes) {
  ExpectCases({
      {"STM100", "OtherIncomeCodeTxt", "msa", "MSA", "OtherIncomeLitCd"},
      {"STM100", "OtherIncomeLitCd", "Msa distribution", "MSA DISTRIBUTION", "OtherIncomeCodeTxt"},
      {"STM100", "OtherIncomeCodeTxt", "able", "ABLE", "OtherIncomeLitCd"},
      {"STM100", "OtherIncomeCodeTxt", "hsa", "HSA", "OtherIncomeLitCd"},
      {"STM100", "OtherIncomeLitCd", "jury pay", "JURY PAY", "OtherIncomeCodeTxt"},
      {"STM100", "OtherIncomeLitCd", "", "", "OtherIncomeCodeTxt"},
      {"STM100", "OtherAdjustmentsCodeTxt", "jury pay", "JURY PAY", "OtherAdjustmentsLitCd"},
      {"STM100", "OtherAdjustmentsCodeTxt", "usoc", "USOC", "OtherAdjustmentsLitCd"},
      {"STM100", "OtherAdjustmentsCodeTxt", "msa", "MSA", "OtherAdjustmentsLitCd"},
      {"STM100", "OtherAdjustmentsLitCd", "hsa", "HSA", "OtherAdjustmentsCodeTxt"},
  });
}

// A leading "8a" or "8b" is dropped before the lookup, so "8b UT" matches the code "UT". "8B"
// alone leaves an empty value, which goes under the text element. "8c" is not dropped, so "8c
// penalty" stays whole and is text.
TEST_F(SpecialRuleTest, OtherTaxCodes) {
  ExpectCases({
      {"STM100", "OtherTaxTxt", "8a from form 8959", "FROM FORM 8959", "OtherTaxLitCd"},
      {"STM100", "OtherTaxTxt", "8b UT", "UT", "OtherTaxLitCd"},
      {"STM100", "OtherTaxLitCd", "8B", "", "OtherTaxTxt"},
      {"STM100", "OtherTaxTxt", "from form 8978", "FROM FORM 8978", "OtherTaxLitCd"},
      {"STM100", "OtherTaxTxt", "hsa", "HSA", "OtherTaxLitCd"},
      {"STM100", "OtherTaxTxt", "msa", "MSA", "OtherTaxLitCd"},
      {"STM100", "OtherTaxLitCd", "8c penalty", "8C PENALTY", "OtherTaxTxt"},
  });
}

// "sl" and "SL" become "S/L", but the mixed "Sl" does not. The element that joins method and
// convention also turns the blank into a hyphen, so "SL HY" gives "S/L-HY"; the plain method
// element leaves "200DB HY" alone.
TEST_F(SpecialRuleTest, DepreciationMethods) {
  ExpectCases({
      {"STM100", "DepreciationMethodCd", "sl", "S/L", kKeep},
      {"STM100", "DepreciationMethod", "SL", "S/L", kKeep},
      {"STM100", "DepreciationMethodCd", "Sl", "Sl", kKeep},
      {"STM100", "DepreciationMethodCd", "200DB HY", "200DB HY", kKeep},
      {"STM100", "DeprecMthdAndConventionTypeCd", "SL HY", "S/L-HY", kKeep},
      {"STM100", "DeprecMthdAndConventionTypeCd", "200DB HY", "200DB-HY", kKeep},
      {"STM100", "DeprecMthdAndConventionTypeCd", "S/L MM", "S/L-MM", kKeep},
      {"STM100", "DeprecMthdAndConventionTypeCd", "SL", "S/L", kKeep},
      {"STM100", "DeprecMthdAndConventionTypeCd", "200D", "200D", kKeep},
      // In a rental statement only the rental fields are taken before.
      {"STM038", "DepreciationMethodCd", "sl", "S/L", kKeep},
  });
}

// The value never changes here; it decides the element name. A word such as "INHERITED" goes under
// the code element and a date under the date element, so a name that does not fit the value is
// swapped. The record id limits the rule: STM245 is taken, STM250 and STM24A are not. STM140 has
// its own pair, SoldDt and VariousCd, and leaves DateSold as it is.
TEST_F(SpecialRuleTest, WordsInSaleDates) {
  ExpectCases({
      {"STM245", "DateAcquired", "INHERITED", "INHERITED", "DateAcquiredInheritedCd"},
      {"STM245", "DateAcquiredInheritedCd", "01/02/2019", "01/02/2019", "AcquiredDt"},
      {"STM244", "SoldOrDisposedDt", "VARIOUS", "VARIOUS", "SoldOrDisposedCd"},
      {"STM249", "DateSold", "12/31/2020", "12/31/2020", "SoldOrDisposedDt"},
      {"STM245", "AcquiredDt", "", "", kKeep},
      {"STM245", "ProceedsAmt", "VARIOUS", "VARIOUS", kKeep},
      {"STM250", "DateAcquired", "INHERITED", "INHERITED", kKeep},
      {"STM24A", "DateAcquired", "INHERITED", "INHERITED", kKeep},
      {"STM140", "SoldDt", "VARIOUS", "VARIOUS", "VariousCd"},
      {"STM140", "DateSold", "VARIOUS", "VARIOUS", kKeep},
      {"STM140", "VariousCd", "06/30/2020", "06/30/2020", "SoldDt"},
      {"STM139", "DateAcquired", "INHERITED", "INHERITED", "DateAcquiredInheritedCd"},
      {"STM141", "AcquiredDt", "03/03/2019", "03/03/2019", kKeep},
      {"STM141", "SoldOrDisposedDt", "VARIOUS", "VARIOUS", kKeep},
      {"STM138", "DateSold", "VARIOUS", "VARIOUS", kKeep},
  });
}

// "died" in any of the printed cases is raised to "DIED" and written under DiedLiteralCd; other
// values go under the number element, with their dashes kept. The number element depends on the
// record: DependentSSN in STM002, QualifyingPersonSSN in STM073. The other record's element is
// left alone, value included.
TEST_F(SpecialRuleTest, PersonsWhoDied) {
  ExpectCases({
      {"STM002", "DependentSSN", "died", "DIED", "DiedLiteralCd"},
      {"STM002", "DiedLiteralCd", "123-45-6789", "123-45-6789", "DependentSSN"},
      {"STM002", "DependentSSN", "", "", "DependentSSN"},
      {"STM002", "QualifyingPersonSSN", "died", "died", kKeep},
      {"STM073", "QualifyingPersonSSN", "Died", "DIED", "DiedLiteralCd"},
      {"STM073", "DiedLiteralCd", "987654321", "987654321", "QualifyingPersonSSN"},
      {"STM100", "DependentSSN", "died", "died", kKeep},
  });
}

// A one-digit month gets a leading zero, but an empty month stays empty. An empty tips amount
// becomes "0" in STM110. In STM007 the recipient's number loses its dashes, and "03/15/2018" is
// turned into "2018-03-15"; "3/15/2018", with its one-digit month, is left as printed, and so is
// plain text.
TEST_F(SpecialRuleTest, CodesMonthsTipsAndAlimony) {
  ExpectCases({
      {"STM100", "DependentRelationshipCd", "son", "SON", kKeep},
      {"STM100", "ExpenseMonthNumberCd", "7", "07", kKeep},
      {"STM100", "ExpenseMonthNumberCd", "12", "12", kKeep},
      {"STM100", "ExpenseMonthNumberCd", "", "", kKeep},
      {"STM110", "TotalTipsReceivedAmt", "", "0", kKeep},
      {"STM110", "TotalTipsReceivedAmt", "125", "125", kKeep},
      {"STM110", "OtherAmt", "", "", kKeep},
      {"STM007", "RecipientSSN", "123-45-6789", "123456789", kKeep},
      {"STM007", "RecipientSSN", "123456789", "123456789", kKeep},
      {"STM007", "DivorceOrSeparationAgreementDt", "03/15/2018", "2018-03-15", kKeep},
      {"STM007", "DivorceOrSeparationAgreementDt", "2018-03-15", "2018-03-15", kKeep},
      {"STM007", "DivorceOrSeparationAgreementDt", "3/15/2018", "3/15/2018", kKeep},
      {"STM007", "DivorceOrSeparationAgreementDt", "SEE ATTACHED", "SEE ATTACHED", kKeep},
      {"STM007", "DivorceOrSeparationAgreementDt", "", "", kKeep},
      {"STM100", "DivorceOrSeparationAgreementDt", "03/15/2018", "03/15/2018", kKeep},
  });
}

// A rule on record ids takes every field of its statements, so the rules
// on element names after it never see them.
TEST_F(SpecialRuleTest, RecordRulesShadowLaterRules) {
  // In the first four rows the value keeps its small letters or single digit, because the record
  // rule has already taken the field. The STM110 and STM007 rows show the contrast: there a field
  // that is not one of the record's own still reaches the later rules, so "7" becomes "07" and
  // "son" becomes "SON".
  ExpectCases({
      {"STM245", "DependentRelationshipCd", "son", "son", kKeep},
      {"STM002", "DependentRelationshipCd", "son", "son", kKeep},
      {"STM072", "StartMonthNumberCd", "7", "7", kKeep},
      {"STM165", "PartnershipCd", "gp", "gp", kKeep},
      // Element rules before the record rules still apply there.
      {"STM072", "OtherIncomeCodeTxt", "msa", "MSA", "OtherIncomeLitCd"},
      {"STM110", "StartMonthNumberCd", "7", "07", kKeep},
      {"STM007", "DependentRelationshipCd", "son", "SON", kKeep},
      {"STM100", "OtherAmt", "1,234", "1,234", kKeep},
  });
}

// Care providers: check marks become codes; the "see W-2" mark makes an
// empty amount paid 0 for as long as it holds.
TEST_F(SpecialFieldTest, CareProviderMarks) {
  // Each row gives the flag before and after the conversion. A capital "X" in SeeW2Cd sets it,
  // while a small "x" or an empty value clears it. The other marks do not touch it, and a mark
  // that is not "X" gives an empty value. An empty PaidAmt becomes "0" while the flag is 1, but a
  // printed amount is kept and an empty ProviderNm stays empty.
  struct Case {
    const char* element;
    const char* value;
    float flag_before;
    const char* want_value;
    float want_flag;
  };
  // clang-format off
  const Case cases[] = {
      {"SeeW2Cd",                        "X",   0, "SEEW2",     1},
      {"SeeW2Cd",                        "x",   1, "",          0},
      {"SeeW2Cd",                        "",    1, "",          0},
      {"TaxExemptCd",                    "X",   0, "TAXEXEMPT", 0},
      {"TaxExemptCd",                    "YES", 1, "",          1},
      {"LivingAbroadFrgnCareProviderCd", "X",   0, "LAFCP",     0},
      {"LivingAbroadFrgnCareProviderCd", "",    0, "",          0},
      {"PaidAmt",                        "",    1, "0",         1},
      {"PaidAmt",                        "",    0, "",          0},
      {"PaidAmt",                        "250", 1, "250",       1},
      {"ProviderNm",                     "",    1, "",          1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " [" + c.value + "]");
    // Set before Convert, since the conversion both reads the flag and may change it.
    ctx().seeW2Flag = c.flag_before;
    Convert("STM072", c.element, c.value);
    EXPECT_EQ(Value(), c.want_value);
    EXPECT_EQ(ctx().seeW2Flag, c.want_flag);
    EXPECT_EQ(Name(), c.element);
  }
}

// The rule moves each code above 95 down by 32 and does not ask whether it is a letter: "m" goes
// from 109 to 77, and the backquote from 96 to 64, which is "@". The accented letter goes from 233
// to 201, so the comparison has to treat bytes as unsigned even where char is signed.
TEST(UpcaseValue, RaisesEveryCodeAbove95) {
  const struct {
    std::string value;
    std::string want;
  } cases[] = {
      {"msa distribution", "MSA DISTRIBUTION"},
      {"ABC 123-_", "ABC 123-_"},  // 95 (underscore) stays
      {"`{~", "@[^"},              // 96, 123 and 126 move down as well
      {"caf\xe9", "CAF\xc9"},      // Latin-1 small e acute to capital
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string value = c.value;
    UpcaseValue(value);
    EXPECT_EQ(value, c.want) << c.value;
  }
}

// Entry 0 of a literal table holds the number of codes as text, and the codes start at index 1. A
// table is therefore one entry longer than its count: 17 entries for 16 codes.
TEST(LiteralTables, CountsMatchTheCodes) {
  const struct {
    const char* name;
    LiteralTable table;
    long count;
  } tables[] = {
      {"OtherIncomeLiterals", OtherIncomeLiterals, 16},
      {"OtherAdjustmentsLiterals", OtherAdjustmentsLiterals, 10},
      {"OtherTaxLiterals", OtherTaxLiterals, 35},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(LiteralCount(t.table), t.count);
    EXPECT_EQ(static_cast<long>(t.table.size()), t.count + 1);
    // Skips the count entry. Every code must already be in capitals, because the printed value is
    // raised before it is compared, and a code with small letters could never match.
    for (std::string_view code : t.table.subspan(1)) {
      std::string upper(code);
      UpcaseValue(upper);
      EXPECT_EQ(upper, code);
    }
  }
  // Must hold before entries 0 and 7 are read. This table has no count entry, so its first type
  // stands at index 0.
  ASSERT_EQ(RentalPropertyTypes.size(), 8u);
  EXPECT_EQ(RentalPropertyTypes[0], "SINGLE FAMILY RESIDENCE");
  EXPECT_EQ(RentalPropertyTypes[7], "OTHER");
}

// The literal-code tables in full: every code in its place and nothing else,
// and every code, printed in lower case, written under the code element.
struct LiteralTableCase {
  const char* name;
  LiteralTable table;
  const char* code_element;
  // The name the script starts with; a matched code must change it to code_element.
  const char* text_element;
  // Written out again here without the count entry, so a code that is added, dropped or moved in
  // the real table fails the comparison.
  std::vector<std::string_view> codes;
};

// clang-format off
const LiteralTableCase kLiteralTables[] = {
    {"OtherIncomeLiterals", OtherIncomeLiterals, "OtherIncomeLitCd", "OtherIncomeCodeTxt",
     {"MSA", "LTC", "MED MSA", "HSA", "FORM 8814", "GAMBLING WINNINGS", "FORM 2555",
      "FORM 2555-EZ", "LOSS ON EXCESS DEFER DIST", "INDIAN GAMING PROCEEDS",
      "INDIAN TRIBAL DISTRIB", "NATIVE AMERICAN DISTRIB", "NOL", "NOTICE 2014-7",
      "AIRLINE PAYMENT", "ABLE"}},
    {"OtherAdjustmentsLiterals", OtherAdjustmentsLiterals, "OtherAdjustmentsLitCd",
     "OtherAdjustmentsCodeTxt",
     {"RFST", "SUB-PAY TRA", "UDC", "403(B)", "501(C)(18)(D)", "PPR", "WBF", "MSA", "JURY PAY",
      "USOC"}},
    {"OtherTaxLiterals", OtherTaxLiterals, "OtherTaxLitCd", "OtherTaxTxt",
     {"FROM FORM 8959", "FROM FORM 8960", "EPP", "S72P", "UT", "453A(C)", "ADT", "SEC 72(M)(5)",
      "453(L)3", "NQDC", "ISC", "HDHP", "FITPP", "LIHCR", "ICR", "FMSR", "FROM FORM 8697", "IECR",
      "ECCFR", "NMCR", "HSA", "AMVCR", "ARPCR", "FROM FORM 8866", "MSA", "MED MSA", "457A", "HCTC",
      "8834R", "8936R", "1260(B)", "1291INT", "1294DT", "1294INT", "FROM FORM 8978"}},
};
// clang-format on

class LiteralTableContent : public SpecialFieldTest,
                            public ::testing::WithParamInterface<LiteralTableCase> {};

TEST_P(LiteralTableContent, HoldsExactlyTheCodesInOrder) {
  const LiteralTableCase& c = GetParam();
  // An empty table would make both the iterator past the first entry and the read of entry 0
  // invalid.
  ASSERT_FALSE(c.table.empty());
  EXPECT_EQ(std::vector<std::string_view>(c.table.begin() + 1, c.table.end()), c.codes);
  EXPECT_EQ(c.table[0], std::to_string(c.codes.size()));
}

TEST_P(LiteralTableContent, EveryCodeIsWrittenUnderTheCodeElement) {
  const LiteralTableCase& c = GetParam();
  for (std::string_view code : c.codes) {
    std::string printed(code);
    // Digits and punctuation pass through tolower unchanged, so "403(B)" is printed as "403(b)"
    // and must come back in capitals.
    for (char& letter : printed) letter = static_cast<char>(std::tolower(letter));
    SCOPED_TRACE(printed);
    // Starting from the text element means that the name check passes only if the code was found
    // and the element renamed.
    Convert("STM100", c.text_element, printed);
    EXPECT_EQ(Value(), code);
    EXPECT_EQ(Name(), c.code_element);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, LiteralTableContent, ::testing::ValuesIn(kLiteralTables),
                         testing::NameFromCase());

// Every rental-property type code gives its name, in the order of the codes.
TEST_F(SpecialFieldTest, RentalPropertyTypesInFull) {
  const std::vector<std::string_view> types = {"SINGLE FAMILY RESIDENCE",
                                               "MULTI-FAMILY RESIDENCE",
                                               "VACATION/SHORT-TERM RENTAL",
                                               "COMMERCIAL",
                                               "LAND",
                                               "ROYALTIES",
                                               "SELF-RENTAL",
                                               "OTHER"};
  EXPECT_EQ(std::vector<std::string_view>(RentalPropertyTypes.begin(), RentalPropertyTypes.end()),
            types);
  // The printed codes run from 1 to 8 while the list counts from 0, so code 4 must give types[3],
  // "COMMERCIAL".
  for (size_t code = 1; code <= types.size(); ++code) {
    SCOPED_TRACE(code);
    Convert("STM038", "PropertyDesc", std::to_string(code));
    EXPECT_EQ(Value(), types[code - 1]);
  }
}

}  // namespace
}  // namespace mefgen
