// The California answers of the record/page value: the record-id table,
// predicates and fixed record numbers, the host's form-code translation and the
// software identification number.
#include <cstring>

#include "recordpages/cal/calpages.h"

namespace {

constexpr char kSoftwareIDN[] = "20201742";
static_assert(sizeof kSoftwareIDN == 9, "eight digits and the terminating zero");

constexpr int kMainForm = 1;
constexpr int kFrmW2 = 26;
constexpr int kFrmW2G = 31;
constexpr int kFrm1099R = 32;
constexpr int kSTCGL = 33;
constexpr int kLTCGL = 34;
constexpr int kStatements = 35;
constexpr int kSUM = 37;

constexpr XlatePage kN = XlatePage::kPlusN;
constexpr XlatePage kFixed = XlatePage::kFixed;

// Codes whose record depends on the number as well: Form 5805F, and the closing
// kinds picked by code 45, where record 0 holds the place of the ATH kind that the
// California return lacks.
// clang-format off
constexpr XlateByCodeAndNumber kXlateByNumber[] = {
    // code  n   record  page
    {  31,   3,  24,     1 },  // FRM   5805F
    {  45,   1,  37,     1 },  // SUM
    {  45,   2,   0,     1 },  // BLANK BLANK
    {  45,   3,  26,     1 },  // FRM   W-2
    {  45,   4,  32,     1 },  // FRM   1099R
    {  45,   5,  31,     1 },  // FRM   W-2G
    {  45,   6,  36,     1 },  // FRM   PMT
};
// clang-format on

// The codes 1, 14, 18, 33 to 42 and 44 are not translated.
// clang-format off
constexpr XlateByCode kXlateByCode[] = {
    // code  record  page
    {   0,   35,     kN,     0 },  // STM nn
    {   2,    1,     kN,     0 },  // RET   540
    {   3,    2,     kN,     0 },  // SCH   CA
    {   4,    2,     kN,     1 },  // SCH   CA
    {   5,    3,     kN,     0 },  // SCH   D
    {   6,   27,     kN,     0 },  // SCH   D-1
    {   7,   28,     kN,     0 },  // SCH   G-1
    {   8,    4,     kFixed, 1 },  // SCH   P
    {   9,    4,     kFixed, 2 },  // SCH   P
    {  10,   29,     kN,     0 },  // SCH   S
    {  11,    5,     kN,     0 },  // FRM   3506
    {  12,    6,     kN,     0 },  // FRM   3510
    {  13,    7,     kN,     0 },  // FRM   3514
    {  15,    8,     kN,     0 },  // FRM   3523
    {  16,    9,     kN,     0 },  // FRM   3526
    {  17,   10,     kN,     0 },  // FRM   3532
    {  19,   11,     kN,     0 },  // FRM   3540
    {  20,   12,     kN,     0 },  // FRM   3548
    {  21,   13,     kN,     0 },  // FRM   3596
    {  22,   14,     kN,     0 },  // FRM   3800
    {  23,   15,     kN,     0 },  // FRM   3801
    {  24,   16,     kN,     0 },  // FRM   3803
    {  25,   17,     kN,     0 },  // FRM   3805E
    {  26,   18,     kN,     0 },  // FRM   3805P
    {  27,   19,     kN,     0 },  // FRM   3805V
    {  28,   20,     kN,     0 },  // FRM   3805Z
    {  29,   21,     kN,     0 },  // FRM   3806
    {  30,   22,     kN,     0 },  // FRM   3885A
    {  31,   23,     kN,     0 },  // FRM   5805
    {  32,   23,     kFixed, 3 },  // FRM   5805
    {  43,   30,     kN,     0 },  // SCH   X
};
// clang-format on

bool InRange(int record, int first, int last) { return record >= first && record <= last; }

}  // namespace

// A California record id is a class, three blanks and the form or schedule name
// left-aligned in six characters.
// clang-format off
const RecordIdEntry CCALRecordPage::RecordIdTable[kRecordTypes] = {
    //  record id       copies  record
    {"BLANK BLANK ",    0},  //  0
    {"RET   540   ",    1},  //  1
    {"SCH   CA    ",    1},  //  2
    {"SCH   D     ",    1},  //  3
    {"SCH   P     ",    1},  //  4
    {"FRM   3506  ",    1},  //  5
    {"FRM   3510  ",    1},  //  6
    {"FRM   3514  ",    1},  //  7
    {"FRM   3523  ",    1},  //  8
    {"FRM   3526  ",    1},  //  9
    {"FRM   3532  ",    1},  // 10
    {"FRM   3540  ",    1},  // 11
    {"FRM   3548  ",    1},  // 12
    {"FRM   3596  ",    1},  // 13
    {"FRM   3800  ",    1},  // 14
    {"FRM   3801  ",    1},  // 15
    {"FRM   3803  ",   10},  // 16
    {"FRM   3805E ",    5},  // 17
    {"FRM   3805P ",    2},  // 18
    {"FRM   3805V ",    1},  // 19
    {"FRM   3805Z ",    1},  // 20
    {"FRM   3806  ",    1},  // 21
    {"FRM   3885A ",   30},  // 22
    {"FRM   5805  ",    1},  // 23
    {"FRM   5805F ",    1},  // 24
    {"FRM   5870A ",    1},  // 25
    {"FRM   W-2   ",   50},  // 26
    {"SCH   D-1   ",    1},  // 27
    {"SCH   G-1   ",    2},  // 28
    {"SCH   S     ",    5},  // 29
    {"SCH   X     ",    1},  // 30
    {"FRM   W-2G  ",   30},  // 31
    {"FRM   1099R ",   20},  // 32
    {"FRM   STCGL ", 5000},  // 33
    {"FRM   LTCGL ", 5000},  // 34
    {"STM nn      ",    1},  // 35
    {"FRM   PMT   ",    5},  // 36
    {"SUM         ",    1},  // 37
};
// clang-format on

CCALRecordPage::CCALRecordPage() = default;

CCALRecordPage::CCALRecordPage(const CCALRecordPage& other) : CRecordPage(other) {}

CCALRecordPage& CCALRecordPage::operator=(const CCALRecordPage& other) {
  CRecordPage::operator=(other);
  return *this;
}

const char* CCALRecordPage::GetRecordIDFormNumberString() const {
  const RecordIdEntry* entry = FindRecord(RecordIdTable, nRecord);
  return entry ? entry->szRecordID : nullptr;
}

int CCALRecordPage::MaximumCopies() const {
  const RecordIdEntry* entry = FindRecord(RecordIdTable, nRecord);
  return entry ? entry->nMaxCopies : 0;
}

// The numbered forms, Form W-2, Form W-2G and Form 1099-R.
bool CCALRecordPage::bIsForm() const {
  return InRange(nRecord, 5, kFrmW2) || nRecord == kFrmW2G || nRecord == kFrm1099R;
}

// Schedules CA, D and P, and D-1, G-1, S and X.
bool CCALRecordPage::bIsSchedule() const {
  return InRange(nRecord, 2, 4) || InRange(nRecord, 27, 30);
}

bool CCALRecordPage::bIsNote() const { return false; }
bool CCALRecordPage::bIsStatementRecord() const { return nRecord == kStatements; }
bool CCALRecordPage::bIsSTCGL() const { return nRecord == kSTCGL; }
bool CCALRecordPage::bIsLTCGL() const { return nRecord == kLTCGL; }
bool CCALRecordPage::bIsMainForm() const { return nRecord == kMainForm; }
bool CCALRecordPage::bIsNTSBANK(int) const { return false; }
bool CCALRecordPage::bIsNTSBANK() const { return false; }
bool CCALRecordPage::bIsFED() const { return false; }

int CCALRecordPage::nStatementRecords() const { return kStatements; }
int CCALRecordPage::nTotalRecordTypes() const { return kRecordTypes; }
int CCALRecordPage::nFrmW2() const { return kFrmW2; }
int CCALRecordPage::nFrmW2G() const { return kFrmW2G; }
int CCALRecordPage::nFrm1099R() const { return kFrm1099R; }
int CCALRecordPage::nATHRec() const { return 0; }  // the California return has no ATH kind
int CCALRecordPage::nSUMRec() const { return kSUM; }
int CCALRecordPage::n_MD() const { return 5; }

const char* CCALRecordPage::IsBlocked(int) const { return nullptr; }

void CCALRecordPage::SetXlate(int code, int n) {
  ApplyXlate(kXlateByNumber, kXlateByCode, code, n, *this);
}

void CCALRecordPage::SetSTCGL() { Set(kSTCGL, 0); }
void CCALRecordPage::SetLTCGL() { Set(kLTCGL, 0); }

// The California table has no note kinds: these shortcuts select no record.
void CCALRecordPage::SetPreparerNotes() { Set(0, 0); }
void CCALRecordPage::SetElectionExplanation() { Set(0, 0); }
void CCALRecordPage::SetRegulatoryExplanation() { Set(0, 0); }

void CCALRecordPage::SetStatementRecords() { Set(kStatements, 0); }

void CCALRecordPage::SetSoftwareIDN(char* idn, char* /*unused*/) {
  std::memcpy(idn, kSoftwareIDN, sizeof kSoftwareIDN);
}
