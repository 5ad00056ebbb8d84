// End-to-end stories of the driver: a run folder filled from a story folder
// under tests/data/driver and validators written as shell scripts.
#ifndef MEFGEN_TESTS_DRIVER_RUN_STORIES_H_
#define MEFGEN_TESTS_DRIVER_RUN_STORIES_H_

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/fixture.h"
#include "tests/support/golden.h"

namespace mefgen::testing {

// The error screen's lines start at column 20.
inline const std::string kAt20(19, ' ');

// The host's files of a story (its folder "run") copied into the run folder,
// with the host folders MEF2020, XUS2020, E-FILE and PRDATA present.
inline void CopyStory(const RunFolder& folder, const std::string& story) {
  std::filesystem::copy(
      SourceDir() + "/tests/data/driver/" + story + "/run", folder.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  folder.MakeHostFolders();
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
