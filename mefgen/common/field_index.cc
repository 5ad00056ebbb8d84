// Field lines of a document, indexed by field number (see field_index.h).
#include "mefgen/common/field_index.h"

#include <string_view>

#include "mefgen/common/print_lines.h"
#include "mefgen/common/text_rules.h"

namespace mefgen {

namespace {

// The index of a small whole field number in the direct table, or -1.
long DirectIndex(float field) {
  constexpr float kDirectFields = 4096;
  if (!(field >= 0 && field < kDirectFields)) return -1;
  long whole = static_cast<long>(field);
  return static_cast<float>(whole) == field ? whole : -1;
}

}  // namespace

void FieldIndex::Slots::Empty() {
  for (long at : touched) direct[at] = 0;
  touched.clear();
  other.clear();
  first = -1;
  last = -1;
}

void FieldIndex::Slots::Add(float field, long slot) {
  long at = DirectIndex(field);
  if (at < 0) {
    other.try_emplace(field, slot);
    return;
  }
  if (static_cast<long>(direct.size()) <= at) direct.resize(at + 1, 0);
  if (direct[at] == 0) {
    direct[at] = slot + 1;
    touched.push_back(at);
  }
}

long FieldIndex::Slots::Find(float field) const {
  long at = DirectIndex(field);
  if (at < 0) {
    auto it = other.find(field);
    return it == other.end() ? -1 : it->second;
  }
  return at < static_cast<long>(direct.size()) ? direct[at] - 1 : -1;
}

void FieldIndex::Slots::Fill(const PrintLines& lines, long first_line, long last_line) {
  Empty();
  first = first_line;
  last = last_line;
  // Slots past the stored lines are empty and carry no field.
  long end = last_line < lines.size() ? last_line : lines.size() - 1;
  for (long slot = first_line + 1; slot <= end; ++slot) {
    std::string_view line = lines.Line(slot);
    float number = line.size() > 1 ? ReadNumber(line.substr(1)) : 0.0f;
    Add(number, slot);
  }
}

FieldIndex::Slots& FieldIndex::RangeSlots(const PrintLines& lines, long first, long last) {
  // A rewritten print-data line may change what a range holds.
  if (generation_ != lines.generation()) {
    for (Slots& slots : ranges_) slots.Empty();
    generation_ = lines.generation();
  }
  ++uses_;
  Slots* found = &ranges_[last_];
  if (found->first != first || found->last != last) {
    found = nullptr;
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
    last_ = static_cast<int>(found - ranges_.data());
  }
  found->lastUse = uses_;
  return *found;
}

long FieldIndex::FindFieldLine(const PrintLines& lines, long first, long last, float field) {
  if (last <= first) return -1;
  return RangeSlots(lines, first, last).Find(field);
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
