// Finds the field line of a field number among a document's print-data
// lines. Each searched range of lines is indexed once, first line winning,
// so a document's lines are not rescanned for every value spec.
#ifndef MEFGEN_COMMON_FIELD_INDEX_H_
#define MEFGEN_COMMON_FIELD_INDEX_H_

#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mefgen {

class PrintLines;

class FieldIndex {
 public:
  // The first slot from first + 1 to last whose number, read from its
  // character 2 on, equals `field`; -1 when there is none.
  long FindFieldLine(const PrintLines& lines, long first, long last, float field);

 private:
  // Field numbers are whole numbers in practice; 0 and -0 are one key.
  struct FieldHash {
    size_t operator()(float field) const {
      if (field == 0) return 0;
      uint32_t bits;
      std::memcpy(&bits, &field, sizeof bits);
      return static_cast<size_t>(bits) * 0x9E3779B97F4A7C15ull;
    }
  };
  // The first slot of each field number in one range of lines: small whole
  // numbers (below 4096) by their number, any other number through a hash.
  struct Slots {
    std::vector<long> direct;  // slot + 1, 0 when the field is not there
    std::unordered_map<float, long, FieldHash> other;

    void Add(float field, long slot);
    long Find(float field) const;
  };
  const Slots& RangeSlots(const PrintLines& lines, long first, long last);

  std::map<std::pair<long, long>, Slots> ranges_;
  unsigned generation_ = 0;
  // The range asked for last: a document's specs come one after another.
  std::pair<long, long> last_range_{-1, -1};
  const Slots* last_slots_ = nullptr;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_FIELD_INDEX_H_
