// hsscheck: checks mapping scripts before a return meets them. Each argument
// is a script file or a whole MEF2020 folder; every problem is printed as
// "FILE:LINE: error: message" or "FILE:LINE: warning: message". The exit
// status is 1 when there is an error, 0 otherwise, and 2 for a wrong call.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/hsscheck/checker.h"
#include "tools/hsscheck/finding.h"

int main(int argc, char** argv) {
  using namespace mefgen::hsscheck;
  if (argc < 2) {
    std::fputs("usage: hsscheck FILE.hss... | hsscheck MEF2020\n", stderr);
    return 2;
  }
  const std::vector<std::string> paths(argv + 1, argv + argc);
  const std::vector<Finding> findings = CheckPaths(paths);
  for (const Finding& finding : findings) std::printf("%s\n", FormatFinding(finding).c_str());
  return HasError(findings) ? 1 : 0;
}
