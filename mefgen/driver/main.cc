// mefgen: writes the current return's e-file XML in the current folder. It
// takes no arguments and always exits with status 0; the host learns the
// outcome from the files the run leaves.
#include <exception>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/platform/console.h"
#include "mefgen/platform/keys.h"

int main() {
  using namespace mefgen;
  Console console = Console::ForStandardOutput();
  // The operator must see the whole screen, the cursor included, before
  // any key is asked for.
  RunContext ctx(console, [&console] {
    console.Flush();
    return WaitForKey();
  });
  try {
    Run(ctx);
  } catch (const RunEnded&) {
  } catch (const std::exception&) {
    // Anything the run did not foresee (such as memory running out) still
    // ends on the error screen, never in a crash.
    try {
      ReportUnexpected(ctx);
    } catch (const RunEnded&) {
    }
  }
  console.Finish();
  return 0;
}
