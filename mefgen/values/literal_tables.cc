// The literal-code tables and the rental-property types (see
// literal_tables.h). Entries are compared with values already raised to
// upper case, so every entry is upper-case.
#include "mefgen/values/literal_tables.h"

#include "mefgen/common/text_rules.h"

namespace mefgen {

namespace {

// Entry 0 must be raised with each code added: ChooseCodeElement stops at that count, so a code
// past it is never matched and its value goes under OtherIncomeCodeTxt.
constexpr std::string_view kOtherIncome[] = {
    "16",
    "MSA",                        //  1
    "LTC",                        //  2
    "MED MSA",                    //  3
    "HSA",                        //  4
    "FORM 8814",                  //  5
    "GAMBLING WINNINGS",          //  6
    "FORM 2555",                  //  7
    "FORM 2555-EZ",               //  8
    "LOSS ON EXCESS DEFER DIST",  //  9
    "INDIAN GAMING PROCEEDS",     // 10
    "INDIAN TRIBAL DISTRIB",      // 11
    "NATIVE AMERICAN DISTRIB",    // 12
    "NOL",                        // 13
    "NOTICE 2014-7",              // 14
    "AIRLINE PAYMENT",            // 15
    "ABLE",                       // 16
};

// Codes match only as a whole, punctuation included: 403(b) is raised to 403(B) and found, while
// 403B goes under the text element.
constexpr std::string_view kOtherAdjustments[] = {
    "10",
    "RFST",           //  1
    "SUB-PAY TRA",    //  2
    "UDC",            //  3
    "403(B)",         //  4
    "501(C)(18)(D)",  //  5
    "PPR",            //  6
    "WBF",            //  7
    "MSA",            //  8
    "JURY PAY",       //  9
    "USOC",           // 10
};

// CodeOtherTax drops the first three characters of a value starting with 8A or 8B before the
// lookup, so "8a UT" is found as UT. A code that itself began with 8A or 8B could never match.
constexpr std::string_view kOtherTax[] = {
    "35",
    "FROM FORM 8959",  //  1
    "FROM FORM 8960",  //  2
    "EPP",             //  3
    "S72P",            //  4
    "UT",              //  5
    "453A(C)",         //  6
    "ADT",             //  7
    "SEC 72(M)(5)",    //  8
    "453(L)3",         //  9
    "NQDC",            // 10
    "ISC",             // 11
    "HDHP",            // 12
    "FITPP",           // 13
    "LIHCR",           // 14
    "ICR",             // 15
    "FMSR",            // 16
    "FROM FORM 8697",  // 17
    "IECR",            // 18
    "ECCFR",           // 19
    "NMCR",            // 20
    "HSA",             // 21
    "AMVCR",           // 22
    "ARPCR",           // 23
    "FROM FORM 8866",  // 24
    "MSA",             // 25
    "MED MSA",         // 26
    "457A",            // 27
    "HCTC",            // 28
    "8834R",           // 29
    "8936R",           // 30
    "1260(B)",         // 31
    "1291INT",         // 32
    "1294DT",          // 33
    "1294INT",         // 34
    "FROM FORM 8978",  // 35
};

// Order matters here: code 7 reads index 6, SELF-RENTAL. OTHER must stay eighth, since
// special_fields.cc keeps the property's own description only for type 8.
constexpr std::string_view kRentalPropertyTypes[] = {
    "SINGLE FAMILY RESIDENCE",     // 1
    "MULTI-FAMILY RESIDENCE",      // 2
    "VACATION/SHORT-TERM RENTAL",  // 3
    "COMMERCIAL",                  // 4
    "LAND",                        // 5
    "ROYALTIES",                   // 6
    "SELF-RENTAL",                 // 7
    "OTHER",                       // 8
};

}  // namespace

// The spans view the arrays above without copying them, and their size includes entry 0: 17 for
// the 16 codes here.
const LiteralTable OtherIncomeLiterals = kOtherIncome;
const LiteralTable OtherAdjustmentsLiterals = kOtherAdjustments;
const LiteralTable OtherTaxLiterals = kOtherTax;
const std::span<const std::string_view> RentalPropertyTypes = kRentalPropertyTypes;

// An empty table counts 0, so the lookup loop never runs and the text element is kept.
long LiteralCount(LiteralTable table) {
  if (table.empty()) return 0;
  return RoundIndex(ReadNumber(table[0]));
}

}  // namespace mefgen
