// Room for a large text that is filled front to back. Here the first touch
// of each fresh 4 KB page traps to the host and costs far more than filling
// it, so large room is asked for in 2 MB pages where the system gives them.
#ifndef MEFGEN_PLATFORM_LARGE_BUFFER_H_
#define MEFGEN_PLATFORM_LARGE_BUFFER_H_

#include <cstddef>
#include <string>

namespace mefgen {

// Reserves room for at least `bytes` characters in `text`; from 2 MB on, the
// room is large enough to hold whole 2 MB pages and they are asked for. Only
// the capacity changes, never the characters.
void ReserveLargeText(std::string& text, size_t bytes);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_LARGE_BUFFER_H_
