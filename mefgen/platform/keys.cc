// The operator's key press (see keys.h).
#include "mefgen/platform/keys.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace mefgen {

namespace {

int ReadOneByte() {
  unsigned char byte = 0;
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return kKeyEndOfInput;
  }
}

}  // namespace

int WaitForKey() {
  if (::isatty(STDIN_FILENO) != 1) return ReadOneByte();

  termios saved;
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return ReadOneByte();
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  int key = ReadOneByte();
  // A key such as an arrow sends several bytes: the whole key is consumed.
  raw.c_cc[VMIN] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  unsigned char rest[32];
  while (::read(STDIN_FILENO, rest, sizeof rest) > 0) {
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return key;
}

}  // namespace mefgen
