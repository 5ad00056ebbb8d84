// Run folders for the explainer's tests: the bundled sample return changed
// line by line the way a script author or a host printer might get it
// wrong, and the explainer run on it.
#ifndef MEFGEN_TESTS_TOOLS_MEFEXPLAIN_DEMO_FOLDER_H_
#define MEFGEN_TESTS_TOOLS_MEFEXPLAIN_DEMO_FOLDER_H_

#include <map>
#include <string>
#include <vector>

#include "tests/support/fixture.h"
#include "tests/tools/mefexplain/timed_program.h"

namespace mefgen::testing {

// The lines of a text, each without the `end` that ends it.
std::vector<std::string> SplitLines(const std::string& text, const std::string& end);

// Whether the program printed `line` as a line of its own.
bool HasLine(const std::string& output, const std::string& line);

// Replaces line `line` (1-based) of a CR LF text file of the folder. Fails
// the test when the line does not hold `expected` (the sample changed).
void ReplaceLine(const RunFolder& folder, const std::string& relative, int line,
                 const std::string& expected, const std::string& replacement);

// Runs build/mefexplain on the folder (within a time limit).
TimedRun RunExplainer(const RunFolder& folder, const std::string& html_path = "");

// Every file below the folder with its content, to show that a run left
// the folder as it was.
std::map<std::string, std::string> FolderContents(const RunFolder& folder);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_TOOLS_MEFEXPLAIN_DEMO_FOLDER_H_
