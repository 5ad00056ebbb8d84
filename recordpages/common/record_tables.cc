// Form-code translation shared by both record-page libraries.
#include "recordpages/common/record_tables.h"

void ApplyXlate(std::span<const XlateByCodeAndNumber> by_number,
                std::span<const XlateByCode> by_code, int code, int n, CRecordPage& target) {
  for (const XlateByCodeAndNumber& row : by_number) {
    if (row.code == code && row.n == n) {
      target.Set(row.record, row.page);
      return;
    }
  }
  for (const XlateByCode& row : by_code) {
    if (row.code != code) continue;
    if (row.rule == XlatePage::kFixed) {
      target.Set(row.record, row.page);
    } else {
      // The host may pass any number; the page wraps instead of overflowing.
      target.Set(row.record,
                 static_cast<int>(static_cast<unsigned>(n) + static_cast<unsigned>(row.page)));
    }
    return;
  }
}
