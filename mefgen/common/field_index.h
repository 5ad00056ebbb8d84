// Finds the field line of a field number among a document's print-data
// lines. A searched range of lines is indexed once, first line winning, so
// a document's lines are not rescanned for every value spec. Only the few
// ranges searched last are kept (a document's own lines, and those of the
// documents that cross-document specs, references and includes read), so
// the index takes the same memory for a return of any size.
#ifndef MEFGEN_COMMON_FIELD_INDEX_H_
#define MEFGEN_COMMON_FIELD_INDEX_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace mefgen {

class PrintLines;

class FieldIndex {
 public:
  // How many ranges are kept at a time; the one used longest ago goes first.
  static constexpr int kRangesKept = 8;

  // The first slot from first + 1 to last whose number, read from its
  // character 2 on, equals `field`; -1 when there is none.
  long FindFieldLine(const PrintLines& lines, long first, long last, float field);

  // Memory the index holds now, in bytes (about; for the tests).
  size_t HeldBytes() const;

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
    long first = -1;
    long last = -1;
    unsigned long lastUse = 0;
    std::vector<long> direct;   // slot + 1, 0 when the field is not there
    std::vector<long> touched;  // the entries of `direct` in use
    std::unordered_map<float, long, FieldHash> other;

    void Fill(const PrintLines& lines, long first_line, long last_line);
    void Empty();
    void Add(float field, long slot);
    long Find(float field) const;
  };
  Slots& RangeSlots(const PrintLines& lines, long first, long last);

  std::array<Slots, kRangesKept> ranges_;
  unsigned generation_ = 0;
  unsigned long uses_ = 0;
  // The range asked for last: a document's specs come one after another.
  int last_ = 0;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_FIELD_INDEX_H_
