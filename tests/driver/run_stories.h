// End-to-end stories of the driver: a run folder filled from a story folder
// under tests/data/driver, validators written as shell scripts, and the final
// screen read row by row or compared with a golden screen.
#ifndef MEFGEN_TESTS_DRIVER_RUN_STORIES_H_
#define MEFGEN_TESTS_DRIVER_RUN_STORIES_H_

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace mefgen::testing {

inline std::string StoryPath(const std::string& story) {
  return SourceDir() + "/tests/data/driver/" + story;
}

// The host's files of a story (its folder "run") copied into the run folder,
// with the host folders MEF2020, XUS2020, E-FILE and PRDATA present.
inline void CopyStory(const RunFolder& folder, const std::string& story) {
  std::filesystem::copy(
      StoryPath(story) + "/run", folder.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  folder.MakeHostFolders();
}

// A story file with its CR LF line ends made LF, as the screen is written.
inline std::string GoldenScreen(const std::string& story) {
  std::ifstream in(StoryPath(story) + "/screen.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string screen;
  for (char c : text.str()) {
    if (c != '\r') screen.push_back(c);
  }
  return screen;
}

inline std::string StoryFile(const std::string& story, const std::string& name) {
  std::ifstream in(StoryPath(story) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Row 1 to 25 of a final screen; empty for a row past its last line.
inline std::string ScreenRow(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return std::string();
}

// The names in a folder of the run folder, hidden ones included, sorted.
inline std::vector<std::string> FolderNames(const RunFolder& folder, const std::string& relative) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "/" + relative)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A validator the test writes itself: a shell script with `body`.
inline void WriteValidatorScript(const RunFolder& folder, const std::string& body,
                                 mode_t mode = 0755) {
  const std::string relative = "XUS2020/XMLSchemaValidator.exe";
  folder.Write(relative, "#!/bin/sh\n" + body);
  ::chmod((folder.path() + "/" + relative).c_str(), mode);
}

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_DRIVER_RUN_STORIES_H_
