// Row types of the record-page libraries' constant tables: record kinds, form-code
// translations and statement headers, with the lookups both libraries share.
#ifndef RECORDPAGES_COMMON_RECORD_TABLES_H_
#define RECORDPAGES_COMMON_RECORD_TABLES_H_

#include <cstdint>
#include <span>

#include "recordpages/common/record_page.h"

// One record kind: its 12-character record id and how many copies a return may hold.
struct RecordIdEntry {
  char szRecordID[13];
  int32_t nMaxCopies;
};

// One supporting statement: its header text and its schema name or column
// headings. Both are null for an unused statement number.
struct STMHeaderEntry {
  const char* pszHeader;
  const char* pszGroup;
};

// The entry of `record`, or null when the record lies outside the table.
inline const RecordIdEntry* FindRecord(std::span<const RecordIdEntry> table, int record) {
  if (record < 0 || static_cast<std::size_t>(record) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(record)];
}

// A host form code that always gives the same record. The page is n plus `page`
// (kPlusN) or `page` itself (kFixed).
enum class XlatePage { kPlusN, kFixed };

struct XlateByCode {
  int code;
  int record;
  XlatePage rule;
  int page;
};

// A host form code whose record depends on the number n as well; such a row
// always wins over a row of the same code in the by-code table.
struct XlateByCodeAndNumber {
  int code;
  int n;
  int record;
  int page;
};

// Sets record and page of `target` from a host form code and a number; a code and
// number that neither table knows leave `target` unchanged.
void ApplyXlate(std::span<const XlateByCodeAndNumber> by_number,
                std::span<const XlateByCode> by_code, int code, int n, CRecordPage& target);

#endif  // RECORDPAGES_COMMON_RECORD_TABLES_H_
