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
#include <span>
#include <unordered_map>
#include <vector>

#include "mefgen/common/print_lines.h"

namespace mefgen {

class FieldIndex {
 public:
  // How many ranges are kept at a time; the one used longest ago goes first.
  static constexpr int kRangesKept = 8;

  // The first slot from first + 1 to last whose number, read from its
  // character 2 on, equals `field`; -1 when there is none.
  long FindFieldLine(const PrintLines& lines, long first, long last, float field) {
    if (last <= first) return -1;
    // A document's specs come one after another: most lookups are in the
    // range asked for last.
    const Slots& current = ranges_[current_];
    if (current.first == first && current.last == last && generation_ == lines.generation()) {
      return current.Find(field);
    }
    return SwitchRange(lines, first, last).Find(field);
  }

  // Whether FindFieldLine would find no line, told without a call when the
  // range is the one asked for last and the field a small whole number
  // (most lookups of a document's specs); false when it cannot tell.
  bool KnownMissing(const PrintLines& lines, long first, long last, float field) const {
    if (last <= first) return true;
    const long at = DirectIndex(field);
    return at >= 0 && KnownMissingAt(lines, first, last, static_cast<unsigned long>(at));
  }
  // The same for a field number known to be whole and below 1000 (a spec of
  // one to three digits), which needs no conversion.
  bool KnownMissingWhole(const PrintLines& lines, long first, long last, unsigned field) const {
    return KnownMissingAt(lines, first, last, field);
  }

  // What FindFieldLine would find for a field number known to be whole and
  // below 1000, told without a call when the range is the one asked for last
  // (or empty): the slot, or -1 for none; kUntold when it cannot tell.
  static constexpr long kUntold = -2;
  long KnownLineWhole(const PrintLines& lines, long first, long last, unsigned field) const {
    if (last <= first) return -1;
    const Slots& current = ranges_[current_];
    if (current.first != first || current.last != last || generation_ != lines.generation()) {
      return kUntold;
    }
    return field < current.direct.size() ? current.direct[field] - 1 : -1;
  }

  // What KnownMissingWhole reads, for a walk that asks of many fields of one
  // range: the range's table by small whole field number (entry n is 0 when
  // no line of field n is in it; a field past its end is in none), when the
  // range is not empty and is the one asked for last; else an empty table,
  // which tells nothing.
  std::span<const long> DirectTable(const PrintLines& lines, long first, long last) const {
    const Slots& current = ranges_[current_];
    if (last <= first || current.first != first || current.last != last ||
        generation_ != lines.generation()) {
      return {};
    }
    return current.direct;
  }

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
  // Small whole field numbers (below 4096) are kept by their number.
  static constexpr float kDirectFields = 4096;
  // The index of a small whole field number in the direct table, or -1.
  static long DirectIndex(float field) {
    if (!(field >= 0 && field < kDirectFields)) return -1;
    long whole = static_cast<long>(field);
    return static_cast<float>(whole) == field ? whole : -1;
  }
  // The first slot of each field number in one range of lines: small whole
  // numbers by their number, any other number through a hash.
  struct Slots {
    long first = -1;
    long last = -1;
    unsigned long lastUse = 0;  // when the range was left for another
    std::vector<long> direct;   // slot + 1, 0 when the field is not there
    std::vector<long> touched;  // the entries of `direct` in use
    std::unordered_map<float, long, FieldHash> other;

    void Fill(const PrintLines& lines, long first_line, long last_line);
    void Empty();
    void Add(float field, long slot);
    // A field at `at` of the direct table as it is.
    void AddDirect(long at, long slot);
    // A field that the hash keeps, or past the end of `direct` as it is.
    [[gnu::noinline]] void AddRare(float field, long slot);
    long Find(float field) const {
      long at = DirectIndex(field);
      if (at < 0) return FindOther(field);
      return at < static_cast<long>(direct.size()) ? direct[at] - 1 : -1;
    }
    long FindOther(float field) const;
  };
  // Whether the entry `at` of the direct table of the range first to last is
  // empty, told only when that range is the one asked for last.
  bool KnownMissingAt(const PrintLines& lines, long first, long last, unsigned long at) const {
    if (last <= first) return true;
    const Slots& current = ranges_[current_];
    if (current.first != first || current.last != last || generation_ != lines.generation()) {
      return false;
    }
    return at >= current.direct.size() || current.direct[at] == 0;
  }
  // Makes the range first to last the current one, filled anew unless it is
  // kept, and every range empty when the lines changed.
  Slots& SwitchRange(const PrintLines& lines, long first, long last);

  std::array<Slots, kRangesKept> ranges_;
  unsigned generation_ = 0;
  unsigned long uses_ = 0;
  int current_ = 0;  // the range asked for last
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_FIELD_INDEX_H_
