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

void FieldIndex::Slots::Add(float field, long slot) {
  long at = DirectIndex(field);
  if (at < 0) {
    other.try_emplace(field, slot);
    return;
  }
  if (static_cast<long>(direct.size()) <= at) direct.resize(at + 1, 0);
  if (direct[at] == 0) direct[at] = slot + 1;
}

long FieldIndex::Slots::Find(float field) const {
  long at = DirectIndex(field);
  if (at < 0) {
    auto it = other.find(field);
    return it == other.end() ? -1 : it->second;
  }
  return at < static_cast<long>(direct.size()) ? direct[at] - 1 : -1;
}

const FieldIndex::Slots& FieldIndex::RangeSlots(const PrintLines& lines, long first, long last) {
  // A rewritten print-data line may change what a range holds.
  if (generation_ != lines.generation()) {
    ranges_.clear();
    last_slots_ = nullptr;
    generation_ = lines.generation();
  }
  if (last_slots_ != nullptr && last_range_ == std::make_pair(first, last)) return *last_slots_;
  auto [it, added] = ranges_.try_emplace({first, last});
  if (added) {
    Slots& slots = it->second;
    // Slots past the stored lines are empty and carry no field.
    long end = last < lines.size() ? last : lines.size() - 1;
    for (long slot = first + 1; slot <= end; ++slot) {
      std::string_view line = lines.Line(slot);
      float number = line.size() > 1 ? ReadNumber(line.substr(1)) : 0.0f;
      slots.Add(number, slot);
    }
  }
  last_range_ = {first, last};
  last_slots_ = &it->second;
  return it->second;
}

long FieldIndex::FindFieldLine(const PrintLines& lines, long first, long last, float field) {
  if (last <= first) return -1;
  return RangeSlots(lines, first, last).Find(field);
}

}  // namespace mefgen
