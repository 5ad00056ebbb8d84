// Everything the California record-page library exports to the host: the
// California record/page class, its record-id table, the software identification
// number and the statement headers.
#ifndef RECORDPAGES_CAL_CALPAGES_H_
#define RECORDPAGES_CAL_CALPAGES_H_

#include "recordpages/common/record_page.h"
#include "recordpages/common/record_tables.h"

class RECORDPAGES_EXPORT CCALRecordPage : public CRecordPage {
 public:
  static constexpr int kRecordTypes = 38;
  static const RecordIdEntry RecordIdTable[kRecordTypes];

  CCALRecordPage();
  CCALRecordPage(const CCALRecordPage& other);
  CCALRecordPage& operator=(const CCALRecordPage& other);

  const char* GetRecordIDFormNumberString() const override;
  int MaximumCopies() const override;
  bool bIsForm() const override;
  bool bIsSchedule() const override;
  bool bIsNote() const override;
  bool bIsStatementRecord() const override;
  bool bIsSTCGL() const override;
  bool bIsLTCGL() const override;
  bool bIsMainForm() const override;
  bool bIsNTSBANK(int) const override;
  bool bIsNTSBANK() const override;
  bool bIsFED() const override;
  int nStatementRecords() const override;
  int nTotalRecordTypes() const override;
  int nFrmW2() const override;
  int nFrmW2G() const override;
  int nFrm1099R() const override;
  int nATHRec() const override;
  int nSUMRec() const override;
  int n_MD() const override;
  const char* IsBlocked(int) const override;
  void SetXlate(int code, int n) override;
  void SetSTCGL() override;
  void SetLTCGL() override;
  void SetPreparerNotes() override;
  void SetElectionExplanation() override;
  void SetRegulatoryExplanation() override;
  void SetStatementRecords() override;

  // Copies the product's 8-digit software identification number and its
  // terminating zero into `idn`, which must hold 9 characters. The second
  // argument is not used.
  void SetSoftwareIDN(char* idn, char* unused);
};

// The California supporting statements, indexed by statement number.
extern "C" {
RECORDPAGES_EXPORT extern const STMHeaderEntry CALSTMHeader[256];
}

// For hosts that load the library at run time and find its operations by name
// (dlsym): a new California record page, with no record and page 0, to be called
// through the CRecordPage interface, and its release. Create answers null when
// memory runs out; Free takes only what Create gave, or null.
extern "C" {
RECORDPAGES_EXPORT CRecordPage* CreateCALRecordPage();
RECORDPAGES_EXPORT void FreeCALRecordPage(CRecordPage* page);
}

#endif  // RECORDPAGES_CAL_CALPAGES_H_
