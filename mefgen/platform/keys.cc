// The operator's key press (see keys.h).
#include "mefgen/platform/keys.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace mefgen {

namespace {

// The terminal settings to put back when a signal ends the run during a key
// wait. A signal handler reaches nothing but file-wide values, so these two
// are; nothing else uses them.
termios g_saved_terminal;
volatile sig_atomic_t g_terminal_raw = 0;

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void RestoreTerminalAndEnd(int signal) {
  if (g_terminal_raw != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_terminal);
  // SA_RESETHAND has put the default action back, and SA_NODEFER lets the
  // signal raised again end the process at once, as it would have ended it.
  ::raise(signal);
}

// Puts the terminal back before a signal ends the run, for as long as the
// object lives. A signal the run ignores stays ignored.
class TerminalGuard {
 public:
  explicit TerminalGuard(const termios& saved) {
    g_saved_terminal = saved;
    g_terminal_raw = 1;
    struct sigaction action = {};
    action.sa_handler = RestoreTerminalAndEnd;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
      installed_[i] = false;
      if (::sigaction(kEndingSignals[i], nullptr, &previous_[i]) != 0) continue;
      if (previous_[i].sa_handler == SIG_IGN) continue;
      installed_[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
  }
  ~TerminalGuard() {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_terminal);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
      if (installed_[i]) ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
    g_terminal_raw = 0;
  }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

 private:
  struct sigaction previous_[std::size(kEndingSignals)];
  bool installed_[std::size(kEndingSignals)];
};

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
  TerminalGuard guard(saved);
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
  return key;  // the guard puts the terminal back
}

}  // namespace mefgen
