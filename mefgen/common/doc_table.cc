// DocTable's lookups of documents by name and record id (see doc_table.h).
#include "mefgen/common/doc_table.h"

#include <cstring>

#include "mefgen/common/header_fields.h"
#include "mefgen/common/print_lines.h"
#include "mefgen/common/text_rules.h"

namespace mefgen {

// Answers questions about rows by name or record id from an index that IndexRows builds in one
// pass, or by walking the rows when that index does not fit the table. Indexed decides this on
// each call from docCount and the row count alone, so the names and header lines of rows 1 on must
// stay as they are once indexed. Both ways stop at the row given here, which keeps their answers
// the same.
long DocTable::LastLookedUpRow() const {
  const long last_row = static_cast<long>(rows.size()) - 1;
  return docCount < last_row ? docCount : last_row;
}

bool DocTable::Indexed() const {
  return index_.docCount == docCount && index_.rowCount == rows.size();
}

// Probes slot by slot from the hash, wrapping by the mask, which needs a power of two: with 8
// slots, hash 15 starts at slot 7 and goes on at 0. The loop ends only because IndexRows leaves at
// least half the slots empty.
size_t DocTable::NameSlotAt(std::string_view name, size_t hash) const {
  const std::vector<NameSlot>& slots = index_.nameSlots;
  const size_t mask = slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const NameSlot& slot = slots[i];
    if (slot.count == 0) return i;
    if (slot.hash == hash && rows[slot.firstRow].docName == name) return i;
  }
}

void DocTable::IndexRows(const PrintLines& lines) {
  index_ = Index();
  const long last = LastLookedUpRow();
  const size_t row_count = last > 0 ? static_cast<size_t>(last) : 0;
  // At least twice as many slots as rows: a lookup meets few other names.
  size_t slot_count = 8;
  while (slot_count < 2 * row_count) slot_count *= 2;
  // Five rows ask for 10 slots, so 8 doubles to 16.
  std::vector<NameSlot>& slots = index_.nameSlots;
  slots.resize(slot_count);

  // First the slot of each name and how many rows it has, then its rows in
  // place, in row order.
  std::vector<size_t> slot_of_row(row_count + 1, 0);
  for (long r = 1; r <= last; ++r) {
    const std::string& name = rows[r].docName;
    const size_t hash = NameHash()(name);
    const size_t at = NameSlotAt(name, hash);
    if (slots[at].count == 0) {
      slots[at].hash = hash;
      slots[at].firstRow = r;
    }
    slots[at].count += 1;
    slot_of_row[r] = at;
    // try_emplace keeps the first row of a repeated record id, as the walk in FirstRowWithRecordId
    // does.
    index_.firstRowByRecordId.try_emplace(RecordId(lines.Line(rows[r].firstLine)), r);
  }
  // Running totals give each name its own stretch of namedRows: counts 2, 0, 3 begin at 0, 2, 2.
  uint32_t begin = 0;
  for (NameSlot& slot : slots) {
    slot.begin = begin;
    begin += slot.count;
  }
  index_.namedRows.resize(begin);
  std::vector<uint32_t> placed(slot_count, 0);
  for (long r = 1; r <= last; ++r) {
    const size_t at = slot_of_row[r];
    index_.namedRows[slots[at].begin + placed[at]++] = r;
  }
  index_.numberEnds.resize(begin);
  for (uint32_t k = 0; k < begin; ++k) {
    const float number = rows[index_.namedRows[k]].docNumber;
    AppendNumberText(index_.numberTexts, number);
    index_.numberTexts += ' ';
    index_.numberEnds[k] = {number, static_cast<uint32_t>(index_.numberTexts.size())};
  }
  // Until these two are set the index matches no table, so they come last.
  index_.docCount = docCount;
  index_.rowCount = rows.size();
}

void DocTable::AppendRowNumbers(std::string_view name, bool first_only, std::string& out) const {
  if (Indexed()) {
    const NameSlot& slot = index_.nameSlots[NameSlotAt(name, NameHash()(name))];
    const uint32_t count = first_only && slot.count > 1 ? 1 : slot.count;
    bool kept = true;
    for (uint32_t k = slot.begin; k < slot.begin + count; ++k) {
      const float now = rows[index_.namedRows[k]].docNumber;
      // Compared by bytes, so a NaN equals itself and -0 differs from 0, which could be written
      // differently.
      kept = kept && std::memcmp(&now, &index_.numberEnds[k].number, sizeof now) == 0;
    }
    if (kept && count > 0) {
      // A text begins where the entry before it ends, even when that entry belongs to another
      // name.
      const uint32_t begin = slot.begin == 0 ? 0 : index_.numberEnds[slot.begin - 1].end;
      const uint32_t end = index_.numberEnds[slot.begin + count - 1].end;
      out.append(index_.numberTexts, begin, end - begin);
      return;
    }
  }
  // Returning first_only ends the walk after one row.
  ForEachRowNamed(name, [&](long r) {
    AppendNumberText(out, rows[r].docNumber);
    out += ' ';
    return first_only;
  });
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
