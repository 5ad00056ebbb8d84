// The California statement-header table: every used entry byte for byte, and
// nothing else in the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "recordpages/cal/calpages.h"

namespace {

// Pins the California statement-header table from two sides, with the expected entries listed once
// and used by both main tests. One test walks the list and compares both texts of each listed
// entry. The other collects the same numbers into a set and requires null pointers everywhere else
// from 0 to 255, so adding a header to the table means adding it here and raising the expected
// count. A last test restates the oddly shaped texts on their own.
struct Case {
  int n;
  const char* header;
  const char* group;
};

// clang-format off
const Case kEntries[] = {
    {1, "FORM 540 PAGE 1 DISASTER EXPLANATION",
     ""},
    {2, "STM002 0.9999**FORM 540 PAGE 1 DEPENDENTS",
     "NAME                     RELATIONSHIP"},
    {4, "STM004 1.0131**FORM 540 PAGE 2 ADDITIONAL TAX",
     "OtherAdditionalTaxesSchedule"},
    {5, "STM005 0.9999**FORM 540 PAGE 2 WITHHOLDING FROM OTHER THAN W2 W2G OR 1099R",
     "LITERAL"},
    {24, "STM024 0.9999**SCHEDULE CA PT I LINE 21F OTHER DESCRIBE",
     "DESCRIPTION         SUBTRCTIONS ADDITIONS"},
    {25, "STM025 0.9999**SCHEDULE CA PT II LINE 6 OTHER TAXES",
     "DESCRIPTION     AMOUNT"},
    {26, "STM026 0.9999**SCHEDULE CA PT II LINE 21 OTHER EXPENSES",
     "DESCRIPTION     AMOUNT"},
    {27, "STM027 0.9999**SCHEDULE CA PT II LINE 27 OTHER ADJUSTMENTS",
     "DESCRIPTION     AMOUNT"},
    {32, "STM032 0.9999SCHEDULE D CAPITAL GAIN OR LOSS ADJ LINE 1",
     "COLUMN A                 COLUMN B    COLUMN C    COLUMN D    COLUMN E    "},
    {33, "STM033 0.9999**SCHEDULE D1 PART I LINE 1",
     "PropertySaleOrExchange"},
    {34, "STM034 0.9999**SCHEDULE D1 PART II LINE 10",
     "OrdinaryGainLoss"},
    {35, "STM035 0.9999**SCHEDULE D1 PART III",
     "PropertyDispositionGain"},
    {54, "STM054 0.9999**SCHEDULE S PART I DOUBLE TAXED INCOME",
     "Item"},
    {57, "STM057 0.9999**FORM 3506 PART I UNEARNED INCOME AND OTHER FUNDS RECEIVED",
     "UnearnedIncomeAndOtherFunds"},
    {58, "STM058 0.9999**FORM 3506 PART II CARE PROVIDER",
     "Provider"},
    {59, "STM059 0.9999**FORM 3506 PART III QUALIFYING PERSONS",
     "QualifyingPersonInformation"},
    {62, "STM062 1.0128**FORM 3523 LINE 17A SCHEDULE OF REDUCED DEDUCTIONS",
     "CreditReductionSchedule"},
    {63, "STM063 1.0128**FORM 3523 LINE 39A SCHEDULE OF REDUCED DEDUCTIONS",
     "CreditReductionSchedule"},
    {66, "STM066 0.9999**FORM 3532 DATE PERIOD WORKSHEET",
     "LivedWithPeriod"},
    {68, "STM068 1.0132**FORM 3548 LINE 5 SCHEDULE OF PASS-THRU ENTITIES",
     "PassThruEntitiesAndIDsSchedule"},
    {69, "STM069 0.9999*1FORM 3596 LINE 6",
     "EligibilityDocumentName"},
    {70, "STM070 0.9999**FORM 3801 CALIFORNIA PASSIVE ACTIVITY WORKSHEET",
     "PassiveActivities"},
    {71, "STM071 0.9999**FORM 3803 ON TAXABLE LITERAL AND AMOUNT",
     "InterestDetail"},
    {74, "STM074 0.9999**FORM 3805E EXPLANATION OF DISPOSITION",
     ""},
    {76, "STM076 0.9999**FORM 3885A PART III DEPRECIATION",
     "DepreciationTable"},
    {77, "STM077 0.9999**FORM 3885A PART IV AMORTIZATION",
     "AmortizationTable"},
    {78, "STM078 0.9999*1FORM 5805 WAIVER EXPLANATION",
     ""},
    {79, "STM079 0.9999*1FORM 5805F WAIVER EXPLANATION",
     ""},
    {82, "STM082 0.9999*1SCHEDULE X LINE 8A EXPLANATION",
     ""},
    {83, "STM083 0.9999*1SCHEDULE X LINE 2  EXPLANATION",
     ""},
};
// clang-format on

TEST(CalStmHeader, EveryUsedEntry) {
  for (const Case& c : kEntries) {
    // The assertions leave the test at the first null pointer, because building a std::string from
    // null below is undefined. Entries after that one then go unchecked in the run.
    ASSERT_NE(CALSTMHeader[c.n].pszHeader, nullptr) << c.n;
    ASSERT_NE(CALSTMHeader[c.n].pszGroup, nullptr) << "an empty text is not null: " << c.n;
    // Wrapping the table's text in std::string makes this compare characters; two plain char
    // pointers would be compared by address.
    EXPECT_EQ(std::string(CALSTMHeader[c.n].pszHeader), c.header) << c.n;
    EXPECT_EQ(std::string(CALSTMHeader[c.n].pszGroup), c.group) << c.n;
  }
}

TEST(CalStmHeader, OtherEntriesAreNull) {
  std::set<int> used;
  for (const Case& c : kEntries) used.insert(c.n);
  // A number listed twice in kEntries collapses in the set, so the count would fall below 30 and
  // expose it.
  EXPECT_EQ(used.size(), 30u);
  EXPECT_EQ(*used.rbegin(), 83);
  // Reads indexes 0 to 255, so the table must hold at least 256 entries.
  for (int n = 0; n < 256; ++n) {
    if (used.count(n)) continue;
    EXPECT_EQ(CALSTMHeader[n].pszHeader, nullptr) << n;
    EXPECT_EQ(CALSTMHeader[n].pszGroup, nullptr) << n;
  }
}

// The texts that depart from the usual layout, spelled out where a table of
// strings hides them.
TEST(CalStmHeader, IrregularEntries) {
  // EXPECT_STREQ treats null and an empty string as different, so this fails if the group becomes
  // null.
  EXPECT_STREQ(CALSTMHeader[1].pszGroup, "");
  const std::string headings = CALSTMHeader[32].pszGroup;
  // The heading row must keep the four blanks after its last letter. A text shorter than five
  // characters would wrap the unsigned start position, and substr would throw.
  EXPECT_EQ(headings.substr(headings.size() - 5), "E    ");
  // "STM032 " takes seven characters and "0.9999" six, so index 13 is where other numbered headers
  // carry "**" or "*1". Here the title starts there at once.
  EXPECT_EQ(std::string(CALSTMHeader[32].pszHeader).substr(13, 2), "SC") << "no joining flag";
}

}  // namespace
