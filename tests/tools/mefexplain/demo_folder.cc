// Run folders for the explainer's tests (see demo_folder.h).
#include "tests/tools/mefexplain/demo_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace mefgen::testing {

namespace {

namespace fs = std::filesystem;

// The explainer converts a small return and runs the validator once.
constexpr int kExplainerSeconds = 60;

}  // namespace

// Cuts the text at each `end`. Text after the last `end` still counts as a line, while an `end` at
// the very end adds no empty one: with "\n", "a\n\nb\n" gives "a", "", "b", and an empty text
// gives no lines. `end` must not be empty, or `at` would not move.
std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t stop = text.find(end, at);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(at, stop - at));
    at = stop + end.size();
  }
  return lines;
}

bool HasLine(const std::string& output, const std::string& line) {
  for (const std::string& printed : SplitLines(output, "\n")) {
    if (printed == line) return true;
  }
  return false;
}

void ReplaceLine(const RunFolder& folder, const std::string& relative, int line,
                 const std::string& expected, const std::string& replacement) {
  std::vector<std::string> lines = SplitLines(folder.Read(relative), "\r\n");
  // The length is checked first because the next check already indexes lines[line - 1].
  ASSERT_LE(line, static_cast<int>(lines.size())) << relative;
  // A failed check returns before the write, so the file keeps its content.
  ASSERT_EQ(expected, lines[line - 1]) << relative << " line " << line;
  lines[line - 1] = replacement;
  folder.Write(relative, CrLf(lines));
}

TimedRun RunExplainer(const RunFolder& folder, const std::string& html_path) {
  std::vector<std::string> argv = {BuildDir() + "/mefexplain", folder.path()};
  if (!html_path.empty()) {
    argv.push_back("--html");
    argv.push_back(html_path);
  }
  return RunTimed(argv, kExplainerSeconds);
}

std::map<std::string, std::string> FolderContents(const RunFolder& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
    const std::string relative = fs::relative(entry.path(), folder.path()).string();
    // Folders get a marker instead of content, so a run that adds or removes an empty folder also
    // changes the map.
    contents[relative] = entry.is_regular_file() ? folder.Read(relative) : "(folder)";
  }
  return contents;
}

}  // namespace mefgen::testing
