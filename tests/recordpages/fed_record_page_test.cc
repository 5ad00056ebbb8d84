// The federal record/page value: storage and copying, the record-id table, the
// predicates and record numbers over every record, and the form-code translation.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>

#include "recordpages/fed/fedpages.h"

namespace {

// Records just outside the table and at the ends of the int range.
constexpr int kOutside[] = {INT_MIN, -2, -1, 94, 95, 1000, INT_MAX};

TEST(FedRecordPage, StoresRecordAndPageUnchanged) {
  CFEDRecordPage page;
  EXPECT_EQ(page.Record(), 0);
  EXPECT_EQ(page.Page(), 0);
  page.Set(5, 3);
  EXPECT_EQ(page.Record(), 5);
  EXPECT_EQ(page.Page(), 3);
  page.Set(-1, -1);
  EXPECT_EQ(page.nRecord, -1);
  EXPECT_EQ(page.nPage, -1);
}

TEST(FedRecordPage, CopyAndAssignmentCarryOnlyTheNumbers) {
  CFEDRecordPage source;
  source.Set(84, 12);
  CFEDRecordPage copy(source);
  EXPECT_EQ(copy.Record(), 84);
  EXPECT_EQ(copy.Page(), 12);

  CFEDRecordPage target;
  CFEDRecordPage& result = (target = source);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(target.Record(), 84);
  EXPECT_EQ(target.Page(), 12);
  EXPECT_EQ(typeid(target), typeid(CFEDRecordPage));
}

// The host calls through the base class; every answer must come from the federal table.
TEST(FedRecordPage, AnswersThroughTheBaseClass) {
  CFEDRecordPage page;
  CRecordPage& base = page;
  base.SetXlate(8, 2);
  EXPECT_STREQ(base.GetRecordIDFormNumberString(), "SCH  E1040  ");
  EXPECT_EQ(base.Page(), 2);
  EXPECT_EQ(base.nTotalRecordTypes(), 94);
  EXPECT_TRUE(base.bIsFED());
  EXPECT_FALSE(base.bIsCAL());
}

TEST(FedRecordPage, RecordIdTableLayout) {
  const std::set<std::string> own_names = {
      "BLANK BLANK ", "STCGL SCH  D", "LTCGL SCH  D", "NTE         ", "ELC         ",
      "REG         ", "NTSBANK     ", "ATH         ", "SUM         ", "STM nn      "};
  const std::set<std::string> classes = {"RET", "SCH", "FRM"};
  std::set<std::string> seen;
  for (const RecordIdEntry& entry : CFEDRecordPage::RecordIdTable) {
    const std::string id = entry.szRecordID;
    ASSERT_EQ(id.size(), 12u) << id;
    EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
    if (own_names.count(id)) continue;
    EXPECT_TRUE(classes.count(id.substr(0, 3))) << id;
    EXPECT_NE(id[6], ' ') << "form number is left-aligned: " << id;
    EXPECT_GT(entry.nMaxCopies, 0) << id;
  }
  EXPECT_EQ(seen.size(), own_names.size() + 84) << "every own name is in the table";
}

// Every record of the table in full: its record id and how many copies a
// return may hold, by record number.
struct RecordKind {
  const char* id;
  int copies;
};

// clang-format off
const RecordKind kRecordKinds[] = {
    {"BLANK BLANK ", 0},  // 0
    {"RET   1040  ", 1},  // 1
    {"SCH  11040  ", 1},  // 2
    {"SCH  21040  ", 1},  // 3
    {"SCH  31040  ", 1},  // 4
    {"FRM   8812  ", 1},  // 5
    {"SCH  A1040  ", 1},  // 6
    {"SCH  B1040  ", 1},  // 7
    {"SCH  C1040  ", 8},  // 8
    {"STCGL SCH  D", 5000},  // 9
    {"LTCGL SCH  D", 5000},  // 10
    {"SCH  D1040  ", 1},  // 11
    {"SCH  E1040  ", 1},  // 12
    {"SCHEIC1040  ", 1},  // 13
    {"SCH  F1040  ", 5},  // 14
    {"SCH  H1040  ", 2},  // 15
    {"SCH  R1040  ", 1},  // 16
    {"SCH SE1040  ", 2},  // 17
    {"FRM   1099R ", 20},  // 18
    {"FRM   1116  ", 20},  // 19
    {"FRM   1310  ", 2},  // 20
    {"FRM   2106  ", 4},  // 21
    {"FRM   2120  ", 4},  // 22
    {"FRM   2210  ", 1},  // 23
    {"FRM   2210F ", 1},  // 24
    {"FRM   2350  ", 1},  // 25
    {"FRM   2441  ", 1},  // 26
    {"FRM   2555  ", 2},  // 27
    {"FRM   2848  ", 1},  // 28
    {"FRM   3468  ", 1},  // 29
    {"FRM   3800  ", 1},  // 30
    {"FRM   3903  ", 2},  // 31
    {"FRM   4136  ", 1},  // 32
    {"FRM   4137  ", 2},  // 33
    {"FRM   4255  ", 1},  // 34
    {"FRM   4562  ", 30},  // 35
    {"FRM   4684  ", 1},  // 36
    {"FRM   4797  ", 1},  // 37
    {"FRM   4835  ", 4},  // 38
    {"FRM   4952  ", 1},  // 39
    {"FRM   4972  ", 2},  // 40
    {"FRM   5329  ", 2},  // 41
    {"FRM   5405  ", 1},  // 42
    {"FRM   5695  ", 1},  // 43
    {"FRM   5884  ", 1},  // 44
    {"FRM   6198  ", 10},  // 45
    {"FRM   6251  ", 1},  // 46
    {"FRM   6252  ", 10},  // 47
    {"FRM   6478  ", 1},  // 48
    {"FRM   6765  ", 1},  // 49
    {"FRM   6781  ", 1},  // 50
    {"FRM   8283  ", 2},  // 51
    {"FRM   8379  ", 1},  // 52
    {"FRM   8396  ", 1},  // 53
    {"FRM   8582  ", 1},  // 54
    {"FRM   8586  ", 1},  // 55
    {"FRM   8594  ", 1},  // 56
    {"FRM   8606  ", 2},  // 57
    {"FRM   8611  ", 5},  // 58
    {"FRM   8615  ", 1},  // 59
    {"FRM   8801  ", 1},  // 60
    {"FRM   8814  ", 10},  // 61
    {"FRM   8815  ", 1},  // 62
    {"FRM   8824  ", 5},  // 63
    {"FRM   8828  ", 1},  // 64
    {"FRM   8829  ", 8},  // 65
    {"FRM   8839  ", 1},  // 66
    {"FRM   8846  ", 1},  // 67
    {"FRM   8853  ", 1},  // 68
    {"FRM   8862  ", 1},  // 69
    {"FRM   8863  ", 1},  // 70
    {"FRM   8867  ", 1},  // 71
    {"FRM   8880  ", 1},  // 72
    {"FRM   8885  ", 2},  // 73
    {"FRM   8889  ", 2},  // 74
    {"FRM   8910  ", 1},  // 75
    {"FRM   8917  ", 1},  // 76
    {"FRM   8936  ", 1},  // 77
    {"FRM   8941  ", 2},  // 78
    {"FRM   8949  ", 1},  // 79
    {"FRM   8959  ", 1},  // 80
    {"FRM   8960  ", 1},  // 81
    {"FRM   8962  ", 1},  // 82
    {"FRM   8995  ", 1},  // 83
    {"FRM   W-2   ", 50},  // 84
    {"FRM   W-2G  ", 50},  // 85
    {"STM nn      ", 1},  // 86
    {"FRM   PMT   ", 2},  // 87
    {"NTE         ", 20},  // 88
    {"ELC         ", 20},  // 89
    {"REG         ", 20},  // 90
    {"NTSBANK     ", 1},  // 91
    {"ATH         ", 1},  // 92
    {"SUM         ", 1},  // 93
};
// clang-format on

TEST(FedRecordPage, EveryRecordIdAndCopyLimit) {
  ASSERT_EQ(std::size(kRecordKinds), 94u);
  CFEDRecordPage page;
  for (int record = 0; record < 94; ++record) {
    SCOPED_TRACE(record);
    page.Set(record, 1);
    EXPECT_STREQ(page.GetRecordIDFormNumberString(), kRecordKinds[record].id);
    EXPECT_EQ(page.MaximumCopies(), kRecordKinds[record].copies);
    EXPECT_STREQ(CFEDRecordPage::RecordIdTable[record].szRecordID, kRecordKinds[record].id);
    EXPECT_EQ(CFEDRecordPage::RecordIdTable[record].nMaxCopies, kRecordKinds[record].copies);
  }
}

TEST(FedRecordPage, RecordNumbersNameTheirKinds) {
  CFEDRecordPage page;
  struct Case {
    int record;
    const char* id;
    int copies;
  };
  // clang-format off
  const Case cases[] = {
      {0, "BLANK BLANK ", 0},     {1, "RET   1040  ", 1},
      {page.nFrm1099R(), "FRM   1099R ", 20},  {9, "STCGL SCH  D", 5000},
      {10, "LTCGL SCH  D", 5000}, {page.nFrmW2(), "FRM   W-2   ", 50},
      {page.nFrmW2G(), "FRM   W-2G  ", 50},  {page.nStatementRecords(), "STM nn      ", 1},
      {87, "FRM   PMT   ", 2},      {88, "NTE         ", 20},
      {91, "NTSBANK     ", 1},      {page.nATHRec(), "ATH         ", 1},
      {page.nSUMRec(), "SUM         ", 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    page.Set(c.record, 1);
    EXPECT_STREQ(page.GetRecordIDFormNumberString(), c.id) << c.record;
    EXPECT_EQ(page.MaximumCopies(), c.copies) << c.record;
  }
  EXPECT_EQ(page.nTotalRecordTypes(), 94);
  EXPECT_EQ(page.n_MD(), 7);
}

TEST(FedRecordPage, RecordOutsideTheTableHasNoTextAndNoCopies) {
  CFEDRecordPage page;
  for (int record : kOutside) {
    page.Set(record, 1);
    EXPECT_EQ(page.GetRecordIDFormNumberString(), nullptr) << record;
    EXPECT_EQ(page.MaximumCopies(), 0) << record;
  }
}

struct PredicateCase {
  const char* name;
  bool (CFEDRecordPage::*predicate)() const;
  std::set<int> records;  // where the predicate is true
};

std::set<int> Span(int first, int last) {
  std::set<int> records;
  for (int r = first; r <= last; ++r) records.insert(r);
  return records;
}

TEST(FedRecordPage, PredicatesOverEveryRecord) {
  const PredicateCase cases[] = {
      {"bIsForm", &CFEDRecordPage::bIsForm, Span(84, 87)},
      {"bIsSchedule", &CFEDRecordPage::bIsSchedule, Span(6, 17)},
      {"bIsNote", &CFEDRecordPage::bIsNote, Span(88, 90)},
      {"bIsStatementRecord", &CFEDRecordPage::bIsStatementRecord, {86}},
      {"bIsSTCGL", &CFEDRecordPage::bIsSTCGL, {9}},
      {"bIsLTCGL", &CFEDRecordPage::bIsLTCGL, {10}},
      {"bIsCGL", &CFEDRecordPage::bIsCGL, {9, 10}},
      {"bIsMainForm", &CFEDRecordPage::bIsMainForm, {1}},
      {"bIsNTSBANK",
       static_cast<bool (CFEDRecordPage::*)() const>(&CFEDRecordPage::bIsNTSBANK),
       {}},
      {"bIsPreparerNotes", &CFEDRecordPage::bIsPreparerNotes, {88}},
      {"bIsElectionExplanation", &CFEDRecordPage::bIsElectionExplanation, {89}},
      {"bIsRegulatoryExplanation", &CFEDRecordPage::bIsRegulatoryExplanation, {90}},
  };
  std::set<int> records = Span(0, 93);
  records.insert(std::begin(kOutside), std::end(kOutside));
  CFEDRecordPage page;
  for (int record : records) {
    page.Set(record, 1);
    for (const PredicateCase& c : cases) {
      EXPECT_EQ((page.*c.predicate)(), c.records.count(record) == 1)
          << c.name << " record " << record;
    }
    EXPECT_FALSE(page.bIsNTSBANK(record)) << record;
    EXPECT_FALSE(page.bIsNTSBANK(0)) << record;
    EXPECT_TRUE(page.bIsFED()) << record;
    EXPECT_FALSE(page.bIsCAL()) << record;
    EXPECT_EQ(page.IsBlocked(record), nullptr) << record;
  }
}

TEST(FedRecordPage, ShortcutsSelectAWholeKind) {
  struct Case {
    void (CFEDRecordPage::*set)();
    int record;
  };
  const Case cases[] = {
      {&CFEDRecordPage::SetSTCGL, 9},
      {&CFEDRecordPage::SetLTCGL, 10},
      {&CFEDRecordPage::SetPreparerNotes, 88},
      {&CFEDRecordPage::SetElectionExplanation, 89},
      {&CFEDRecordPage::SetRegulatoryExplanation, 90},
      {&CFEDRecordPage::SetStatementRecords, 86},
  };
  for (const Case& c : cases) {
    CFEDRecordPage page;
    page.Set(3, 4);
    (page.*c.set)();
    EXPECT_EQ(page.Record(), c.record);
    EXPECT_EQ(page.Page(), 0) << c.record;
  }
}

// Every translation starts from this record and page, so "unchanged" shows.
constexpr int kBefore = -7;

struct XlateCase {
  int code;
  int n;
  int record;  // kBefore: record and page unchanged
  int page;
};

// Codes that always give the same record, each with n = 7.
// clang-format off
const XlateCase kByCodeCases[] = {
    {  0, 7,  86,   7},  // STM nn, page n
    {  2, 7,   1,   7},  // RET   1040, page n
    {  4, 7,   6,   7},  // SCH  A1040, page n
    {  5, 7,   7,   7},  // SCH  B1040, page n
    {  6, 7,   8,   7},  // SCH  C1040, page n
    {  7, 7,  11,   7},  // SCH  D1040, page n
    {  8, 7,  12,   7},  // SCH  E1040, page n
    {  9, 7,  13,   7},  // SCHEIC1040, page n
    { 10, 7,  14,   7},  // SCH  F1040, page n
    { 11, 7,  15,   7},  // SCH  H1040, page n
    { 13, 7,  16,   7},  // SCH  R1040, page n
    { 14, 7,  17,   1},  // SCH SE1040, page 1
    { 15, 7,  19,   7},  // FRM   1116, page n
    { 16, 7,  20,   7},  // FRM   1310, page n
    { 17, 7,  21,   7},  // FRM   2106, page n
    { 18, 7,  22,   7},  // FRM   2120, page n
    { 20, 7,  23,  10},  // FRM   2210, page n + 3
    { 21, 7,  25,   7},  // FRM   2350, page n
    { 22, 7,  26,   7},  // FRM   2441, page n
    { 23, 7,  27,   7},  // FRM   2555, page n
    { 24, 7,  28,   7},  // FRM   2848, page n
    { 25, 7,  29,   7},  // FRM   3468, page n
    { 26, 7,  30,   7},  // FRM   3800, page n
    { 27, 7,  30,   3},  // FRM   3800, page 3
    { 28, 7,  31,   7},  // FRM   3903, page n
    { 29, 7,  32,   7},  // FRM   4136, page n
    { 30, 7,  33,   7},  // FRM   4137, page n
    { 31, 7,  34,   7},  // FRM   4255, page n
    { 32, 7,  35,   7},  // FRM   4562, page n
    { 33, 7,  36,   7},  // FRM   4684, page n
    { 34, 7,  37,   7},  // FRM   4797, page n
    { 35, 7,  38,   7},  // FRM   4835, page n
    { 37, 7,  39,   7},  // FRM   4952, page n
    { 39, 7,  40,   7},  // FRM   4972, page n
    { 40, 7,  41,   7},  // FRM   5329, page n
    { 41, 7,  42,   7},  // FRM   5405, page n
    { 42, 7,  43,   7},  // FRM   5695, page n
    { 43, 7,  44,   7},  // FRM   5884, page n
    { 44, 7,  45,   7},  // FRM   6198, page n
    { 45, 7,  46,   7},  // FRM   6251, page n
    { 46, 7,  47,   7},  // FRM   6252, page n
    { 47, 7,  48,   7},  // FRM   6478, page n
    { 48, 7,  49,   7},  // FRM   6765, page n
    { 49, 7,  50,   7},  // FRM   6781, page n
    { 50, 7,  51,   7},  // FRM   8283, page n
    { 52, 7,  52,   7},  // FRM   8379, page n
    { 53, 7,  53,   7},  // FRM   8396, page n
    { 54, 7,  54,   7},  // FRM   8582, page n
    { 55, 7,  55,   7},  // FRM   8586, page n
    { 56, 7,  56,   7},  // FRM   8594, page n
    { 57, 7,  57,   7},  // FRM   8606, page n
    { 58, 7,  58,   7},  // FRM   8611, page n
    { 59, 7,  59,   7},  // FRM   8615, page n
    { 60, 7,  60,   7},  // FRM   8801, page n
    { 61, 7,   5,   7},  // FRM   8812, page n
    { 62, 7,  61,   7},  // FRM   8814, page n
    { 63, 7,  62,   7},  // FRM   8815, page n
    { 65, 7,  63,   7},  // FRM   8824, page n
    { 66, 7,  64,   7},  // FRM   8828, page n
    { 67, 7,  65,   7},  // FRM   8829, page n
    { 68, 7,  66,   7},  // FRM   8839, page n
    { 69, 7,  67,   7},  // FRM   8846, page n
    { 70, 7,  68,   7},  // FRM   8853, page n
    { 71, 7,  69,   7},  // FRM   8862, page n
    { 72, 7,  70,   7},  // FRM   8863, page n
    { 73, 7,  71,   7},  // FRM   8867, page n
    { 74, 7,  72,   7},  // FRM   8880, page n
    { 75, 7,  73,   7},  // FRM   8885, page n
    { 76, 7,  74,   7},  // FRM   8889, page n
    { 77, 7,  75,   7},  // FRM   8910, page n
    { 78, 7,  76,   7},  // FRM   8917, page n
    { 79, 7,  77,   7},  // FRM   8936, page n
    { 80, 7,  78,   7},  // FRM   8941, page n
    { 82, 7,  79,   7},  // FRM   8949, page n
    { 83, 7,  80,   7},  // FRM   8959, page n
    { 84, 7,  81,   7},  // FRM   8960, page n
    { 85, 7,  82,   7},  // FRM   8962, page n
    { 86, 7,  83,   7},  // FRM   8995, page n
};
// clang-format on

// Codes whose record depends on n, and codes and numbers that change nothing.
// clang-format off
const XlateCase kByNumberCases[] = {
    {12, 1, 2, 1},   {12, 2, 3, 1},   {12, 3, 4, 1},    // Schedules 1, 2 and 3
    {12, 0, kBefore, kBefore},        {12, 4, kBefore, kBefore},
    {19, 4, 24, 1},  {19, 2, 23, 2},  {19, 7, 23, 7},   // Form 2210F, else Form 2210
    {20, 2, 23, 5},  {27, 9, 30, 3},  {14, 9, 17, 1},
    {61, 1, 5, 1},                                      // Form 8812, not Form 8801
    {90, 1, 93, 1},  {90, 2, 92, 1},  {90, 3, 84, 1},   // SUM, ATH, W-2
    {90, 4, 18, 1},  {90, 5, 85, 1},  {90, 6, 87, 1},   // 1099-R, W-2G, PMT
    {90, 0, kBefore, kBefore},        {90, 7, kBefore, kBefore},
    {1, 5, kBefore, kBefore},   {3, 5, kBefore, kBefore},   {36, 5, kBefore, kBefore},
    {38, 5, kBefore, kBefore},  {51, 5, kBefore, kBefore},  {64, 5, kBefore, kBefore},
    {81, 5, kBefore, kBefore},  {87, 5, kBefore, kBefore},  {88, 5, kBefore, kBefore},
    {89, 5, kBefore, kBefore},  {91, 5, kBefore, kBefore},  {-1, 5, kBefore, kBefore},
    {INT_MIN, 5, kBefore, kBefore},   {INT_MAX, 5, kBefore, kBefore},
    {0, -3, 86, -3},                  // a page is stored as given
    {20, INT_MAX, 23, INT_MIN + 2},   // and wraps rather than overflowing
};
// clang-format on

void ExpectXlate(const XlateCase& c) {
  CFEDRecordPage page;
  page.Set(kBefore, kBefore);
  page.SetXlate(c.code, c.n);
  EXPECT_EQ(page.Record(), c.record) << "SetXlate(" << c.code << ", " << c.n << ")";
  EXPECT_EQ(page.Page(), c.page) << "SetXlate(" << c.code << ", " << c.n << ")";
}

TEST(FedRecordPage, SetXlateByCode) {
  for (const XlateCase& c : kByCodeCases) ExpectXlate(c);
}

TEST(FedRecordPage, SetXlateByCodeAndNumber) {
  for (const XlateCase& c : kByNumberCases) ExpectXlate(c);
}

// Every code from 0 to 90 is either translated or named as left alone.
TEST(FedRecordPage, SetXlateCoversEveryCode) {
  std::set<int> codes;
  for (const XlateCase& c : kByCodeCases) codes.insert(c.code);
  for (int code : {12, 19, 90, 1, 3, 36, 38, 51, 64, 81, 87, 88, 89}) codes.insert(code);
  EXPECT_EQ(codes, Span(0, 90));
}

}  // namespace
