// What identifies a file's content: its size and 128-bit XXH3 digest, taken
// while the bytes are written or read. The digest tells whether the bytes
// changed between two readings (a file rewritten, cut short or mixed with
// another); it is no defence against someone who forges a collision on
// purpose, and needs none: whoever can rewrite the run's XML can as well
// rewrite the final output. It costs a small part of writing the bytes.
#ifndef MEFGEN_PLATFORM_FINGERPRINT_H_
#define MEFGEN_PLATFORM_FINGERPRINT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace mefgen {

struct Fingerprint {
  uint64_t size = 0;
  // The digest in its canonical byte order (as `xxhsum -H2` prints it).
  std::array<uint8_t, 16> digest{};

  bool operator==(const Fingerprint&) const = default;
};

// Takes the fingerprint of bytes handed over piece by piece.
class Fingerprinter {
 public:
  Fingerprinter();
  ~Fingerprinter();
  Fingerprinter(const Fingerprinter&) = delete;
  Fingerprinter& operator=(const Fingerprinter&) = delete;

  void Add(std::string_view bytes);
  // The fingerprint of everything added so far; adding may go on.
  Fingerprint Get() const;
  // Starts again with no bytes.
  void Reset();

 private:
  struct State;
  uint64_t size_ = 0;
  std::unique_ptr<State> state_;
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_FINGERPRINT_H_
