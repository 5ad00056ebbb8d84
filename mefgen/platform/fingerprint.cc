// Fingerprints of file contents (see fingerprint.h).
#include "mefgen/platform/fingerprint.h"

#include <cstring>

// The digest's code is compiled in here from the xxHash header: nothing to
// load at start-up, and the hashing inlined into its one caller.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace mefgen {

struct Fingerprinter::State {
  XXH3_state_t xxh3;
};

Fingerprinter::Fingerprinter() : state_(std::make_unique<State>()) { Reset(); }

Fingerprinter::~Fingerprinter() = default;

void Fingerprinter::Add(std::string_view bytes) {
  size_ += bytes.size();
  (void)XXH3_128bits_update(&state_->xxh3, bytes.data(), bytes.size());
}

Fingerprint Fingerprinter::Get() const {
  Fingerprint fingerprint;
  fingerprint.size = size_;
  // Taking the digest leaves the state as it was: adding may go on.
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh3));
  static_assert(sizeof canonical.digest == sizeof fingerprint.digest);
  std::memcpy(fingerprint.digest.data(), canonical.digest, sizeof canonical.digest);
  return fingerprint;
}

void Fingerprinter::Reset() {
  size_ = 0;
  (void)XXH3_128bits_reset(&state_->xxh3);
}

}  // namespace mefgen
