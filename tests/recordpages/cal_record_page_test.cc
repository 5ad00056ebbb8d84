// The California record/page value: the record-id table, the predicates and record
// numbers over every record, the form-code translation and the software number.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "recordpages/cal/calpages.h"

namespace {

constexpr int kOutside[] = {INT_MIN, -2, -1, 38, 39, 94, INT_MAX};

std::set<int> Span(int first, int last) {
  std::set<int> records;
  for (int r = first; r <= last; ++r) records.insert(r);
  return records;
}

TEST(CalRecordPage, StoresAndCopiesRecordAndPage) {
  CCALRecordPage page;
  EXPECT_EQ(page.Record(), 0);
  EXPECT_EQ(page.Page(), 0);
  page.Set(22, 30);
  CCALRecordPage copy(page);
  CCALRecordPage target;
  target = page;
  EXPECT_EQ(copy.Record(), 22);
  EXPECT_EQ(copy.Page(), 30);
  EXPECT_EQ(target.Record(), 22);
  EXPECT_EQ(target.Page(), 30);

  CRecordPage& base = target;
  EXPECT_STREQ(base.GetRecordIDFormNumberString(), "FRM   3885A ");
  EXPECT_EQ(base.MaximumCopies(), 30);
}

TEST(CalRecordPage, RecordIdTableLayout) {
  const std::set<std::string> own_names = {"BLANK BLANK ", "STM nn      ", "SUM         "};
  const std::set<std::string> classes = {"RET", "SCH", "FRM"};
  std::set<std::string> seen;
  for (const RecordIdEntry& entry : CCALRecordPage::RecordIdTable) {
    const std::string id = entry.szRecordID;
    ASSERT_EQ(id.size(), 12u) << id;
    EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
    if (own_names.count(id)) continue;
    EXPECT_TRUE(classes.count(id.substr(0, 3))) << id;
    EXPECT_EQ(id.substr(3, 3), "   ") << id;
    EXPECT_NE(id[6], ' ') << id;
    EXPECT_GT(entry.nMaxCopies, 0) << id;
  }
  EXPECT_EQ(seen.size(), 38u);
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
    {"RET   540   ", 1},  // 1
    {"SCH   CA    ", 1},  // 2
    {"SCH   D     ", 1},  // 3
    {"SCH   P     ", 1},  // 4
    {"FRM   3506  ", 1},  // 5
    {"FRM   3510  ", 1},  // 6
    {"FRM   3514  ", 1},  // 7
    {"FRM   3523  ", 1},  // 8
    {"FRM   3526  ", 1},  // 9
    {"FRM   3532  ", 1},  // 10
    {"FRM   3540  ", 1},  // 11
    {"FRM   3548  ", 1},  // 12
    {"FRM   3596  ", 1},  // 13
    {"FRM   3800  ", 1},  // 14
    {"FRM   3801  ", 1},  // 15
    {"FRM   3803  ", 10},  // 16
    {"FRM   3805E ", 5},  // 17
    {"FRM   3805P ", 2},  // 18
    {"FRM   3805V ", 1},  // 19
    {"FRM   3805Z ", 1},  // 20
    {"FRM   3806  ", 1},  // 21
    {"FRM   3885A ", 30},  // 22
    {"FRM   5805  ", 1},  // 23
    {"FRM   5805F ", 1},  // 24
    {"FRM   5870A ", 1},  // 25
    {"FRM   W-2   ", 50},  // 26
    {"SCH   D-1   ", 1},  // 27
    {"SCH   G-1   ", 2},  // 28
    {"SCH   S     ", 5},  // 29
    {"SCH   X     ", 1},  // 30
    {"FRM   W-2G  ", 30},  // 31
    {"FRM   1099R ", 20},  // 32
    {"FRM   STCGL ", 5000},  // 33
    {"FRM   LTCGL ", 5000},  // 34
    {"STM nn      ", 1},  // 35
    {"FRM   PMT   ", 5},  // 36
    {"SUM         ", 1},  // 37
};
// clang-format on

TEST(CalRecordPage, EveryRecordIdAndCopyLimit) {
  ASSERT_EQ(std::size(kRecordKinds), 38u);
  CCALRecordPage page;
  for (int record = 0; record < 38; ++record) {
    SCOPED_TRACE(record);
    page.Set(record, 1);
    EXPECT_STREQ(page.GetRecordIDFormNumberString(), kRecordKinds[record].id);
    EXPECT_EQ(page.MaximumCopies(), kRecordKinds[record].copies);
    EXPECT_STREQ(CCALRecordPage::RecordIdTable[record].szRecordID, kRecordKinds[record].id);
    EXPECT_EQ(CCALRecordPage::RecordIdTable[record].nMaxCopies, kRecordKinds[record].copies);
  }
}

TEST(CalRecordPage, RecordNumbersNameTheirKinds) {
  CCALRecordPage page;
  struct Case {
    int record;
    const char* id;
    int copies;
  };
  // clang-format off
  const Case cases[] = {
      {0, "BLANK BLANK ", 0},    {1, "RET   540   ", 1},
      {page.nFrmW2(), "FRM   W-2   ", 50},  {page.nFrmW2G(), "FRM   W-2G  ", 30},
      {page.nFrm1099R(), "FRM   1099R ", 20}, {33, "FRM   STCGL ", 5000},
      {34, "FRM   LTCGL ", 5000},  {page.nStatementRecords(), "STM nn      ", 1},
      {36, "FRM   PMT   ", 5},     {page.nSUMRec(), "SUM         ", 1},
      {page.nATHRec(), "BLANK BLANK ", 0},  // the California return has no ATH kind
  };
  // clang-format on
  for (const Case& c : cases) {
    page.Set(c.record, 1);
    EXPECT_STREQ(page.GetRecordIDFormNumberString(), c.id) << c.record;
    EXPECT_EQ(page.MaximumCopies(), c.copies) << c.record;
  }
  EXPECT_EQ(page.nTotalRecordTypes(), 38);
  EXPECT_EQ(page.n_MD(), 5);
}

TEST(CalRecordPage, RecordOutsideTheTableHasNoTextAndNoCopies) {
  CCALRecordPage page;
  for (int record : kOutside) {
    page.Set(record, 1);
    EXPECT_EQ(page.GetRecordIDFormNumberString(), nullptr) << record;
    EXPECT_EQ(page.MaximumCopies(), 0) << record;
  }
}

struct PredicateCase {
  const char* name;
  bool (CCALRecordPage::*predicate)() const;
  std::set<int> records;  // where the predicate is true
};

TEST(CalRecordPage, PredicatesOverEveryRecord) {
  std::set<int> forms = Span(5, 26);
  forms.insert({31, 32});
  std::set<int> schedules = Span(2, 4);
  schedules.merge(Span(27, 30));
  const PredicateCase cases[] = {
      {"bIsForm", &CCALRecordPage::bIsForm, forms},
      {"bIsSchedule", &CCALRecordPage::bIsSchedule, schedules},
      {"bIsNote", &CCALRecordPage::bIsNote, {}},
      {"bIsStatementRecord", &CCALRecordPage::bIsStatementRecord, {35}},
      {"bIsSTCGL", &CCALRecordPage::bIsSTCGL, {33}},
      {"bIsLTCGL", &CCALRecordPage::bIsLTCGL, {34}},
      {"bIsCGL", &CCALRecordPage::bIsCGL, {33, 34}},
      {"bIsMainForm", &CCALRecordPage::bIsMainForm, {1}},
      {"bIsNTSBANK",
       static_cast<bool (CCALRecordPage::*)() const>(&CCALRecordPage::bIsNTSBANK),
       {}},
  };
  std::set<int> records = Span(0, 37);
  records.insert(std::begin(kOutside), std::end(kOutside));
  CCALRecordPage page;
  for (int record : records) {
    page.Set(record, 1);
    for (const PredicateCase& c : cases) {
      EXPECT_EQ((page.*c.predicate)(), c.records.count(record) == 1)
          << c.name << " record " << record;
    }
    EXPECT_FALSE(page.bIsNTSBANK(record)) << record;
    EXPECT_FALSE(page.bIsFED()) << record;
    EXPECT_TRUE(page.bIsCAL()) << record;
    EXPECT_EQ(page.IsBlocked(record), nullptr) << record;
  }
}

TEST(CalRecordPage, ShortcutsSelectAWholeKind) {
  struct Case {
    void (CCALRecordPage::*set)();
    int record;
  };
  // The California table has no note kinds; their shortcuts select record 0.
  const Case cases[] = {
      {&CCALRecordPage::SetSTCGL, 33},
      {&CCALRecordPage::SetLTCGL, 34},
      {&CCALRecordPage::SetPreparerNotes, 0},
      {&CCALRecordPage::SetElectionExplanation, 0},
      {&CCALRecordPage::SetRegulatoryExplanation, 0},
      {&CCALRecordPage::SetStatementRecords, 35},
  };
  for (const Case& c : cases) {
    CCALRecordPage page;
    page.Set(3, 4);
    (page.*c.set)();
    EXPECT_EQ(page.Record(), c.record);
    EXPECT_EQ(page.Page(), 0) << c.record;
  }
}

TEST(CalRecordPage, SoftwareIdentificationNumber) {
  char idn[12];
  std::memset(idn, '#', sizeof idn);
  char unused[] = "untouched";
  CCALRecordPage page;
  page.Set(5, 6);
  page.SetSoftwareIDN(idn, unused);
  EXPECT_EQ(std::strlen(idn), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(idn[i] >= '0' && idn[i] <= '9') << idn;
  EXPECT_EQ(idn[9], '#') << "exactly nine characters are written";
  EXPECT_STREQ(unused, "untouched");
  EXPECT_EQ(page.Record(), 5);
  EXPECT_EQ(page.Page(), 6);
  page.SetSoftwareIDN(idn, nullptr);
  EXPECT_EQ(std::strlen(idn), 8u);
}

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
    {  0, 7,  35,   7},  // STM nn, page n
    {  2, 7,   1,   7},  // RET   540, page n
    {  3, 7,   2,   7},  // SCH   CA, page n
    {  4, 7,   2,   8},  // SCH   CA, page n + 1
    {  5, 7,   3,   7},  // SCH   D, page n
    {  6, 7,  27,   7},  // SCH   D-1, page n
    {  7, 7,  28,   7},  // SCH   G-1, page n
    {  8, 7,   4,   1},  // SCH   P, page 1
    {  9, 7,   4,   2},  // SCH   P, page 2
    { 10, 7,  29,   7},  // SCH   S, page n
    { 11, 7,   5,   7},  // FRM   3506, page n
    { 12, 7,   6,   7},  // FRM   3510, page n
    { 13, 7,   7,   7},  // FRM   3514, page n
    { 15, 7,   8,   7},  // FRM   3523, page n
    { 16, 7,   9,   7},  // FRM   3526, page n
    { 17, 7,  10,   7},  // FRM   3532, page n
    { 19, 7,  11,   7},  // FRM   3540, page n
    { 20, 7,  12,   7},  // FRM   3548, page n
    { 21, 7,  13,   7},  // FRM   3596, page n
    { 22, 7,  14,   7},  // FRM   3800, page n
    { 23, 7,  15,   7},  // FRM   3801, page n
    { 24, 7,  16,   7},  // FRM   3803, page n
    { 25, 7,  17,   7},  // FRM   3805E, page n
    { 26, 7,  18,   7},  // FRM   3805P, page n
    { 27, 7,  19,   7},  // FRM   3805V, page n
    { 28, 7,  20,   7},  // FRM   3805Z, page n
    { 29, 7,  21,   7},  // FRM   3806, page n
    { 30, 7,  22,   7},  // FRM   3885A, page n
    { 32, 7,  23,   3},  // FRM   5805, page 3
    { 43, 7,  30,   7},  // SCH   X, page n
};
// clang-format on

// Codes whose record depends on n, and codes and numbers that change nothing.
// clang-format off
const XlateCase kByNumberCases[] = {
    {4, 1, 2, 2},    {8, 7, 4, 1},    {9, 7, 4, 2},
    {31, 3, 24, 1},  {31, 2, 23, 2},  {31, 7, 23, 7},   // Form 5805F, else Form 5805
    {32, 8, 23, 3},  {43, 2, 30, 2},
    {45, 1, 37, 1},  {45, 2, 0, 1},   {45, 3, 26, 1},   // SUM, no ATH kind, W-2
    {45, 4, 32, 1},  {45, 5, 31, 1},  {45, 6, 36, 1},   // 1099-R, W-2G, PMT
    {45, 0, kBefore, kBefore},        {45, 7, kBefore, kBefore},
    {1, 5, kBefore, kBefore},   {14, 5, kBefore, kBefore},  {18, 5, kBefore, kBefore},
    {33, 5, kBefore, kBefore},  {34, 5, kBefore, kBefore},  {35, 5, kBefore, kBefore},
    {36, 5, kBefore, kBefore},  {37, 5, kBefore, kBefore},  {38, 5, kBefore, kBefore},
    {39, 5, kBefore, kBefore},  {40, 5, kBefore, kBefore},  {41, 5, kBefore, kBefore},
    {42, 5, kBefore, kBefore},  {44, 5, kBefore, kBefore},  {46, 5, kBefore, kBefore},
    {-1, 5, kBefore, kBefore},  {INT_MIN, 5, kBefore, kBefore},
    {INT_MAX, 5, kBefore, kBefore},
    {4, INT_MAX, 2, INT_MIN},   // the page wraps rather than overflowing
};
// clang-format on

void ExpectXlate(const XlateCase& c) {
  CCALRecordPage page;
  page.Set(kBefore, kBefore);
  page.SetXlate(c.code, c.n);
  EXPECT_EQ(page.Record(), c.record) << "SetXlate(" << c.code << ", " << c.n << ")";
  EXPECT_EQ(page.Page(), c.page) << "SetXlate(" << c.code << ", " << c.n << ")";
}

TEST(CalRecordPage, SetXlateByCode) {
  for (const XlateCase& c : kByCodeCases) ExpectXlate(c);
}

TEST(CalRecordPage, SetXlateByCodeAndNumber) {
  for (const XlateCase& c : kByNumberCases) ExpectXlate(c);
}

TEST(CalRecordPage, SetXlateCoversEveryCode) {
  std::set<int> codes;
  for (const XlateCase& c : kByCodeCases) codes.insert(c.code);
  codes.insert({31, 45, 1, 14, 18, 44});
  codes.merge(Span(33, 42));
  EXPECT_EQ(codes, Span(0, 45));
}

}  // namespace
