// Starting the schema validator: one argument, no shell, standard output in a
// file, standard input empty, and how it ended.
#include "mefgen/platform/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::RunFolder;

// A shell-script program in the folder; shell scripts stand in for the
// validator the host installs.
std::string WriteProgram(const RunFolder& folder, const std::string& name, const std::string& body,
                         mode_t mode = 0755) {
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
  folder.Write("out.txt", "an older report that must go\n");

  ChildOutcome outcome = RunWithOutputFile(program, "E-FBAK/R0001.XML", out);
  EXPECT_TRUE(outcome.started);
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(3, outcome.exit_status);
  EXPECT_EQ("args=1\narg=E-FBAK/R0001.XML\nname=" + program + "\nstdin=\n", folder.Read("out.txt"));
}

TEST(ChildProcessTest, ShellCharactersInTheArgumentRunNothing) {
  RunFolder folder;
  const std::string program = WriteProgram(folder, "show.sh", "printf '%s' \"$1\"\n");
  const std::string argument = "E-FBAK/R;touch PWNED;$(touch PWNED2)`touch PWNED3` > x | y & z.XML";
  ChildOutcome outcome = RunWithOutputFile(program, argument, folder.path() + "/out.txt");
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

  const std::string programs[] = {folder.path() + "/missing.exe", plain, folder.path() + "/adir",
                                  no_interpreter};
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    folder.Write("out.txt", "stale");
    ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt");
    // Either it never started, or its start failed before it wrote anything.
    EXPECT_FALSE(outcome.started && outcome.exited && outcome.exit_status == 0);
    EXPECT_TRUE(folder.Exists("out.txt"));
    EXPECT_EQ("", folder.Read("out.txt"));
  }
}

TEST(ChildProcessTest, AnEndBySignalIsNotAnExit) {
  RunFolder folder;
  const std::string program =
      WriteProgram(folder, "killed.sh", "echo \"Completed with 0 errors\"\nkill -9 $$\n");
  ChildOutcome outcome = RunWithOutputFile(program, "x", folder.path() + "/out.txt");
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(SIGKILL, outcome.signal);
  EXPECT_EQ("Completed with 0 errors\n", folder.Read("out.txt"));
}

TEST(ChildProcessTest, AnOutputFileThatCannotBeMadeStartsNothing) {
  RunFolder folder;
  const std::string program = WriteProgram(folder, "touch.sh", "touch \"$1\"\n");
  ChildOutcome outcome = RunWithOutputFile(program, folder.path() + "/touched",
                                           folder.path() + "/no/such/folder/out.txt");
  EXPECT_FALSE(outcome.started);
  EXPECT_FALSE(folder.Exists("touched"));
}

}  // namespace
}  // namespace mefgen
