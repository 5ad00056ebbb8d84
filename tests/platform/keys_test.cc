// The key wait when standard input is not a terminal: one byte a key, Ctrl+D
// as byte 4, and the end of input as an ordinary key.
#include "mefgen/platform/keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

}  // namespace
}  // namespace mefgen
