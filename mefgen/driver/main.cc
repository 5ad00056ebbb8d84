// mefgen: writes the current return's e-file XML in the current folder. It
// takes no arguments and always exits with status 0; the host learns the
// outcome from the files the run leaves.
#include <csignal>
#include <cstdlib>

#include "mefgen/common/run_context.h"
#include "mefgen/driver/finish_output.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/platform/console.h"
#include "mefgen/platform/heap_setup.h"
#include "mefgen/platform/keys.h"

int main() {
  using namespace mefgen;
  PreparedHeap heap;
  // A file that reaches the size limit fails its write, which the run
  // reports, instead of ending the run with SIGXFSZ half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  Console console = Console::ForStandardOutput();
  // The operator must see the whole screen, the cursor included, before
  // any key is asked for.
  RunContext ctx(console, [&console] {
    console.Flush();
    return WaitForKey();
  });
  ctx.validatorTimeLimitSeconds = ValidatorTimeLimitFrom(std::getenv("MEFGEN_VALIDATOR_TIMEOUT"));
  RunToEnd(ctx);
  console.Finish();
  return 0;
}
