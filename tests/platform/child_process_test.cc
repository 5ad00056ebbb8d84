// Starting the schema validator: one argument, no shell, standard output in a
// file, standard input empty, and how it ended.
#include "mefgen/platform/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::RunFolder;

constexpr int kLimit = 60;  // seconds; only the time-limit tests reach theirs

// A shell-script program in the folder; shell scripts stand in for the
// validator the host installs.
std::string WriteProgram(const RunFolder& folder, const std::string& name, const std::string& body,
                         mode_t mode = 0755) {
  // The "#!" line lets the kernel start the file directly, so the tests need no shell between the
  // runner and the program.
  folder.Write(name, "#!/bin/sh\n" + body);
  const std::string path = folder.path() + "/" + name;
  ::chmod(path.c_str(), mode);
  return path;
}

TEST(ChildProcessTest, TheProgramGetsOneArgumentAndItsOutputGoesToTheFile) {
  RunFolder folder;
  const std::string program = WriteProgram(
      folder, "show.sh",
      "echo \"args=$#\"\necho \"arg=$1\"\necho \"name=$0\"\necho \"stdin=$(cat)\"\nexit 3\n");
  const std::string out = folder.path() + "/out.txt";
  // Older text longer than nothing must vanish completely; the exact comparison at the end fails
  // if the file is appended to or only partly overwritten.
  folder.Write("out.txt", "an older report that must go\n");

  ChildOutcome outcome = RunWithOutputFile(program, "E-FBAK/R0001.XML", out, kLimit);
  EXPECT_TRUE(outcome.started);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(3, outcome.exit_status);
  // An empty "stdin=" also proves that cat met the end of its input at once; with an open terminal
  // or pipe it would have waited for the time limit. Exit status 3 still counts as a normal exit.
  EXPECT_EQ("args=1\narg=E-FBAK/R0001.XML\nname=" + program + "\nstdin=\n", folder.Read("out.txt"));
}

TEST(ChildProcessTest, ShellCharactersInTheArgumentRunNothing) {
  RunFolder folder;
  const std::string program = WriteProgram(folder, "show.sh", "printf '%s' \"$1\"\n");
  // Every separator, substitution and redirection here would create a file or split the text if a
  // shell parsed it. The program prints its argument with printf and no newline, so the output
  // must equal this string exactly.
  const std::string argument = "E-FBAK/R;touch PWNED;$(touch PWNED2)`touch PWNED3` > x | y & z.XML";
  ChildOutcome outcome = RunWithOutputFile(program, argument, folder.path() + "/out.txt", kLimit);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(argument, folder.Read("out.txt"));
  for (const char* name : {"PWNED", "PWNED2", "PWNED3", "x"}) {
    EXPECT_FALSE(folder.Exists(name)) << name;
  }
}

TEST(ChildProcessTest, AProgramThatCannotStartLeavesAnEmptyOutputFile) {
  RunFolder folder;
  folder.MakeFolder("adir");
  const std::string plain = WriteProgram(folder, "plain.sh", "echo ran\n", 0644);
  const std::string no_interpreter = folder.path() + "/nointerp.sh";
  folder.Write("nointerp.sh", "#!/no/such/interpreter\necho ran\n");
  ::chmod(no_interpreter.c_str(), 0755);

  // Four ways for a start to fail: no such file, no execute permission, a directory, and an
  // executable file whose interpreter does not exist.
  const std::string programs[] = {folder.path() + "/missing.exe", plain, folder.path() + "/adir",
                                  no_interpreter};
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    // Written anew for each program, so that an empty file afterwards shows this attempt cleared
    // it, not an earlier one.
    folder.Write("out.txt", "stale");
    ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt", kLimit);
    // Either it never started, or its start failed before it wrote anything.
    EXPECT_FALSE(outcome.started && outcome.exited && outcome.exit_status == 0);
    EXPECT_TRUE(folder.Exists("out.txt"));
    EXPECT_EQ("", folder.Read("out.txt"));
  }
}

TEST(ChildProcessTest, AnEndBySignalIsNotAnExit) {
  RunFolder folder;
  // The script prints the success text and then kills itself, $$ being its own process id. A
  // caller that looked at the output alone would take this run for a pass.
  const std::string program =
      WriteProgram(folder, "killed.sh", "echo \"Completed with 0 errors\"\nkill -9 $$\n");
  ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt", kLimit);
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(SIGKILL, outcome.signal);
  EXPECT_EQ("Completed with 0 errors\n", folder.Read("out.txt"));
}

TEST(ChildProcessTest, AnOutputFileThatCannotBeMadeStartsNothing) {
  RunFolder folder;
  // The program would create the file named by its argument, so the absence of "touched" shows it
  // never ran.
  const std::string program = WriteProgram(folder, "touch.sh", "touch \"$1\"\n");
  ChildOutcome outcome = RunWithOutputFile(program, folder.path() + "/touched",
                                           folder.path() + "/no/such/folder/out.txt", kLimit);
  EXPECT_FALSE(outcome.started);
  EXPECT_FALSE(folder.Exists("touched"));
}

// The scripts below store the process id of their background sleep in left.pid. The newline that
// echo adds is removed, and an empty result means that no id has been written yet.
std::string LeftOverPid(const RunFolder& folder) {
  std::string pid = folder.Read("left.pid");
  while (!pid.empty() && pid.back() == '\n') pid.pop_back();
  return pid;
}

TEST(ChildProcessTest, PastItsTimeLimitTheWholeGroupIsKilled) {
  RunFolder folder;
  // The script starts one sleep in the background and then waits in another, so the limit of 1
  // second is sure to pass. Killing only the script would leave the background sleep alive, which
  // the last check would catch.
  const std::string program =
      WriteProgram(folder, "hangs.sh", "sleep 100 &\necho $! > \"$1\"\necho started\nsleep 100\n");
  ChildOutcome outcome =
      RunWithOutputFile(program, folder.path() + "/left.pid", folder.path() + "/out.txt", 1);
  EXPECT_TRUE(outcome.timed_out);
  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(SIGKILL, outcome.signal);
  EXPECT_EQ("started\n", folder.Read("out.txt"));
  EXPECT_TRUE(testing::ProcessEnds(LeftOverPid(folder)));
}

TEST(ChildProcessTest, WhatTheProgramLeavesRunningEndsWithIt) {
  RunFolder folder;
  // Here the script itself finishes at once and only its background sleep remains. The outcome
  // must be the script's own exit with 0, and the sleep must still be ended.
  const std::string program =
      WriteProgram(folder, "leaves.sh", "sleep 100 &\necho $! > \"$1\"\necho done\n");
  ChildOutcome outcome =
      RunWithOutputFile(program, folder.path() + "/left.pid", folder.path() + "/out.txt", kLimit);
  EXPECT_FALSE(outcome.timed_out);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(0, outcome.exit_status);
  EXPECT_TRUE(testing::ProcessEnds(LeftOverPid(folder)));
}

TEST(ChildProcessTest, TheOutputFileIsNeverReachedThroughALink) {
  RunFolder folder;
  RunFolder outside;
  outside.Write("victim.txt", "kept");
  const std::string program = WriteProgram(folder, "show.sh", "echo written\n");
  // Opening the output through this link would empty a file outside the run folder before the
  // program even started.
  ASSERT_EQ(
      0, ::symlink((outside.path() + "/victim.txt").c_str(), (folder.path() + "/out.txt").c_str()));
  ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt", kLimit);
  EXPECT_FALSE(outcome.started);
  EXPECT_EQ("kept", outside.Read("victim.txt"));
}

TEST(ChildProcessTest, TheProgramGetsTheDefaultActionOfSignalsTheRunIgnores) {
  RunFolder folder;
  // SigIgn is a mask in hexadecimal: SIGXFSZ is bit 25 (0x1000000).
  const std::string program =
      WriteProgram(folder, "ignored.sh", "grep SigIgn /proc/$$/status | cut -f2\n");
  // An ignored signal stays ignored across exec, so the program would inherit this setting unless
  // it is reset before the start.
  void (*saved)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt", kLimit);
  // Restored before the first ASSERT, which returns from the test on failure and would leave the
  // signal ignored for later tests.
  std::signal(SIGXFSZ, saved);
  ASSERT_TRUE(outcome.exited);
  unsigned long long ignored = std::stoull(folder.Read("out.txt"), nullptr, 16);
  EXPECT_EQ(0u, ignored & (1ull << (SIGXFSZ - 1)));
}

TEST(ChildProcessTest, AHostThatIgnoresSigchldStillGetsTheOutcome) {
  RunFolder folder;
  const std::string program = WriteProgram(folder, "show.sh", "echo hi\nexit 3\n");
  // While SIGCHLD is ignored, the system discards the status of ended children and waitpid has
  // nothing to report, so the exit status 3 would be lost.
  void (*saved)(int) = std::signal(SIGCHLD, SIG_IGN);
  ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt", kLimit);
  // std::signal returns the handler it replaces, so one call both restores the test's setting and
  // tells what the runner left in place.
  void (*during)(int) = std::signal(SIGCHLD, saved);
  EXPECT_TRUE(outcome.started);
  EXPECT_TRUE(outcome.exited);
  EXPECT_FALSE(outcome.timed_out);
  EXPECT_EQ(3, outcome.exit_status);
  EXPECT_EQ("hi\n", folder.Read("out.txt"));
  EXPECT_EQ(SIG_IGN, during);  // the host's setting is back
}

// A run told to end while it waits takes the validator with it.
TEST(ChildProcessTest, AnEndingSignalToTheRunKillsTheGroupFirst) {
  RunFolder folder;
  const std::string program =
      WriteProgram(folder, "hangs.sh", "sleep 100 &\necho $! > \"$1\"\nsleep 100\n");
  // The run is played by a forked copy, because the SIGTERM sent below must end it without ending
  // the test. The copy leaves through _exit, so it runs no destructors or test reporting of its
  // own.
  pid_t run = ::fork();
  ASSERT_GE(run, 0);
  if (run == 0) {
    RunWithOutputFile(program, folder.path() + "/left.pid", folder.path() + "/out.txt", kLimit);
    ::_exit(0);
  }
  // Wait until the program has started its leftover, then end the run.
  for (int i = 0; i < 1000 && LeftOverPid(folder).empty(); ++i) ::usleep(10000);
  // The loop above polls up to 1000 times at 10 ms, about 10 seconds. Signalling before the id is
  // known would leave nothing to check at the end.
  ASSERT_FALSE(LeftOverPid(folder).empty());
  ::kill(run, SIGTERM);
  int status = 0;
  ASSERT_EQ(run, ::waitpid(run, &status, 0));
  EXPECT_TRUE(WIFSIGNALED(status));
  // After the cleanup the run must still die of SIGTERM itself, so that its parent sees the true
  // cause and not an ordinary exit.
  EXPECT_EQ(SIGTERM, WTERMSIG(status));
  EXPECT_TRUE(testing::ProcessEnds(LeftOverPid(folder)));
}

}  // namespace
}  // namespace mefgen
