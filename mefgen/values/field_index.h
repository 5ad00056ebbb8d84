// Finds the field line of a field number among a document's print-data
// lines. Each searched range of lines is indexed once, first line winning,
// so a document's lines are not rescanned for every value spec.
#ifndef MEFGEN_VALUES_FIELD_INDEX_H_
#define MEFGEN_VALUES_FIELD_INDEX_H_

#include <map>
#include <unordered_map>
#include <utility>

namespace mefgen {

class PrintLines;

class FieldIndex {
 public:
  // The first slot from first + 1 to last whose number, read from its
  // character 2 on, equals `field`; -1 when there is none.
  long FindFieldLine(const PrintLines& lines, long first, long last, float field);

 private:
  using Slots = std::unordered_map<float, long>;
  const Slots& RangeSlots(const PrintLines& lines, long first, long last);

  std::map<std::pair<long, long>, Slots> ranges_;
  unsigned generation_ = 0;
};

}  // namespace mefgen

#endif  // MEFGEN_VALUES_FIELD_INDEX_H_
