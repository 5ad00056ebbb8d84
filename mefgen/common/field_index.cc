// Field lines of a document, indexed by field number (see field_index.h).
#include "mefgen/common/field_index.h"

#include <string_view>

#include "mefgen/common/text_rules.h"

namespace mefgen {

// Keeps, for a few ranges of lines, tables from field number to first line. SwitchRange returns a
// kept range or has Fill index the new one over the range left longest ago. The direct table
// stores slot + 1 so that 0 can mean no line, and touched lists its used entries, so emptying
// clears just those and keeps the memory for the next range.
void FieldIndex::Slots::Empty() {
  for (long at : touched) direct[at] = 0;
  touched.clear();
  other.clear();
  first = -1;
  last = -1;
}

// Add comes here only when the number has no entry yet in the direct table, so nothing earlier can
// be overwritten: field 50 with 20 entries grows the table to 51.
void FieldIndex::Slots::AddRare(float field, long slot) {
  long at = DirectIndex(field);
  if (at < 0) {
    other.try_emplace(field, slot);
    return;
  }
  direct.resize(at + 1, 0);
  direct[at] = slot + 1;
  touched.push_back(at);
}

inline void FieldIndex::Slots::AddDirect(long at, long slot) {
  if (direct[at] == 0) {
    direct[at] = slot + 1;
    touched.push_back(at);
  }
}

inline void FieldIndex::Slots::Add(float field, long slot) {
  long at = DirectIndex(field);
  if (at < 0 || at >= static_cast<long>(direct.size())) {
    AddRare(field, slot);
    return;
  }
  AddDirect(at, slot);
}

long FieldIndex::Slots::FindOther(float field) const {
  auto it = other.find(field);
  return it == other.end() ? -1 : it->second;
}

void FieldIndex::Slots::Fill(const PrintLines& lines, long first_line, long last_line) {
  Empty();
  first = first_line;
  last = last_line;
  // Slots past the stored lines are empty and carry no field.
  long end = last_line < lines.size() ? last_line : lines.size() - 1;
  for (long slot = first_line + 1; slot <= end; ++slot) {
    std::string_view line = lines.Line(slot);
    // Most field lines start with a small whole field number ("F10  9229").
    unsigned whole;
    // A whole number past the table's end takes the slower path below, which grows the table for
    // later lines.
    if (line.size() > 1 && ReadLeadingWhole(line.substr(1), whole) && whole < direct.size()) {
      AddDirect(whole, slot);
      continue;
    }
    // A line too short to hold a number counts as field 0.
    float number = line.size() > 1 ? ReadNumber(line.substr(1)) : 0.0f;
    Add(number, slot);
  }
}

FieldIndex::Slots& FieldIndex::SwitchRange(const PrintLines& lines, long first, long last) {
  // A rewritten print-data line may change what a range holds.
  if (generation_ != lines.generation()) {
    // Emptied ranges have bounds of -1, which match no request, since FindFieldLine turns empty
    // ranges away first.
    for (Slots& slots : ranges_) slots.Empty();
    generation_ = lines.generation();
  }
  Slots& left = ranges_[current_];
  if (left.first == first && left.last == last) return left;
  // Stamped on leaving, the range just left has the highest stamp and is not the one refilled.
  left.lastUse = ++uses_;
  Slots* found = nullptr;
  Slots* oldest = &ranges_[0];
  for (Slots& slots : ranges_) {
    if (slots.first == first && slots.last == last) {
      found = &slots;
      break;
    }
    if (slots.lastUse < oldest->lastUse) oldest = &slots;
  }
  if (found == nullptr) {
    found = oldest;
    found->Fill(lines, first, last);
  }
  current_ = static_cast<int>(found - ranges_.data());
  return *found;
}

size_t FieldIndex::HeldBytes() const {
  size_t bytes = 0;
  for (const Slots& slots : ranges_) {
    bytes += slots.direct.capacity() * sizeof(long) + slots.touched.capacity() * sizeof(long);
    bytes += slots.other.bucket_count() * sizeof(void*) + slots.other.size() * 4 * sizeof(long);
  }
  return bytes;
}

}  // namespace mefgen
