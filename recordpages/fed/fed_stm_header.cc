// The federal supporting statements, indexed by statement number: the header text
// that heads a statement's pages in the print data, and the schema name of the
// statement's document or group in the e-file.
#include "recordpages/fed/fedpages.h"

// Header text: statement id, a blank, the ordering key (numbering digit, a point,
// four digits), the joining flag ("*1" joins a statement's data lines into one
// element per entry) and the title. Statements with numbering digit 0 are written
// inside their form and have no document number of their own.
//
// Statements 241 and 242 carry a blank in place of the point of their key, and the
// titles of 129 to 131 end in a blank; the print data holds them that way.
// Statements 251 to 255 are unused.
// clang-format off
extern "C" const STMHeaderEntry STMHeader[256] = {
    {nullptr,                            nullptr},  // 000
    {"STM001 1.1883*1FORM 1040 PAGE 1",   "OverseasExtensionStatement"},
    {"STM002 0.9999**FORM 1040 PAGE 1",   "DependentDetail"},
    {nullptr,                            nullptr},  // 003
    {nullptr,                            nullptr},  // 004
    {"STM005 0.9999**FORM 1040 LINE 1",   "WagesNotShownGrp"},
    {"STM006 1.1889**FORM 1040 LINE 2A",  "TaxExemptInterestStmt"},
    {"STM007 0.9999**SCHEDULE 1 LN 18B",  "AlimonyPaidRecipientGrp"},
    {"STM008 1.1891**FORM 1040 LINE 6B",  "LumpSumElectionStatement"},
    {nullptr,                            nullptr},  // 009
    {nullptr,                            nullptr},  // 010
    {"STM011 1.1895**FORM 1040 LN 25C",   "OtherWithholdingStatement"},
    {nullptr,                            nullptr},  // 012
    {"STM013 1.1897*1FORM 1040 SCHD 5",   "PaidJointTYEstTaxExplnStmt"},
    {nullptr,                            nullptr},  // 014
    {nullptr,                            nullptr},  // 015
    {"STM016 1.1926**SCHEDULE 1 LN 1",    "StateLocalTaxRefundStmt"},
    {nullptr,                            nullptr},  // 017
    {nullptr,                            nullptr},  // 018
    {"STM019 0.9999**SCHEDULE 1 LN 2A",   "AlimonyReceivedGrp"},
    {"STM020 1.1965**SCHEDULE 1 LN 8",    "OtherIncomeStatement"},
    {"STM021 1.1974**SCHEDULE 1 LN 8",    "NetOperatingLossCarryoverStmt"},
    {"STM022 0.9999**SCHEDULE 1 LN 18A",  "AlimonyPaidGrp"},
    {"STM023 1.1994**SCHEDULE 1 LN 22",   "OtherAdjustmentsStatement"},
    {"STM024 1.2003**SCHEDULE 2 LN 8",    "OtherTaxesStatement"},
    {"STM025 1.2013**SCHEDULE 3 LN 6",    "OtherCreditsStatement"},
    {"STM026 1.2023**SCHEDULE 3 LN 12F",  "OtherPaymentsStatement"},
    {nullptr,                            nullptr},  // 027
    {nullptr,                            nullptr},  // 028
    {nullptr,                            nullptr},  // 029
    {"STM030 1.2061*1SCHEDULE A LINE 1",  "MedicalExpensesExplnStmt"},
    {"STM031 1.2071*1SCHEDULE A LINE 6",  "OtherTaxesDeductibleExplnStmt"},
    {"STM032 1.2080*1SCHEDULE A LN 16",   "OtherItemizedDedExplnStmt"},
    {nullptr,                            nullptr},  // 033
    {"STM034 1.2100**SCHEDULE A LINE 8",  "HomeMortgageInterestStmt"},
    {"STM035 1.2109**SCHEDULE A LN 16",   "ItemizedOtherDeductionsStmt"},
    {nullptr,                            nullptr},  // 036
    {nullptr,                            nullptr},  // 037
    {"STM038 0.9999**SCHEDULE E PAGE 1",  "PropertyRealEstAndRoyaltyGroup"},
    {nullptr,                            nullptr},  // 039
    {nullptr,                            nullptr},  // 040
    {"STM041 0.9999**SCHEDULE B PART I",  "InterestIncomeGrp"},
    {nullptr,                            nullptr},  // 042
    {"STM043 0.9999**SCHEDULE B PT II",   "DividendIncomeGrp"},
    {nullptr,                            nullptr},  // 044
    {"STM045 1.2206**SCHEDULE C PART V",  "OtherExpensesStatement"},
    {"STM046 1.2216**SCHEDULE C LINE 6",  "OtherIncomeSchCStmt"},
    {nullptr,                            nullptr},  // 047
    {"STM048 1.2235**SCHEDULE C LN 39",   "CostGoodSoldOtherCostSchedule"},
    {nullptr,                            nullptr},  // 049
    {"STM050 1.2254**SCHEDULE D LINE 1",  "CapitalGainLossSummaryStmt"},
    {"STM051 1.2264**SCHEDULE D LN 18",   "Collectables28PctGainStmt"},
    {"STM052 1.2274**SCHEDULE D LN 19",   "UnrecapturedSect1250GainStmt"},
    {"STM053 1.2283**SCHEDULE E LN 19",   "OtherExpensesSchEStmt"},
    {"STM054 1.2293*1SCHEDULE C LINE F",  "AccountingMethodExplnStmt"},
    {"STM055 1.2303*1SCHEDULE C LINE G",  "MaterialParticipationExplnStmt"},
    {"STM056 1.2312*1SCHEDULE C LN 32B",  "AtRiskActivitiesStmt"},
    {"STM057 1.2322*1SCHEDULE C LN 33",   "InventoryValuationExplnStmt"},
    {"STM058 1.2332*1SCHEDULE C LN 34",   "InventoryChangeExplnStmt"},
    {"STM059 1.2341*1SCHEDULE D LINE 2",  "SmallBusinessStockExplnStmt"},
    {"STM060 1.2351*1SCHEDULE D LN 10",   "WashSaleExplnStmt"},
    {"STM061 1.2361*1SCHEDULE E LINE 2",  "PersonalUseDaysExplnStmt"},
    {"STM062 1.2370*1SCHEDULE E LN 28",   "PassiveActivityExplnStmt"},
    {"STM063 1.2380*1SCHEDULE E LN 28",   "AtRiskExplanationStmt"},
    {"STM064 1.2390*1SCHEDULE F LINE C",  "FarmAccountingMethodExplnStmt"},
    {"STM065 1.2399*1SCHEDULE F LINE E",  "FarmMaterialPartExplnStmt"},
    {"STM066 1.2409*1SCHEDULE F LN 36B",  "FarmAtRiskExplnStmt"},
    {"STM067 0.9999**SCHEDULE E PAGE 2",  "PartnershipSCorpInformationGrp"},
    {nullptr,                            nullptr},  // 068
    {nullptr,                            nullptr},  // 069
    {"STM070 1.2447*1SCHEDULE E PT II",   "NonpassiveLossExplnStmt"},
    {"STM071 1.2457*1SCHEDULE E PT III",  "EstateTrustExplanationStmt"},
    {"STM072 0.9999**FORM 2441 PART I",   "CareProviderGrp"},
    {"STM073 0.9999**FORM 2441 PART II",  "QualifyingPersonGrp"},
    {"STM074 1.2486**SCHEDULE E LN 40",   "FarmRentalIncomeStmt"},
    {nullptr,                            nullptr},  // 075
    {"STM076 1.2505*1SCHEDULE EIC",       "QualifyingChildExplnStmt"},
    {"STM077 0.9999**SCHEDULE EIC",       "QualifyingChildInformation"},
    {nullptr,                            nullptr},  // 078
    {"STM079 1.2534**SCHEDULE F LN 8",    "OtherFarmIncomeStmt"},
    {"STM080 1.2544**SCHEDULE F LN 32",   "FarmOtherExpensesStmt"},
    {"STM081 1.2554**SCHEDULE F LN 4A",   "AgriculturalProgramPaymentsStmt"},
    {"STM082 1.2563*1SCHEDULE H LINE A",  "HouseholdEmployerExplnStmt"},
    {"STM083 1.2573*1SCHEDULE R PT II",   "DisabilityStatementExplnStmt"},
    {"STM084 1.2583**SCHEDULE SE LN 4C",  "ChurchEmployeeIncomeStmt"},
    {nullptr,                            nullptr},  // 085
    {nullptr,                            nullptr},  // 086
    {"STM087 1.2612**SCHEDULE SE LN 2",   "ClergySelfEmplmnIncomeWrksht"},
    {"STM088 1.2621*1SCHEDULE SE LN A",   "ExemptFromSETaxExplnStmt"},
    {"STM089 0.9999**FORM 1099R",         "Form1099RSubstituteGrp"},
    {nullptr,                            nullptr},  // 090
    {nullptr,                            nullptr},  // 091
    {nullptr,                            nullptr},  // 092
    {nullptr,                            nullptr},  // 093
    {"STM094 0.9999**FORM 1116 LINE 1A",  "ForeignIncomeCategoryGrp"},
    {"STM095 0.9999**FORM 1116 PART II",  "ForeignTaxesPaidGrp"},
    {"STM096 1.2699**FORM 1116 LINE 3A",  "DeductionsAllocToExclIncStmt"},
    {nullptr,                            nullptr},  // 097
    {"STM098 1.2718**FORM 1116 LINE 12",  "ForeignTaxReductionStmt"},
    {"STM099 1.2727**FORM 1116 PT III",   "ForeignTaxCarryoverStmt"},
    {"STM100 1.2737*1FORM 1310",          "RefundClaimExplanationStmt"},
    {"STM101 1.2747**FORM 2106 LINE 4",   "OtherBusinessExpensesStmt"},
    {"STM102 1.2756*1FORM 2106 LINE 10",  "EmployeeBusExpExplnStmt"},
    {"STM103 1.2766*1FORM 2120",          "MultipleSupportExplnStmt"},
    {"STM104 1.2776*1FORM 2210 PART II",  "PenaltyWaiverExplnStmt"},
    {"STM105 0.9999**FORM 2210 SCHD AI",  "AnnualizedIncomeInstlmntGrp"},
    {"STM106 1.2795*1FORM 2210F",         "FarmerPenaltyWaiverExplnStmt"},
    {"STM107 0.9999**FORM 2350",          "ForeignResidenceGrp"},
    {"STM108 1.2814*1FORM 2350 LINE 5",   "ExtensionReasonExplnStmt"},
    {"STM109 0.9999**FORM 2441 PART I",   "CareProviderGrp"},
    {"STM110 0.9999**FORM 4137 LINE 1",   "TipIncomeEmployerGrp"},
    {"STM111 1.2843**FORM 2441 LINE 2",   "DependentCareExpensesStmt"},
    {"STM112 1.2853*1FORM 2555 PART II",  "BonaFideResidenceExplnStmt"},
    {nullptr,                            nullptr},  // 113
    {"STM114 0.9999**FORM 2555 PT III",   "PhysicalPresenceTravelGrp"},
    {"STM115 1.2882**FORM 2555 PT IV",    "ForeignEarnedIncomeStmt"},
    {"STM116 1.2892**FORM 2555 PART VI",  "ForeignHousingExpensesStmt"},
    {"STM117 0.9999**FORM 2848 LINE 3",   "AuthorizedMattersGrp"},
    {"STM118 0.9999**FORM 3468 PART II",  "RehabilitatedBuildingGrp"},
    {"STM119 1.2921**FORM 3468 LINE 11",  "EnergyPropertyCreditStmt"},
    {"STM120 1.2930**FORM 3800 PART I",   "CarryforwardGeneralBusinessCr"},
    {"STM121 0.9999**FORM 3800 PT III",   "GenBusCrOrEligSmllBusCrGrp"},
    {"STM122 1.2950**FORM 3903 LINE 1",   "MovingExpenseMilitaryStmt"},
    {"STM123 0.9999**FORM 4136 LINE 1",   "NontaxableUseOfFuelsGrp"},
    {"STM124 1.2969**FORM 4136 LINE 15",  "FuelTaxCreditClaimStmt"},
    {"STM125 0.9999**FORM 4137 LINE 1",   "UnreportedTipsEmployerGrp"},
    {"STM126 0.9999**FORM 4255 PART I",   "RecapturePropertyGrp"},
    {"STM127 0.9999**FORM 4562 PART I",   "Section179PropertyGrp"},
    {"STM128 0.9999**FORM 4562 PT III",   "MACRSDepreciationGrp"},
    {"STM129 0.9999**FORM 4562 P2 V-A ",  "MoreThanHalfBusinessUseProp"},
    {"STM130 0.9999**FORM 4562 P2 V-A ",  "LessThanHalfBusinessUseProp"},
    {"STM131 0.9999**FORM 4562 P2 V-B ",  "VehicleUsage"},
    {"STM132 0.9999**FORM 4562 PART VI",  "AmortizationGrp"},
    {"STM133 1.3056**FORM 4562 LINE 16",  "OtherDepreciationStmt"},
    {"STM134 1.3065**FORM 4562 LINE 21",  "ListedPropertyStmt"},
    {"STM135 1.3075*1FORM 4562 LINE 11",  "Section179LimitExplnStmt"},
    {"STM136 0.9999**FORM 4684 SECT A",   "PersonalCasualtyTheftLossGrp"},
    {"STM137 0.9999**FORM 4684 SECT B",   "BusinessCasualtyTheftLossGrp"},
    {"STM138 1.3104*1FORM 4684 LINE 1",   "FederallyDeclaredDisasterStmt"},
    {"STM139 0.9999**FORM 4797 PART I",   "SaleOfBusinessPropertyGrp"},
    {"STM140 0.9999**FORM 4797 PART II",  "OrdinaryGainLossGrp"},
    {"STM141 0.9999**FORM 4797 PT III",   "PropertySaleRecaptureGrp"},
    {nullptr,                            nullptr},  // 142
    {nullptr,                            nullptr},  // 143
    {"STM144 1.3162**FORM 4835 LINE 7",   "OtherFarmRentalIncomeStmt"},
    {nullptr,                            nullptr},  // 145
    {"STM146 1.3181**FORM 4835 LN 31",    "FarmRentalOtherExpensesStmt"},
    {nullptr,                            nullptr},  // 147
    {"STM148 1.3201**FORM 4952 LINE 1",   "InvestmentInterestExpenseStmt"},
    {nullptr,                            nullptr},  // 149
    {"STM150 1.3220*1FORM 5329 PAGE 2",   "WaiveTaxOnExcessAccumQRPStmt"},
    {"STM151 1.3230*1FORM 5329 LINE 2",   "EarlyDistributionExcptnStmt"},
    {"STM152 1.3240**FORM 4972 PART II",  "CapitalGainElectionStmt"},
    {"STM153 0.9999**FORM 4972 PT III",   "LumpSumDistributionGrp"},
    {"STM154 1.3259*1FORM 5329 LINE 9",   "EducationDistributionExplnStmt"},
    {"STM155 1.3269*1FORM 5329 LN 48",    "WaiverOfPenaltyExplnStmt"},
    {nullptr,                            nullptr},  // 156
    {"STM157 0.9999**FORM 5405 LINE 1",   "FirstTimeHomebuyerDispositionGrp"},
    {"STM158 0.9999**FORM 5695 PART I",   "ResidentialEnergyPropertyGrp"},
    {nullptr,                            nullptr},  // 159
    {"STM160 1.3318**FORM 5884 LINE 1",   "WorkOpportunityCreditStmt"},
    {"STM161 1.3328*1FORM 6198 PART I",   "AtRiskAmountExplnStmt"},
    {"STM162 0.9999**FORM 6198 PART II",  "SimplifiedAtRiskComputationGrp"},
    {"STM163 1.3347**FORM 6251 LINE 2S",  "OtherAMTAdjustmentsStmt"},
    {"STM164 1.3357**FORM 6251 LINE 2K",  "AMTAdjustedGainOrLossStatement"},
    {"STM165 0.9999**FORM 6252 PART I",   "InstallmentSalePropertyGrp"},
    {"STM166 0.9999**FORM 6252 PT III",   "RelatedPartyInstallmentSaleGrp"},
    {"STM167 1.3386**FORM 6478 LINE 1",   "BiofuelProducerCreditStmt"},
    {"STM168 1.3396**FORM 6765 LINE 5",   "QualifiedResearchExpensesStmt"},
    {"STM169 0.9999**FORM 6781 PART I",   "SectionTwelve56ContractsGrp"},
    {nullptr,                            nullptr},  // 170
    {nullptr,                            nullptr},  // 171
    {nullptr,                            nullptr},  // 172
    {"STM173 0.9999**FORM 6781 PART II",  "StraddleGainLossGrp"},
    {"STM174 1.3455*1FORM 8283 SECT A",   "DonatedPropertyExplnStmt"},
    {"STM175 1.3465*1FORM 8283 SECT B",   "AppraisedPropertyExplnStmt"},
    {nullptr,                            nullptr},  // 176
    {"STM177 1.3484*1FORM 8379 PART II",  "InjuredSpouseExplnStmt"},
    {"STM178 1.3494*1FORM 8379 PT III",   "AllocationExplnStmt"},
    {"STM179 1.3504*1FORM 8396 LINE 1",   "MortgageCertificateExplnStmt"},
    {"STM180 1.3514*1FORM 8582 PART IV",  "PassiveActivityLossExplnStmt"},
    {"STM181 0.9999**FORM 8582 WKS 1",    "RentalRealEstateActivityGrp"},
    {nullptr,                            nullptr},  // 182
    {nullptr,                            nullptr},  // 183
    {nullptr,                            nullptr},  // 184
    {nullptr,                            nullptr},  // 185
    {nullptr,                            nullptr},  // 186
    {"STM187 0.9999**FORM 8586 LINE 1",   "LowIncomeHousingBuildingGrp"},
    {"STM188 1.3592*1FORM 8594 PART II",  "AssetAcquisitionExplnStmt"},
    {nullptr,                            nullptr},  // 189
    {nullptr,                            nullptr},  // 190
    {nullptr,                            nullptr},  // 191
    {nullptr,                            nullptr},  // 192
    {nullptr,                            nullptr},  // 193
    {nullptr,                            nullptr},  // 194
    {nullptr,                            nullptr},  // 195
    {nullptr,                            nullptr},  // 196
    {"STM197 1.3680*1FORM 8606 LINE 1",   "NondeductibleContriExplnStmt"},
    {"STM198 1.3690*1FORM 8606 LINE 2",   "BasisAdjustmentExplnStmt"},
    {nullptr,                            nullptr},  // 199
    {nullptr,                            nullptr},  // 200
    {"STM201 1.3719*1FORM 8606",          "ReturnOfExTradIRAContriStmt"},
    {"STM202 1.3738*1FORM 8606 LN 17",    "ChangeByDivorceInIRABasisStmt"},
    {"STM203 1.3757*1FORM 8606 PT III",   "RecharacterizationExplnStmt"},
    {nullptr,                            nullptr},  // 204
    {"STM205 1.3795*1FORM 8611 LINE 1",   "RecaptureExplanationStmt"},
    {nullptr,                            nullptr},  // 206
    {nullptr,                            nullptr},  // 207
    {"STM208 1.3853**FORM 8615 LINE 6",   "ParentTaxableIncomeStmt"},
    {nullptr,                            nullptr},  // 209
    {nullptr,                            nullptr},  // 210
    {"STM211 1.3910*1FORM 8801 PART I",   "PriorYearMinTaxCrExplnStmt"},
    {"STM212 1.3929*1FORM 8814 LINE 1",   "ChildInterestExplnStmt"},
    {"STM213 1.3948*1FORM 8815 LINE 2",   "EligibleEducationalInstnStmt"},
    {"STM214 0.9999**FORM 8824 PART I",   "LikeKindPropertyGrp"},
    {nullptr,                            nullptr},  // 215
    {"STM216 1.4005*1FORM 8824 PT III",   "LikeKindExchangeExplnStmt"},
    {"STM217 1.4024*1FORM 8828 LINE 1",   "MortgageSubsidyRecaptureStmt"},
    {nullptr,                            nullptr},  // 218
    {nullptr,                            nullptr},  // 219
    {nullptr,                            nullptr},  // 220
    {nullptr,                            nullptr},  // 221
    {nullptr,                            nullptr},  // 222
    {nullptr,                            nullptr},  // 223
    {nullptr,                            nullptr},  // 224
    {nullptr,                            nullptr},  // 225
    {"STM226 1.4196**FORM 8829 LINE 8",   "HomeOfficeOtherExpensesStmt"},
    {"STM227 1.4215*1FORM 8839 PART I",   "AdoptedChildExplnStmt"},
    {"STM228 1.4234*1FORM 8846 LINE 1",   "TipCreditExplnStmt"},
    {"STM229 0.9999**FORM 8853 SECT A",   "ArcherMSAInformationGrp"},
    {"STM230 1.4272*1FORM 8862 PART I",   "PriorDisallowanceExplnStmt"},
    {nullptr,                            nullptr},  // 231
    {nullptr,                            nullptr},  // 232
    {"STM233 0.9999**FORM 8863 PT III",   "StudentAndEducationalInstnGrp"},
    {"STM234 1.4349**FORM 8867 LINE 1",   "PaidPreparerDueDiligenceStmt"},
    {"STM235 0.9999**FORM 8885 LINE 1",   "HealthCoverageTaxCreditGrp"},
    {"STM236 1.4387**FORM 8889 PART II",  "HSADistributionsStmt"},
    {nullptr,                            nullptr},  // 237
    {"STM238 1.4425*1FORM 8889 PT III",   "TestingPeriodExplnStmt"},
    {nullptr,                            nullptr},  // 239
    {"STM240 0.9999**FORM 8910 LINE 1",   "AltMotorVehicleCreditGrp"},
    {"STM241 0 9999**FORM 8936",          "QlfyPlugInElecDriveMtrVehCrGrp"},
    {"STM242 0 9999**FORM 8917",          "Student"},
    {"STM243 0.9999**FORM 8941 LINE 1",   "SmallEmployerHealthInsGrp"},
    {"STM244 0.9999**FORM 8949 P1 I(A)",  "CapitalGainAndLossAssetGrp"},
    {"STM245 0.9999**FORM 8949 P2 I(B)",  "CapitalGainAndLossAssetGrp"},
    {"STM246 0.9999**FORM 8949 P3 I(C)",  "CapitalGainAndLossAssetGrp"},
    {"STM247 0.9999**FORM 8949 P4II(A)",  "CapitalGainAndLossAssetGrp"},
    {"STM248 0.9999**FORM 8949 P5II(B)",  "CapitalGainAndLossAssetGrp"},
    {"STM249 0.9999**FORM 8949 P6II(C)",  "CapitalGainAndLossAssetGrp"},
    {"STM250 1.4654**FORM 8960 LINE 5C",  "InterestDispositionStatement"},
};
// clang-format on
