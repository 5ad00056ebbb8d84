// A pause for a thread that waits for another by spinning: it tells the
// processor so, which spares the other thread on the same core and the
// memory bus.
#ifndef MEFGEN_PLATFORM_SPIN_H_
#define MEFGEN_PLATFORM_SPIN_H_

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace mefgen {

inline void PauseInSpin() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_SPIN_H_
