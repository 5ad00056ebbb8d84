// DocTable's lookups of documents by name and record id (see doc_table.h).
#include "mefgen/common/doc_table.h"

#include "mefgen/common/header_fields.h"
#include "mefgen/common/print_lines.h"

namespace mefgen {

long DocTable::LastLookedUpRow() const {
  const long last_row = static_cast<long>(rows.size()) - 1;
  return docCount < last_row ? docCount : last_row;
}

bool DocTable::Indexed() const {
  return index_.docCount == docCount && index_.rowCount == rows.size();
}

void DocTable::IndexRows(const PrintLines& lines) {
  index_ = Index();
  const long last = LastLookedUpRow();
  for (long r = 1; r <= last; ++r) {
    index_.rowsByName[rows[r].docName].push_back(r);
    index_.firstRowByRecordId.try_emplace(RecordId(lines.Line(rows[r].firstLine)), r);
  }
  index_.docCount = docCount;
  index_.rowCount = rows.size();
}

long DocTable::FirstRowNamed(std::string_view name) const {
  long first = -1;
  ForEachRowNamed(name, [&first](long r) {
    first = r;
    return true;
  });
  return first;
}

long DocTable::FirstRowWithRecordId(const std::string& record_id, const PrintLines& lines) const {
  if (Indexed()) {
    auto it = index_.firstRowByRecordId.find(record_id);
    return it == index_.firstRowByRecordId.end() ? -1 : it->second;
  }
  const long last = LastLookedUpRow();
  for (long r = 1; r <= last; ++r) {
    if (RecordId(lines.Line(rows[r].firstLine)) == record_id) return r;
  }
  return -1;
}

}  // namespace mefgen
