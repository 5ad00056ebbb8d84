// Fingerprints of file contents (see fingerprint.h).
#include "mefgen/platform/fingerprint.h"

#include <cstring>

// The digest's code is compiled in here from the xxHash header: nothing to
// load at start-up, and the hashing inlined into its one caller. On x86-64
// its AVX2 form is compiled in beside the SSE2 one, for the processors
// that have AVX2; both give the same digest.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MEFGEN_FINGERPRINT_AVX2 1
#define XXH_DISPATCH_AVX2 1
#define XXH_TARGET_AVX2 __attribute__((__target__("avx2")))
// The digest's working rows on the stack are aligned for the AVX2 form
// too, not only for the SSE2 one the rest is compiled for.
#define XXH_ACC_ALIGN 64
#endif
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace mefgen {

namespace {

#ifdef MEFGEN_FINGERPRINT_AVX2
// XXH3_128bits_update with the AVX2 form of the inner loop.
XXH_TARGET_AVX2 void UpdateWithAvx2(XXH3_state_t* state, std::string_view bytes) {
  (void)XXH3_update(state, reinterpret_cast<const xxh_u8*>(bytes.data()), bytes.size(),
                    XXH3_accumulate_512_avx2, XXH3_scrambleAcc_avx2);
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
bool HasAvx2() { return false; }
#endif

}  // namespace

struct Fingerprinter::State {
  XXH3_state_t xxh3;
  bool avx2 = HasAvx2();
};

Fingerprinter::Fingerprinter() : state_(std::make_unique<State>()) { Reset(); }

Fingerprinter::~Fingerprinter() = default;

void Fingerprinter::Add(std::string_view bytes) {
  size_ += bytes.size();
#ifdef MEFGEN_FINGERPRINT_AVX2
  if (state_->avx2) {
    UpdateWithAvx2(&state_->xxh3, bytes);
    return;
  }
#endif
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
