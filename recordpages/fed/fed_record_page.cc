// The federal answers of the record/page value: predicates and fixed record
// numbers over the federal record-id table, and the host's form-code translation.
#include "recordpages/fed/fedpages.h"

namespace {

constexpr int kMainForm = 1;
constexpr int kFrm1099R = 18;
constexpr int kSTCGL = 9;
constexpr int kLTCGL = 10;
constexpr int kFrmW2 = 84;
constexpr int kFrmW2G = 85;
constexpr int kStatements = 86;
constexpr int kFrmPMT = 87;
constexpr int kPreparerNotes = 88;
constexpr int kElectionExplanation = 89;
constexpr int kRegulatoryExplanation = 90;
constexpr int kATH = 92;
constexpr int kSUM = 93;

constexpr XlatePage kN = XlatePage::kPlusN;
constexpr XlatePage kFixed = XlatePage::kFixed;

// Codes whose record depends on the number as well: the three numbered schedules,
// Form 2210F and the closing kinds picked by code 90.
// clang-format off
constexpr XlateByCodeAndNumber kXlateByNumber[] = {
    // code  n   record  page
    {  12,   1,   2,     1 },  // SCH  11040
    {  12,   2,   3,     1 },  // SCH  21040
    {  12,   3,   4,     1 },  // SCH  31040
    {  19,   4,  24,     1 },  // FRM   2210F
    {  90,   1,  93,     1 },  // SUM
    {  90,   2,  92,     1 },  // ATH
    {  90,   3,  84,     1 },  // FRM   W-2
    {  90,   4,  18,     1 },  // FRM   1099R
    {  90,   5,  85,     1 },  // FRM   W-2G
    {  90,   6,  87,     1 },  // FRM   PMT
};
// clang-format on

// The codes 1, 3, 36, 38, 51, 64, 81, 87, 88 and 89 are not translated.
// clang-format off
constexpr XlateByCode kXlateByCode[] = {
    // code  record  page
    {   0,   86,     kN,     0 },  // STM nn
    {   2,    1,     kN,     0 },  // RET   1040
    {   4,    6,     kN,     0 },  // SCH  A1040
    {   5,    7,     kN,     0 },  // SCH  B1040
    {   6,    8,     kN,     0 },  // SCH  C1040
    {   7,   11,     kN,     0 },  // SCH  D1040
    {   8,   12,     kN,     0 },  // SCH  E1040
    {   9,   13,     kN,     0 },  // SCHEIC1040
    {  10,   14,     kN,     0 },  // SCH  F1040
    {  11,   15,     kN,     0 },  // SCH  H1040
    {  13,   16,     kN,     0 },  // SCH  R1040
    {  14,   17,     kFixed, 1 },  // SCH SE1040
    {  15,   19,     kN,     0 },  // FRM   1116
    {  16,   20,     kN,     0 },  // FRM   1310
    {  17,   21,     kN,     0 },  // FRM   2106
    {  18,   22,     kN,     0 },  // FRM   2120
    {  19,   23,     kN,     0 },  // FRM   2210
    {  20,   23,     kN,     3 },  // FRM   2210, pages after the first three
    {  21,   25,     kN,     0 },  // FRM   2350
    {  22,   26,     kN,     0 },  // FRM   2441
    {  23,   27,     kN,     0 },  // FRM   2555
    {  24,   28,     kN,     0 },  // FRM   2848
    {  25,   29,     kN,     0 },  // FRM   3468
    {  26,   30,     kN,     0 },  // FRM   3800
    {  27,   30,     kFixed, 3 },  // FRM   3800
    {  28,   31,     kN,     0 },  // FRM   3903
    {  29,   32,     kN,     0 },  // FRM   4136
    {  30,   33,     kN,     0 },  // FRM   4137
    {  31,   34,     kN,     0 },  // FRM   4255
    {  32,   35,     kN,     0 },  // FRM   4562
    {  33,   36,     kN,     0 },  // FRM   4684
    {  34,   37,     kN,     0 },  // FRM   4797
    {  35,   38,     kN,     0 },  // FRM   4835
    {  37,   39,     kN,     0 },  // FRM   4952
    {  39,   40,     kN,     0 },  // FRM   4972
    {  40,   41,     kN,     0 },  // FRM   5329
    {  41,   42,     kN,     0 },  // FRM   5405
    {  42,   43,     kN,     0 },  // FRM   5695
    {  43,   44,     kN,     0 },  // FRM   5884
    {  44,   45,     kN,     0 },  // FRM   6198
    {  45,   46,     kN,     0 },  // FRM   6251
    {  46,   47,     kN,     0 },  // FRM   6252
    {  47,   48,     kN,     0 },  // FRM   6478
    {  48,   49,     kN,     0 },  // FRM   6765
    {  49,   50,     kN,     0 },  // FRM   6781
    {  50,   51,     kN,     0 },  // FRM   8283
    {  52,   52,     kN,     0 },  // FRM   8379
    {  53,   53,     kN,     0 },  // FRM   8396
    {  54,   54,     kN,     0 },  // FRM   8582
    {  55,   55,     kN,     0 },  // FRM   8586
    {  56,   56,     kN,     0 },  // FRM   8594
    {  57,   57,     kN,     0 },  // FRM   8606
    {  58,   58,     kN,     0 },  // FRM   8611
    {  59,   59,     kN,     0 },  // FRM   8615
    {  60,   60,     kN,     0 },  // FRM   8801
    {  61,    5,     kN,     0 },  // FRM   8812
    {  62,   61,     kN,     0 },  // FRM   8814
    {  63,   62,     kN,     0 },  // FRM   8815
    {  65,   63,     kN,     0 },  // FRM   8824
    {  66,   64,     kN,     0 },  // FRM   8828
    {  67,   65,     kN,     0 },  // FRM   8829
    {  68,   66,     kN,     0 },  // FRM   8839
    {  69,   67,     kN,     0 },  // FRM   8846
    {  70,   68,     kN,     0 },  // FRM   8853
    {  71,   69,     kN,     0 },  // FRM   8862
    {  72,   70,     kN,     0 },  // FRM   8863
    {  73,   71,     kN,     0 },  // FRM   8867
    {  74,   72,     kN,     0 },  // FRM   8880
    {  75,   73,     kN,     0 },  // FRM   8885
    {  76,   74,     kN,     0 },  // FRM   8889
    {  77,   75,     kN,     0 },  // FRM   8910
    {  78,   76,     kN,     0 },  // FRM   8917
    {  79,   77,     kN,     0 },  // FRM   8936
    {  80,   78,     kN,     0 },  // FRM   8941
    {  82,   79,     kN,     0 },  // FRM   8949
    {  83,   80,     kN,     0 },  // FRM   8959
    {  84,   81,     kN,     0 },  // FRM   8960
    {  85,   82,     kN,     0 },  // FRM   8962
    {  86,   83,     kN,     0 },  // FRM   8995
};
// clang-format on

bool InRange(int record, int first, int last) { return record >= first && record <= last; }

}  // namespace

CFEDRecordPage::CFEDRecordPage() = default;

CFEDRecordPage::CFEDRecordPage(const CFEDRecordPage& other) : CRecordPage(other) {}

CFEDRecordPage& CFEDRecordPage::operator=(const CFEDRecordPage& other) {
  CRecordPage::operator=(other);
  return *this;
}

const char* CFEDRecordPage::GetRecordIDFormNumberString() const {
  const RecordIdEntry* entry = FindRecord(RecordIdTable, nRecord);
  return entry ? entry->szRecordID : nullptr;
}

int CFEDRecordPage::MaximumCopies() const {
  const RecordIdEntry* entry = FindRecord(RecordIdTable, nRecord);
  return entry ? entry->nMaxCopies : 0;
}

// Only Form W-2, Form W-2G, the statements and the payment form count as forms;
// the numbered forms, records 18 to 83, do not.
bool CFEDRecordPage::bIsForm() const { return InRange(nRecord, kFrmW2, kFrmPMT); }

// Schedule A to Schedule SE, the capital gain/loss kinds 9 and 10 included.
bool CFEDRecordPage::bIsSchedule() const { return InRange(nRecord, 6, 17); }

bool CFEDRecordPage::bIsNote() const {
  return InRange(nRecord, kPreparerNotes, kRegulatoryExplanation);
}

bool CFEDRecordPage::bIsStatementRecord() const { return nRecord == kStatements; }
bool CFEDRecordPage::bIsSTCGL() const { return nRecord == kSTCGL; }
bool CFEDRecordPage::bIsLTCGL() const { return nRecord == kLTCGL; }
bool CFEDRecordPage::bIsMainForm() const { return nRecord == kMainForm; }
bool CFEDRecordPage::bIsNTSBANK(int) const { return false; }
bool CFEDRecordPage::bIsNTSBANK() const { return false; }
bool CFEDRecordPage::bIsFED() const { return true; }

int CFEDRecordPage::nStatementRecords() const { return kStatements; }
int CFEDRecordPage::nTotalRecordTypes() const { return kRecordTypes; }
int CFEDRecordPage::nFrmW2() const { return kFrmW2; }
int CFEDRecordPage::nFrmW2G() const { return kFrmW2G; }
int CFEDRecordPage::nFrm1099R() const { return kFrm1099R; }
int CFEDRecordPage::nATHRec() const { return kATH; }
int CFEDRecordPage::nSUMRec() const { return kSUM; }
int CFEDRecordPage::n_MD() const { return 7; }

const char* CFEDRecordPage::IsBlocked(int) const { return nullptr; }

void CFEDRecordPage::SetXlate(int code, int n) {
  ApplyXlate(kXlateByNumber, kXlateByCode, code, n, *this);
}

void CFEDRecordPage::SetSTCGL() { Set(kSTCGL, 0); }
void CFEDRecordPage::SetLTCGL() { Set(kLTCGL, 0); }
void CFEDRecordPage::SetPreparerNotes() { Set(kPreparerNotes, 0); }
void CFEDRecordPage::SetElectionExplanation() { Set(kElectionExplanation, 0); }
void CFEDRecordPage::SetRegulatoryExplanation() { Set(kRegulatoryExplanation, 0); }
void CFEDRecordPage::SetStatementRecords() { Set(kStatements, 0); }

bool CFEDRecordPage::bIsPreparerNotes() const { return nRecord == kPreparerNotes; }
bool CFEDRecordPage::bIsElectionExplanation() const { return nRecord == kElectionExplanation; }
bool CFEDRecordPage::bIsRegulatoryExplanation() const { return nRecord == kRegulatoryExplanation; }
