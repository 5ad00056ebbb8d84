// mefvalidate: checks one e-file return XML and writes the report to standard
// output ("Completed with N errors" decides pass or fail for the generator).
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "validator/report.h"
#include "validator/rule_check.h"
#include "validator/rules_folder.h"
#include "validator/schema_folder.h"
#include "validator/validation_run.h"

int main(int argc, char** argv) {
  mefvalidate::Invocation invocation;
  if (argc > 0) invocation.invoked_as = argv[0];
  for (int i = 1; i < argc; ++i) invocation.args.emplace_back(argv[i]);
  if (const char* value = std::getenv(mefvalidate::kSchemaFolderVariable)) {
    invocation.schema_folder_variable = value;
  }
  if (const char* value = std::getenv(mefvalidate::kCheckVariable)) {
    invocation.check_variable = value;
  }
  if (const char* value = std::getenv(mefvalidate::kRulesFolderVariable)) {
    invocation.rules_folder_variable = value;
  }
  if (const char* value = std::getenv(mefvalidate::kRulesTimeoutVariable)) {
    invocation.rules_timeout_variable = value;
  }
  // /proc/self/exe names the real file even when the program was started
  // through a link or a relative path.
  std::error_code ec;
  invocation.executable = std::filesystem::read_symlink("/proc/self/exe", ec);

  mefvalidate::Report report = mefvalidate::ValidateReturn(invocation);
  std::string text = mefvalidate::FormatReport(report);
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  written = std::fflush(stdout) == 0 && written;
  xmlCleanupParser();
  // A report that did not reach its reader must not end as a success.
  return written ? mefvalidate::ExitStatus(report) : 1;
}
