// Fingerprints of file contents (see fingerprint.h).
#include "mefgen/platform/fingerprint.h"

#include <nettle/sha2.h>

namespace mefgen {

Fingerprinter::Fingerprinter() : sha256_(std::make_unique<sha256_ctx>()) { Reset(); }

Fingerprinter::~Fingerprinter() = default;

void Fingerprinter::Add(std::string_view bytes) {
  size_ += bytes.size();
  sha256_update(sha256_.get(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
}

Fingerprint Fingerprinter::Get() const {
  Fingerprint fingerprint;
  fingerprint.size = size_;
  // Taking the digest ends a SHA-256 state, so it is taken from a copy.
  sha256_ctx state = *sha256_;
  sha256_digest(&state, fingerprint.sha256.size(), fingerprint.sha256.data());
  return fingerprint;
}

void Fingerprinter::Reset() {
  size_ = 0;
  sha256_init(sha256_.get());
}

}  // namespace mefgen
