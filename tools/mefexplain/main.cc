// mefexplain: converts the return in a run folder exactly as mefgen would, in
// a scratch copy (the run folder is never changed), runs the folder's
// validator, and says where every value came from: the source of each XML
// line the validator names, printed fields no script read, fields scripts
// asked for that are not printed, reads that cut a printed value, and the
// error screen. With --html it also writes the review page.
//
// Exit status: 0 when the return passed, 1 when it was refused or the run
// ended on the error screen, 2 when it could not be explained.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/mefexplain/explained_run.h"
#include "tools/mefexplain/findings.h"
#include "tools/mefexplain/markup_text.h"
#include "tools/mefexplain/review_page.h"
#include "tools/mefexplain/sentences.h"
#include "tools/mefexplain/text_report.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitFailed = 2;

int Usage() {
  std::fputs("usage: mefexplain RUNFOLDER [--html FILE]\n", stderr);
  return kExitFailed;
}

// Creates or replaces `path`, never through a link.
bool WriteFile(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t put = 0;
  while (put < text.size()) {
    ssize_t n = ::write(fd, text.data() + put, text.size() - put);
    if (n <= 0) break;
    put += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 && put == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mefgen::explain;
  std::string folder;
  std::string html;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--html" && i + 1 < argc) {
      html = argv[++i];
    } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
      folder = arg;
    } else {
      return Usage();
    }
  }
  if (folder.empty()) return Usage();

  ExplainedRun run;
  std::string error;
  if (!RunExplained(folder, run, error)) {
    std::fprintf(stderr, "mefexplain: %s\n", error.c_str());
    return kExitFailed;
  }
  const Findings findings = Examine(run);
  // Texts from the return reach the terminal only as plain characters.
  const std::string text = TerminalText(TextReport(run, findings));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  if (!html.empty() && !WriteFile(html, ReviewPage(run, findings))) {
    std::fprintf(stderr, "mefexplain: cannot write %s\n", html.c_str());
    return kExitFailed;
  }
  return Passed(run) ? 0 : kExitRefused;
}
