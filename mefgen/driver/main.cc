// mefgen: writes the current return's e-file XML in the current folder. It
// takes no arguments and always exits with status 0; the host learns the
// outcome from the files the run leaves.
#include "mefgen/common/run_context.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/platform/console.h"
#include "mefgen/platform/keys.h"

int main() {
  using namespace mefgen;
  Console console = Console::ForStandardOutput();
  RunContext ctx(console, WaitForKey);
  RunToEnd(ctx);
  console.Finish();
  return 0;
}
