// Starting the schema validator: a program run directly (never through a
// shell) with one argument, its standard output in a file, and waited for,
// but never for longer than its time limit.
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
  bool timed_out = false;      // it was killed at its time limit
};
// clang-format on

// Runs `program` with `argument` as its only argument (argv[0] is the
// program path), standard input from /dev/null and standard output into
// `output_path`, which is made a fresh file first (CreateFreshFile). All
// three are file-system paths.
//
// The program runs in a process group of its own. Past `time_limit_seconds`
// the whole group is killed; once the program has ended, whatever it left
// running in its group is killed too. A SIGTERM, SIGHUP or SIGINT to the run
// while it waits kills the group and then ends the run as the signal would.
ChildOutcome RunWithOutputFile(const std::string& program, const std::string& argument,
                               const std::string& output_path, int time_limit_seconds);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_CHILD_PROCESS_H_
