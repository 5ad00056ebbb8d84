// The California supporting statements, indexed by statement number: the header
// text that heads a statement's pages in the print data, and either the schema
// name of the statement's group, a line of column headings or an empty text.
#include "recordpages/cal/calpages.h"

// Header text: statement id, a blank, the ordering key, the joining flag and the
// title, as in the federal table. Statement 1 has only its title, statement 32 no
// joining flag, and the column headings of statement 32 end in four blanks; the
// print data holds them that way. Statements 84 to 255 are unused.
// clang-format off
extern "C" const STMHeaderEntry CALSTMHeader[256] = {
    {nullptr,                                                                      nullptr},  // 000
    {"FORM 540 PAGE 1 DISASTER EXPLANATION",                                       ""},
    {"STM002 0.9999**FORM 540 PAGE 1 DEPENDENTS",                                  "NAME                     RELATIONSHIP"},
    {nullptr,                                                                      nullptr},  // 003
    {"STM004 1.0131**FORM 540 PAGE 2 ADDITIONAL TAX",                              "OtherAdditionalTaxesSchedule"},
    {"STM005 0.9999**FORM 540 PAGE 2 WITHHOLDING FROM OTHER THAN W2 W2G OR 1099R", "LITERAL"},
    {nullptr,                                                                      nullptr},  // 006
    {nullptr,                                                                      nullptr},  // 007
    {nullptr,                                                                      nullptr},  // 008
    {nullptr,                                                                      nullptr},  // 009
    {nullptr,                                                                      nullptr},  // 010
    {nullptr,                                                                      nullptr},  // 011
    {nullptr,                                                                      nullptr},  // 012
    {nullptr,                                                                      nullptr},  // 013
    {nullptr,                                                                      nullptr},  // 014
    {nullptr,                                                                      nullptr},  // 015
    {nullptr,                                                                      nullptr},  // 016
    {nullptr,                                                                      nullptr},  // 017
    {nullptr,                                                                      nullptr},  // 018
    {nullptr,                                                                      nullptr},  // 019
    {nullptr,                                                                      nullptr},  // 020
    {nullptr,                                                                      nullptr},  // 021
    {nullptr,                                                                      nullptr},  // 022
    {nullptr,                                                                      nullptr},  // 023
    {"STM024 0.9999**SCHEDULE CA PT I LINE 21F OTHER DESCRIBE",                    "DESCRIPTION         SUBTRCTIONS ADDITIONS"},
    {"STM025 0.9999**SCHEDULE CA PT II LINE 6 OTHER TAXES",                        "DESCRIPTION     AMOUNT"},
    {"STM026 0.9999**SCHEDULE CA PT II LINE 21 OTHER EXPENSES",                    "DESCRIPTION     AMOUNT"},
    {"STM027 0.9999**SCHEDULE CA PT II LINE 27 OTHER ADJUSTMENTS",                 "DESCRIPTION     AMOUNT"},
    {nullptr,                                                                      nullptr},  // 028
    {nullptr,                                                                      nullptr},  // 029
    {nullptr,                                                                      nullptr},  // 030
    {nullptr,                                                                      nullptr},  // 031
    {"STM032 0.9999SCHEDULE D CAPITAL GAIN OR LOSS ADJ LINE 1",                    "COLUMN A                 COLUMN B    COLUMN C    COLUMN D    COLUMN E    "},
    {"STM033 0.9999**SCHEDULE D1 PART I LINE 1",                                   "PropertySaleOrExchange"},
    {"STM034 0.9999**SCHEDULE D1 PART II LINE 10",                                 "OrdinaryGainLoss"},
    {"STM035 0.9999**SCHEDULE D1 PART III",                                        "PropertyDispositionGain"},
    {nullptr,                                                                      nullptr},  // 036
    {nullptr,                                                                      nullptr},  // 037
    {nullptr,                                                                      nullptr},  // 038
    {nullptr,                                                                      nullptr},  // 039
    {nullptr,                                                                      nullptr},  // 040
    {nullptr,                                                                      nullptr},  // 041
    {nullptr,                                                                      nullptr},  // 042
    {nullptr,                                                                      nullptr},  // 043
    {nullptr,                                                                      nullptr},  // 044
    {nullptr,                                                                      nullptr},  // 045
    {nullptr,                                                                      nullptr},  // 046
    {nullptr,                                                                      nullptr},  // 047
    {nullptr,                                                                      nullptr},  // 048
    {nullptr,                                                                      nullptr},  // 049
    {nullptr,                                                                      nullptr},  // 050
    {nullptr,                                                                      nullptr},  // 051
    {nullptr,                                                                      nullptr},  // 052
    {nullptr,                                                                      nullptr},  // 053
    {"STM054 0.9999**SCHEDULE S PART I DOUBLE TAXED INCOME",                       "Item"},
    {nullptr,                                                                      nullptr},  // 055
    {nullptr,                                                                      nullptr},  // 056
    {"STM057 0.9999**FORM 3506 PART I UNEARNED INCOME AND OTHER FUNDS RECEIVED",   "UnearnedIncomeAndOtherFunds"},
    {"STM058 0.9999**FORM 3506 PART II CARE PROVIDER",                             "Provider"},
    {"STM059 0.9999**FORM 3506 PART III QUALIFYING PERSONS",                       "QualifyingPersonInformation"},
    {nullptr,                                                                      nullptr},  // 060
    {nullptr,                                                                      nullptr},  // 061
    {"STM062 1.0128**FORM 3523 LINE 17A SCHEDULE OF REDUCED DEDUCTIONS",           "CreditReductionSchedule"},
    {"STM063 1.0128**FORM 3523 LINE 39A SCHEDULE OF REDUCED DEDUCTIONS",           "CreditReductionSchedule"},
    {nullptr,                                                                      nullptr},  // 064
    {nullptr,                                                                      nullptr},  // 065
    {"STM066 0.9999**FORM 3532 DATE PERIOD WORKSHEET",                             "LivedWithPeriod"},
    {nullptr,                                                                      nullptr},  // 067
    {"STM068 1.0132**FORM 3548 LINE 5 SCHEDULE OF PASS-THRU ENTITIES",             "PassThruEntitiesAndIDsSchedule"},
    {"STM069 0.9999*1FORM 3596 LINE 6",                                            "EligibilityDocumentName"},
    {"STM070 0.9999**FORM 3801 CALIFORNIA PASSIVE ACTIVITY WORKSHEET",             "PassiveActivities"},
    {"STM071 0.9999**FORM 3803 ON TAXABLE LITERAL AND AMOUNT",                     "InterestDetail"},
    {nullptr,                                                                      nullptr},  // 072
    {nullptr,                                                                      nullptr},  // 073
    {"STM074 0.9999**FORM 3805E EXPLANATION OF DISPOSITION",                       ""},
    {nullptr,                                                                      nullptr},  // 075
    {"STM076 0.9999**FORM 3885A PART III DEPRECIATION",                            "DepreciationTable"},
    {"STM077 0.9999**FORM 3885A PART IV AMORTIZATION",                             "AmortizationTable"},
    {"STM078 0.9999*1FORM 5805 WAIVER EXPLANATION",                                ""},
    {"STM079 0.9999*1FORM 5805F WAIVER EXPLANATION",                               ""},
    {nullptr,                                                                      nullptr},  // 080
    {nullptr,                                                                      nullptr},  // 081
    {"STM082 0.9999*1SCHEDULE X LINE 8A EXPLANATION",                              ""},
    {"STM083 0.9999*1SCHEDULE X LINE 2  EXPLANATION",                              ""},
};
// clang-format on
