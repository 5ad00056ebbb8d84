// The plain entry points with which a host that loads the California library at
// run time makes and frees a record page (see calpages.h).
#include "recordpages/cal/calpages.h"
#include "recordpages/common/page_factory.h"

CRecordPage* CreateCALRecordPage() { return MakePage<CCALRecordPage>(); }

void FreeCALRecordPage(CRecordPage* page) { FreePage<CCALRecordPage>(page); }
