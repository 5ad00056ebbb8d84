// mefpack: turns a final output (the return XML in E-FILE) into the submission
// package a transmitter sends, OUTDIR/<SubmissionId>.zip, and prints the ID.
// Exit status 0 on success; 1 with one line on standard error otherwise.
#include <libxml/parser.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/mefpack/options.h"
#include "tools/mefpack/pack_run.h"
#include "validator/report.h"

int main(int argc, char** argv) {
  // Writes past a file-size limit or into a closed pipe must fail as errors
  // the run can clean up after, not end it half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  std::vector<std::string> args(argv + 1, argv + argc);
  std::string problem;
  PackResult result;
  if (std::optional<PackOptions> options = ParseOptions(args, &problem)) {
    PackEnvironment environment;
    environment.today = LocalToday();
    environment.announce = [](const std::string& id) {
      return std::fputs((id + "\n").c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    };
    result = RunPack(*options, environment);
  } else {
    result.problem = problem;
  }
  xmlCleanupParser();
  if (result.problem.empty()) return 0;
  std::fprintf(stderr, "mefpack: %s\n", mefvalidate::FoldMessage(result.problem).c_str());
  return 1;
}
