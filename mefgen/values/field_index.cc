// Field lines of a document, indexed by field number (see field_index.h).
#include "mefgen/values/field_index.h"

#include <string_view>

#include "mefgen/driver/print_lines.h"
#include "mefgen/driver/text_rules.h"

namespace mefgen {

const FieldIndex::Slots& FieldIndex::RangeSlots(const PrintLines& lines, long first,
                                                long last) {
  // A rewritten print-data line may change what a range holds.
  if (generation_ != lines.generation()) {
    ranges_.clear();
    generation_ = lines.generation();
  }
  auto [it, added] = ranges_.try_emplace({first, last});
  if (added) {
    Slots& slots = it->second;
    // Slots past the stored lines are empty and carry no field.
    long end = last < lines.size() ? last : lines.size() - 1;
    for (long slot = first + 1; slot <= end; ++slot) {
      std::string_view line = lines.Line(slot);
      float number = line.size() > 1 ? ReadNumber(line.substr(1)) : 0.0f;
      slots.try_emplace(number, slot);
    }
  }
  return it->second;
}

long FieldIndex::FindFieldLine(const PrintLines& lines, long first, long last, float field) {
  if (last <= first) return -1;
  const Slots& slots = RangeSlots(lines, first, last);
  auto it = slots.find(field);
  return it == slots.end() ? -1 : it->second;
}

}  // namespace mefgen
