// Everything the federal record-page library exports to the host: the federal
// record/page class, its record-id table, e-file messages and statement headers.
#ifndef RECORDPAGES_FED_FEDPAGES_H_
#define RECORDPAGES_FED_FEDPAGES_H_

#include "recordpages/common/record_page.h"
#include "recordpages/common/record_tables.h"

class RECORDPAGES_EXPORT CFEDRecordPage : public CRecordPage {
 public:
  static constexpr int kRecordTypes = 94;
  static const RecordIdEntry RecordIdTable[kRecordTypes];

  CFEDRecordPage();
  CFEDRecordPage(const CFEDRecordPage& other);
  CFEDRecordPage& operator=(const CFEDRecordPage& other);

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

  bool bIsPreparerNotes() const;
  bool bIsElectionExplanation() const;
  bool bIsRegulatoryExplanation() const;

  // E-file refusals for a missing name control and a missing employer address.
  // The text lives in a library buffer of 256 characters shared by all objects
  // and stays valid until the next call of the same operation.
  char* NMCerror(int copy) const;
  char* EADerror(int copy) const;
};

// The federal supporting statements, indexed by statement number.
extern "C" {
RECORDPAGES_EXPORT extern const STMHeaderEntry STMHeader[256];
}

// For hosts that load the library at run time and find its operations by name
// (dlsym): a new federal record page, with no record and page 0, to be called
// through the CRecordPage interface, and its release. Create answers null when
// memory runs out; Free takes only what Create gave, or null.
extern "C" {
RECORDPAGES_EXPORT CRecordPage* CreateFEDRecordPage();
RECORDPAGES_EXPORT void FreeFEDRecordPage(CRecordPage* page);
}

#endif  // RECORDPAGES_FED_FEDPAGES_H_
