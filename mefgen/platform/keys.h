// The operator's key press: one key, without echo.
#ifndef MEFGEN_PLATFORM_KEYS_H_
#define MEFGEN_PLATFORM_KEYS_H_

namespace mefgen {

constexpr int kKeyCtrlD = 4;
// What a key wait answers when standard input has ended: an ordinary key.
constexpr int kKeyEndOfInput = -1;

// Waits for one key on standard input and returns its first byte. On a
// terminal the key is read raw and unechoed and the terminal is restored;
// otherwise one byte is read, and the end of input counts as a key.
int WaitForKey();

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_KEYS_H_
