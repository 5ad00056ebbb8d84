// Starting the schema validator: a program run directly (never through a
// shell) with one argument, its standard output in a file, and waited for.
#ifndef MEFGEN_PLATFORM_CHILD_PROCESS_H_
#define MEFGEN_PLATFORM_CHILD_PROCESS_H_

#include <string>

namespace mefgen {

// clang-format off
struct ChildOutcome {
  bool started = false;        // the program could be started at all
  bool exited = false;         // it ended by itself (not by a signal)
  int exit_status = 0;         // its exit status when it exited
  int signal = 0;              // the signal that ended it otherwise
};
// clang-format on

// Runs `program` with `argument` as its only argument (argv[0] is the
// program path), standard input from /dev/null and standard output into
// `output_path`, which is created or replaced first. Waits for the end.
// All three are file-system paths.
ChildOutcome RunWithOutputFile(const std::string& program, const std::string& argument,
                               const std::string& output_path);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_CHILD_PROCESS_H_
