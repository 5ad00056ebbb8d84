// What identifies a file's content: its size and SHA-256 digest, taken while
// the bytes are written or read. The digest comes from the nettle library.
#ifndef MEFGEN_PLATFORM_FINGERPRINT_H_
#define MEFGEN_PLATFORM_FINGERPRINT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

struct sha256_ctx;

namespace mefgen {

struct Fingerprint {
  uint64_t size = 0;
  std::array<uint8_t, 32> sha256{};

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
  uint64_t size_ = 0;
  std::unique_ptr<sha256_ctx> sha256_;
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_FINGERPRINT_H_
