// The plain entry points with which a host that loads the federal library at
// run time makes and frees a record page (see fedpages.h).
#include "recordpages/common/page_factory.h"
#include "recordpages/fed/fedpages.h"

CRecordPage* CreateFEDRecordPage() { return MakePage<CFEDRecordPage>(); }

void FreeFEDRecordPage(CRecordPage* page) { FreePage<CFEDRecordPage>(page); }
