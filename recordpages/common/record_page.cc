// Storage, copying and the two table-independent predicates of the record/page value.
#include "recordpages/common/record_page.h"

CRecordPage::CRecordPage() : nRecord(0), nPage(0) {}

CRecordPage::CRecordPage(const CRecordPage& other) : nRecord(other.nRecord), nPage(other.nPage) {}

// Only the two numbers travel; the object keeps its own class.
CRecordPage& CRecordPage::operator=(const CRecordPage& other) {
  nRecord = other.nRecord;
  nPage = other.nPage;
  return *this;
}

void CRecordPage::Set(int record, int page) {
  nRecord = record;
  nPage = page;
}

int CRecordPage::Record() const { return nRecord; }

int CRecordPage::Page() const { return nPage; }

bool CRecordPage::bIsCGL() const { return bIsSTCGL() || bIsLTCGL(); }

bool CRecordPage::bIsCAL() const { return !bIsFED(); }
