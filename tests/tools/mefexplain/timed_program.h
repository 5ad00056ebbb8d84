// Runs a program for a test with a time limit: started directly (no
// shell), in its own process group so that everything it starts ends with
// it, its standard output and error kept.
#ifndef MEFGEN_TESTS_TOOLS_MEFEXPLAIN_TIMED_PROGRAM_H_
#define MEFGEN_TESTS_TOOLS_MEFEXPLAIN_TIMED_PROGRAM_H_

#include <string>
#include <vector>

namespace mefgen::testing {

struct TimedRun {
  bool started = false;
  bool timedOut = false;
  int exitStatus = -1;  // -1 when it did not exit by itself
  std::string output;   // standard output
  std::string errors;   // standard error
};

// Runs argv[0] (looked up on PATH when it has no '/') with the arguments,
// killing its process group after `seconds`.
TimedRun RunTimed(const std::vector<std::string>& argv, int seconds);

// The path of a program on PATH, or empty.
std::string FindOnPath(const std::string& name);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_TOOLS_MEFEXPLAIN_TIMED_PROGRAM_H_
