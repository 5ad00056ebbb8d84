// The key wait when standard input is not a terminal: one byte a key, Ctrl+D
// as byte 4, and the end of input as an ordinary key.
#include "mefgen/platform/keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace mefgen {
namespace {

// Standard input replaced by a pipe holding `bytes`, for the object's life.
class PipedInput {
 public:
  explicit PipedInput(const std::string& bytes) {
    int fds[2];
    EXPECT_EQ(0, ::pipe(fds));
    EXPECT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fds[1], bytes.data(), bytes.size()));
    ::close(fds[1]);
    saved_ = ::dup(STDIN_FILENO);
    ::dup2(fds[0], STDIN_FILENO);
    ::close(fds[0]);
  }
  ~PipedInput() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

TEST(KeysTest, EachWaitTakesOneByte) {
  PipedInput input(std::string("\x04x\r", 3));
  EXPECT_EQ(kKeyCtrlD, WaitForKey());
  EXPECT_EQ('x', WaitForKey());
  EXPECT_EQ('\r', WaitForKey());
  // The end of input is a key, and not Ctrl+D.
  EXPECT_EQ(kKeyEndOfInput, WaitForKey());
  EXPECT_NE(kKeyCtrlD, WaitForKey());
}

TEST(KeysTest, HighBytesAreNotMistakenForCtrlD) {
  PipedInput input("\x84\xff");
  EXPECT_EQ(0x84, WaitForKey());
  EXPECT_EQ(0xff, WaitForKey());
}

// A key wait on a terminal (a pseudo-terminal), in a child process that a
// signal then ends: the terminal must be as it was before the wait.
TEST(KeysTest, AnEndingSignalDuringTheWaitPutsTheTerminalBack) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(0, ::grantpt(terminal));
    ASSERT_EQ(0, ::unlockpt(terminal));
    const std::string keyboard = ::ptsname(terminal);
    termios before;
    ASSERT_EQ(0, ::tcgetattr(terminal, &before));
    ASSERT_NE(0u, before.c_lflag & ECHO);

    pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      int in = ::open(keyboard.c_str(), O_RDWR | O_NOCTTY);
      ::dup2(in, STDIN_FILENO);
      for (int ending : {SIGTERM, SIGHUP, SIGINT}) std::signal(ending, SIG_DFL);
      WaitForKey();
      ::_exit(0);
    }
    // Once the wait has the terminal raw, the signal comes.
    termios during = before;
    for (int i = 0; i < 500 && (during.c_lflag & ECHO) != 0; ++i) {
      ::usleep(10000);
      ::tcgetattr(terminal, &during);
    }
    EXPECT_EQ(0u, during.c_lflag & ECHO);
    ::kill(run, signal);
    int status = 0;
    ASSERT_EQ(run, ::waitpid(run, &status, 0));
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(signal, WTERMSIG(status));
    termios after;
    ASSERT_EQ(0, ::tcgetattr(terminal, &after));
    EXPECT_EQ(before.c_lflag, after.c_lflag);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
    ::close(terminal);
  }
}

}  // namespace
}  // namespace mefgen
