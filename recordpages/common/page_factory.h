// Making and freeing a record page of a library's own class for the plain entry
// points that hosts loading a library at run time call.
#ifndef RECORDPAGES_COMMON_PAGE_FACTORY_H_
#define RECORDPAGES_COMMON_PAGE_FACTORY_H_

#include <new>

#include "recordpages/common/record_page.h"

// A new page of class Page, or null when memory runs out.
template <typename Page>
CRecordPage* MakePage() {
  void* memory = ::operator new(sizeof(Page), std::nothrow);
  return memory != nullptr ? new (memory) Page() : nullptr;
}

// CRecordPage has no virtual destructor (its layout is fixed), so a page is
// destroyed as the class MakePage made it.
template <typename Page>
void FreePage(CRecordPage* page) {
  if (page == nullptr) return;
  Page* own = static_cast<Page*>(page);
  own->~Page();
  ::operator delete(own);
}

#endif  // RECORDPAGES_COMMON_PAGE_FACTORY_H_
