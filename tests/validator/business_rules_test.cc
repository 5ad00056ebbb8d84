// The project's business rules (validator/rules), one case per rule: its id,
// severity and text, a change to a sound return that still passes it and one
// that breaks it, and the element the failure is reported at. The returns are
// checked against a schema that accepts any content, so that only the rules
// decide.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/validator/validator_runner.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;
using Changes = std::vector<std::pair<std::string, std::string>>;  // slot, value

// A value that removes its slot's line from the return.
const char kAbsent[] = "(absent)";

// A 2020 return whose amounts add up and that breaks no rule. "{Name}" is a
// slot whose value comes from kSound or a case's changes.
// clang-format off
const char* const kTemplate[] = {
    R"(<?xml version="1.0" encoding="utf-8"?>)",
    R"(<Return xmlns="http://www.irs.gov/efile" returnVersion="2020v5.2">)",
    R"(<ReturnHeader binaryAttachmentCnt="0">)",
    "<TaxYr>{TaxYr}</TaxYr>",
    "<TaxPeriodBeginDt>{TaxPeriodBeginDt}</TaxPeriodBeginDt>",
    "<TaxPeriodEndDt>{TaxPeriodEndDt}</TaxPeriodEndDt>",
    "<Filer>",
    "<PrimarySSN>{PrimarySSN}</PrimarySSN>",
    "<SpouseSSN>{SpouseSSN}</SpouseSSN>",
    "</Filer>",
    "</ReturnHeader>",
    R"(<ReturnData documentCnt="1">)",
    R"(<IRS1040 documentId="1">)",
    "<IndividualReturnFilingStatusCd>{FilingStatus}</IndividualReturnFilingStatusCd>",
    "<QualifyingHOHNm>{QualifyingHOHNm}</QualifyingHOHNm>",
    "<DependentDetail>{Dependent1}</DependentDetail>",
    "<DependentDetail>{Dependent2}</DependentDetail>",
    "<WagesSalariesAndTipsAmt>{Line1}</WagesSalariesAndTipsAmt>",
    "<TaxableInterestAmt>{Line2b}</TaxableInterestAmt>",
    "<OrdinaryDividendsAmt>{Line3b}</OrdinaryDividendsAmt>",
    "<TotalAdditionalIncomeAmt>{Line8}</TotalAdditionalIncomeAmt>",
    "<TotalIncomeAmt>{Line9}</TotalIncomeAmt>",
    "<TotalAdjustmentsAmt>{Line10c}</TotalAdjustmentsAmt>",
    "<AdjustedGrossIncomeAmt>{Line11}</AdjustedGrossIncomeAmt>",
    "<TotalDeductionsAmt>{Line14}</TotalDeductionsAmt>",
    "<TaxableIncomeAmt>{Line15}</TaxableIncomeAmt>",
    "<TaxLessCreditsAmt>{Line22}</TaxLessCreditsAmt>",
    "<TotalOtherTaxesAmt>{Line23}</TotalOtherTaxesAmt>",
    "<TotalTaxAmt>{Line24}</TotalTaxAmt>",
    "<FormW2WithheldTaxAmt>{Line25a}</FormW2WithheldTaxAmt>",
    "<Form1099WithheldTaxAmt>{Line25b}</Form1099WithheldTaxAmt>",
    "<WithholdingTaxAmt>{Line25d}</WithholdingTaxAmt>",
    "<EstimatedTaxPaymentsAmt>{Line26}</EstimatedTaxPaymentsAmt>",
    "<TotalPaymentsAmt>{Line33}</TotalPaymentsAmt>",
    "<OverpaidAmt>{Line34}</OverpaidAmt>",
    "<RefundAmt>{Line35a}</RefundAmt>",
    "<RoutingTransitNum>{RoutingTransitNum}</RoutingTransitNum>",
    "<BankAccountTypeCd>{BankAccountTypeCd}</BankAccountTypeCd>",
    "<DepositorAccountNum>{DepositorAccountNum}</DepositorAccountNum>",
    "<BankAccountNum>{BankAccountNum}</BankAccountNum>",
    "<OwedAmt>{Line37}</OwedAmt>",
    "</IRS1040>",
    "</ReturnData>",
    "</Return>",
};

// Holds the values that fill the template's slots. MakeReturn lays a case's changes over them and
// records the line each slot lands on; BusinessRules runs the validator on a passing and a failing
// return and compares the whole report; the last test checks the table against the rule files. The
// amounts depend on each other, so changing one usually means changing others: 52000 + 120 + 300 +
// 1250 = 53670, less 670 is 53000, less 24800 is 28200. Tax is 3000 + 200 = 3200, payments are
// 4000 + 100 + 500 = 4600, and 1400 is overpaid.
const std::map<std::string, std::string> kSound = {
    {"TaxYr", "2020"},              {"TaxPeriodBeginDt", "2020-01-01"},
    {"TaxPeriodEndDt", "2020-12-31"},
    {"PrimarySSN", "400011234"},    {"SpouseSSN", "400011235"},
    {"FilingStatus", "2"},          {"QualifyingHOHNm", kAbsent},
    {"Dependent1", "<DependentSSN>400011236</DependentSSN>"},
    {"Dependent2", "<DependentSSN>400011237</DependentSSN>"},
    {"Line1", "52000"},  {"Line2b", "120"},  {"Line3b", "300"},   {"Line8", "1250"},
    {"Line9", "53670"},  {"Line10c", "670"}, {"Line11", "53000"}, {"Line14", "24800"},
    {"Line15", "28200"}, {"Line22", "3000"}, {"Line23", "200"},   {"Line24", "3200"},
    {"Line25a", "4000"}, {"Line25b", "100"}, {"Line25d", "4100"}, {"Line26", "500"},
    {"Line33", "4600"},  {"Line34", "1400"}, {"Line35a", "1400"}, {"Line37", kAbsent},
    {"RoutingTransitNum", "011000015"},     {"BankAccountTypeCd", "1"},
    {"DepositorAccountNum", "12345678"},   {"BankAccountNum", kAbsent},
};
// clang-format on

// Line 24 above line 33: nothing overpaid, 600 owed.
const Changes kOwes = {{"Line22", "5000"},
                       {"Line24", "5200"},
                       {"Line34", kAbsent},
                       {"Line35a", kAbsent},
                       {"Line37", "600"}};

// Appends without removing duplicates; MakeReturn applies changes in order, so the later one wins.
// With kOwes and {"Line37", kAbsent}, the 600 set first is overridden and the line disappears.
Changes With(Changes changes, const Changes& more) {
  changes.insert(changes.end(), more.begin(), more.end());
  return changes;
}

// Pairs the text with its line numbers, so a case can name the place of a failure by slot and
// stays right when other lines are removed.
struct Fixture {
  std::string content;
  std::map<std::string, int> line_of;  // slot, or element of a line without one -> its line
};

Fixture MakeReturn(const Changes& changes) {
  std::map<std::string, std::string> values = kSound;
  // Slot names must match the template's exactly, because a name that occurs nowhere in it changes
  // nothing.
  for (const auto& [slot, value] : changes) values[slot] = value;
  Fixture fixture;
  // Counts the lines written so far, so the line being built has the number line + 1.
  int line = 0;
  for (std::string text : kTemplate) {
    size_t open = text.find('{');
    // Picks the opening tags of lines without a slot and leaves out end tags and the XML
    // declaration. These elements are where a failure is reported when it belongs to a container
    // or to a line that is absent.
    if (open == std::string::npos && text.size() > 1 && text[1] != '/' && text[1] != '?') {
      // The name ends at the first space or bracket: "<IRS1040 documentId=..." gives "IRS1040" and
      // "<Filer>" gives "Filer".
      const std::string element = text.substr(1, text.find_first_of(" >") - 1);
      fixture.line_of.emplace(element, line + 1);
    }
    if (open != std::string::npos) {
      size_t close = text.find('}', open);
      const std::string slot = text.substr(open + 1, close - open - 1);
      // at() throws when the template has a slot that kSound doesn't list, so each new slot needs
      // a value there, even if it is kAbsent.
      const std::string& value = values.at(slot);
      if (value == kAbsent) continue;
      // Replaces the braces along with the name. A value may itself be markup, as the dependents'
      // DependentSSN elements are.
      text.replace(open, close - open + 1, value);
      fixture.line_of[slot] = line + 1;
    }
    fixture.content += text + "\r\n";
    ++line;
  }
  return fixture;
}

// A rejection counts as an error and makes the validator exit with 1; an alert is only listed and
// the exit status stays 0.
enum class Severity { kReject, kAlert };

struct RuleCase {
  // Used as the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Several cases may share an ID, as MV-R003 and MV-R008 do, where one rule can be broken in
  // different ways.
  const char* id;
  Severity severity;
  // Compared with the report word for word, so rewording a rule means changing it here too.
  const char* text;
  Changes passing;  // still passes the rule
  Changes failing;  // breaks it
  const char* at;   // the slot on whose line the failure is reported
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

// Runs the validator with the project's own rules but a permissive schema, so a schema error can't
// hide or add to what a rule reports.
class BusinessRules : public ::testing::TestWithParam<RuleCase> {
 protected:
  ValidatorRun Check(const std::string& content) {
    // Both returns of a case use this one path; the second overwrites the first after its run has
    // finished.
    fs::path file = folder_.path / "R0001.XML";
    WriteFile(file, content);
    return RunValidator(BareValidator(), {file.string()},
                        RunOptions{.schemas = TestSchemas() / "open", .rules = ProjectRules()});
  }
  TempFolder folder_;
};

TEST_P(BusinessRules, PassAndFailTheirFixtures) {
  const RuleCase& c = GetParam();
  SCOPED_TRACE(std::string(c.id) + " " + c.text);
  const std::string folder_note = "Schema folder: " + (TestSchemas() / "open").string();
  ValidatorRun pass = Check(MakeReturn(c.passing).content);
  EXPECT_EQ(pass.lines, (Lines{"Completed with 0 errors", folder_note})) << "passing fixture";
  EXPECT_EQ(pass.errors, "");

  Fixture failing = MakeReturn(c.failing);
  ValidatorRun fail = Check(failing.content);
  const std::string finding =
      "Line " + std::to_string(failing.line_of.at(c.at)) + ": " + c.id + ": " + c.text;
  if (c.severity == Severity::kReject) {
    // A rejection is listed first and the count closes the report; with an alert the count comes
    // first and the finding last.
    EXPECT_EQ(fail.lines, (Lines{finding, folder_note, "Completed with 1 errors"}));
    EXPECT_EQ(fail.exit_status, 1);
  } else {
    // An alert informs and never counts: the report still passes.
    EXPECT_EQ(fail.lines, (Lines{"Completed with 0 errors", folder_note, finding}));
    EXPECT_EQ(fail.exit_status, 0);
  }
  EXPECT_EQ(fail.errors, "");
}

// Short names for the table below, where the enum would otherwise have to be spelled out in each
// row.
constexpr Severity kReject = Severity::kReject;
constexpr Severity kAlert = Severity::kAlert;

// clang-format off
const RuleCase kRuleCases[] = {
    {"TaxPeriodIsTheCalendarYear", "MV-R001", kReject,
     "The tax period must be 1 January to 31 December of TaxYr.",
     {{"TaxYr", "2021"}, {"TaxPeriodBeginDt", "2021-01-01"}, {"TaxPeriodEndDt", "2021-12-31"}},
     {{"TaxPeriodEndDt", "2020-11-30"}}, "ReturnHeader"},
    {"TaxPeriodBeginsBeforeItEnds", "MV-R002", kReject,
     "The tax period must begin before it ends.",
     {{"TaxYr", kAbsent}, {"TaxPeriodBeginDt", "2020-06-30"}, {"TaxPeriodEndDt", "2020-07-01"}},
     {{"TaxYr", kAbsent}, {"TaxPeriodBeginDt", "2020-12-31"}, {"TaxPeriodEndDt", "2020-01-01"}},
     "ReturnHeader"},
    {"SsnHasNineDigits", "MV-R003", kReject,
     "An SSN must have 9 digits and must not be all zeros.",
     {{"SpouseSSN", "000000001"}}, {{"SpouseSSN", "40001123"}}, "SpouseSSN"},
    {"SsnIsNotAllZeros", "MV-R003", kReject,
     "An SSN must have 9 digits and must not be all zeros.",
     {}, {{"Dependent2", "<DependentSSN>000000000</DependentSSN>"}}, "Dependent2"},
    {"DependentsHaveTheirOwnSsn", "MV-R004", kReject,
     "Each dependent must have an SSN of their own.",
     {}, {{"Dependent2", "<DependentSSN>400011236</DependentSSN>"}}, "Dependent2"},
    {"DependentIsNotAFiler", "MV-R005", kReject,
     "A dependent's SSN must not be a filer's SSN.",
     {}, {{"Dependent1", "<DependentSSN>400011235</DependentSSN>"}}, "Dependent1"},
    {"RoutingNumberPrefix", "MV-R006", kReject,
     "A routing number needs 9 digits, starting 01-12 or 21-32.",
     {{"RoutingTransitNum", "322271627"}}, {{"RoutingTransitNum", "131000018"}},
     "RoutingTransitNum"},
    {"RoutingCheckDigit", "MV-R007", kReject,
     "A routing number must pass the check digit test.",
     {{"RoutingTransitNum", "121000358"}}, {{"RoutingTransitNum", "011000016"}},
     "RoutingTransitNum"},
    {"AccountNumberWithRoutingNumber", "MV-R008", kReject,
     "An account number must be given with a routing number.",
     {{"RoutingTransitNum", kAbsent}, {"DepositorAccountNum", kAbsent}},
     {{"DepositorAccountNum", kAbsent}}, "RoutingTransitNum"},
    {"AccountNumberOfAWithdrawal", "MV-R008", kReject,
     "An account number must be given with a routing number.",
     {{"DepositorAccountNum", kAbsent}, {"BankAccountNum", "12345678"}},
     {{"DepositorAccountNum", kAbsent}, {"BankAccountNum", " "}}, "RoutingTransitNum"},
    {"AccountTypeWithRoutingNumber", "MV-R009", kReject,
     "An account type must be given with a routing number.",
     {{"RoutingTransitNum", kAbsent}, {"BankAccountTypeCd", kAbsent}},
     {{"BankAccountTypeCd", kAbsent}}, "RoutingTransitNum"},
    {"Line9", "MV-A009", kAlert,
     "Line 9 is not the sum of lines 1, 2b, 3b, 4b, 5b, 6b, 7, 8.",
     {{"Line8", kAbsent}, {"Line9", "52420"}, {"Line11", "51750"}, {"Line15", "26950"}},
     {{"Line8", kAbsent}}, "Line9"},
    {"Line11", "MV-A011", kAlert,
     "Line 11 is not line 9 minus line 10c.",
     {{"Line10c", kAbsent}, {"Line11", "53670"}, {"Line15", "28870"}},
     {{"Line10c", "671"}}, "Line11"},
    {"Line15", "MV-A015", kAlert,
     "Line 15 is not line 11 minus line 14 (or 0 below 0).",
     {{"Line14", "60000"}, {"Line15", "0"}}, {{"Line14", "60000"}, {"Line15", "-7000"}},
     "Line15"},
    {"Line24", "MV-A024", kAlert,
     "Line 24 is not the sum of lines 22 and 23.",
     {{"Line23", kAbsent}, {"Line24", "3000"}, {"Line34", "1600"}, {"Line35a", "1600"}},
     {{"Line23", "201"}}, "Line24"},
    {"Line25d", "MV-A025", kAlert,
     "Line 25d is not the sum of lines 25a, 25b and 25c.",
     {{"Line25b", kAbsent}, {"Line25d", "4000"}, {"Line33", "4500"}, {"Line34", "1300"},
      {"Line35a", "1300"}},
     {{"Line25b", "101"}}, "Line25d"},
    {"Line33", "MV-A033", kAlert,
     "Line 33 is not the sum of lines 25d, 26 and 32.",
     {{"Line26", kAbsent}, {"Line33", "4100"}, {"Line34", "900"}, {"Line35a", "900"}},
     {{"Line26", "501"}}, "Line33"},
    {"Line34", "MV-A034", kAlert,
     "Line 34 is not line 33 minus line 24.",
     kOwes, {{"Line34", "1401"}}, "IRS1040"},
    {"Line35a", "MV-A035", kAlert,
     "Line 35a, the refund, is more than line 34.",
     {{"Line35a", "1000"}}, {{"Line35a", "1401"}}, "Line35a"},
    {"Line37", "MV-A037", kAlert,
     "Line 37 is not line 24 minus line 33.",
     kOwes, With(kOwes, {{"Line37", kAbsent}}), "IRS1040"},
    {"HeadOfHouseholdNamesAQualifyingPerson", "MV-A004", kAlert,
     "Head of household names no qualifying person or dependent.",
     {{"FilingStatus", "4"}, {"Dependent1", kAbsent}, {"Dependent2", kAbsent},
      {"QualifyingHOHNm", "JANE SAMPLE"}},
     {{"FilingStatus", "4"}, {"Dependent1", kAbsent}, {"Dependent2", kAbsent}}, "IRS1040"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, BusinessRules, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           // googletest appends this to the suite's name, so a single case can be
                           // selected by a filter.
                           return info.param.name;
                         });

// Every rule of the project's rule files has a case above.
TEST(BusinessRuleTable, CoversEveryRule) {
  // A set, because a rule may be found in any order and only its presence matters.
  std::set<std::string> in_files;
  for (const auto& entry : fs::recursive_directory_iterator(ProjectRules())) {
    // Other files in the rules folder are passed over; only Schematron files hold rules.
    if (entry.path().extension() != ".sch") continue;
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while parsing.
    xmlDoc* doc = xmlReadFile(entry.path().c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << entry.path();
    // An explicit stack walks the whole tree without recursion, so rules are found at any depth.
    // The visiting order plays no part.
    std::vector<xmlNode*> pending = {xmlDocGetRootElement(doc)};
    while (!pending.empty()) {
      xmlNode* node = pending.back();
      pending.pop_back();
      for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        // Text and comment nodes are left out; only elements can be rules or contain them.
        if (child->type == XML_ELEMENT_NODE) pending.push_back(child);
      }
      // In Schematron an assert fires when its test is false and a report when it is true; either
      // can carry a rule. Only the local name is compared, so the namespace prefix makes no
      // difference.
      if (xmlStrEqual(node->name, BAD_CAST "assert") ||
          xmlStrEqual(node->name, BAD_CAST "report")) {
        xmlChar* id = xmlGetNoNsProp(node, BAD_CAST "id");
        // The set stores its own std::string copy, so the buffer that libxml2 allocated can be
        // freed right after.
        in_files.insert(reinterpret_cast<const char*>(id));
        xmlFree(id);
      }
    }
    xmlFreeDoc(doc);
  }
  std::set<std::string> in_table;
  for (const RuleCase& c : kRuleCases) in_table.insert(c.id);
  // Works both ways: a rule without a case fails, and so does a case whose rule has been removed
  // or renamed.
  EXPECT_EQ(in_files, in_table);
  // Nine rejections, MV-R001 to MV-R009, and ten alerts. The 21 rows give 19 IDs because two of
  // them occur twice. Adding or removing a rule means changing this number as well as the table.
  EXPECT_EQ(in_files.size(), 19u);
}

}  // namespace
}  // namespace mefvalidate::testing
