// The record/page value with which the host names one page of one record of a
// return; both record-page libraries export it and derive their own class from it.
#ifndef RECORDPAGES_COMMON_RECORD_PAGE_H_
#define RECORDPAGES_COMMON_RECORD_PAGE_H_

#include <cstdint>

// The libraries are built with hidden visibility; only what carries this mark is
// seen by the host.
#define RECORDPAGES_EXPORT __attribute__((visibility("default")))

// The virtual operations are the host's calling interface: their order fixes the
// layout of the table the host calls through, so it must not change.
class RECORDPAGES_EXPORT CRecordPage {
 public:
  CRecordPage();
  CRecordPage(const CRecordPage& other);
  CRecordPage& operator=(const CRecordPage& other);

  void Set(int record, int page);
  int Record() const;
  int Page() const;
  bool bIsCGL() const;
  bool bIsCAL() const;

  virtual const char* GetRecordIDFormNumberString() const = 0;
  virtual int MaximumCopies() const = 0;
  virtual bool bIsForm() const = 0;
  virtual bool bIsSchedule() const = 0;
  virtual bool bIsNote() const = 0;
  virtual bool bIsStatementRecord() const = 0;
  virtual bool bIsSTCGL() const = 0;
  virtual bool bIsLTCGL() const = 0;
  virtual bool bIsMainForm() const = 0;
  virtual bool bIsNTSBANK(int) const = 0;
  virtual bool bIsNTSBANK() const = 0;
  virtual bool bIsFED() const = 0;
  virtual int nStatementRecords() const = 0;
  virtual int nTotalRecordTypes() const = 0;
  virtual int nFrmW2() const = 0;
  virtual int nFrmW2G() const = 0;
  virtual int nFrm1099R() const = 0;
  virtual int nATHRec() const = 0;
  virtual int nSUMRec() const = 0;
  virtual int n_MD() const = 0;
  virtual const char* IsBlocked(int) const = 0;
  virtual void SetXlate(int code, int n) = 0;
  virtual void SetSTCGL() = 0;
  virtual void SetLTCGL() = 0;
  virtual void SetPreparerNotes() = 0;
  virtual void SetElectionExplanation() = 0;
  virtual void SetRegulatoryExplanation() = 0;
  virtual void SetStatementRecords() = 0;

  int32_t nRecord;  // index into the derived class's record-id table; 0 is no record
  int32_t nPage;    // copy or page of that record, from 1; 0 for a whole kind
};

#endif  // RECORDPAGES_COMMON_RECORD_PAGE_H_
