// A run context set up by hand for tests of single operations: a scratch
// folder, the context with a console that draws nothing, the XML written to
// out.xml there, and documents and a loaded script put in place directly.
// It starts with the return header's row and no documents.
#ifndef MEFGEN_TESTS_SUPPORT_RUN_SCENE_H_
#define MEFGEN_TESTS_SUPPORT_RUN_SCENE_H_

#include <string>
#include <vector>

#include "mefgen/common/run_context.h"
#include "tests/support/fixture.h"

namespace mefgen::testing {

class RunScene {
 public:
  RunScene();

  RunContext& ctx() { return run_.ctx(); }
  Console& console() { return run_.console(); }
  const RunFolder& folder() const { return folder_; }

  // Closes the XML and gives everything written to it.
  std::string Xml();

 private:
  RunFolder folder_;
  TestRun run_;
};

// Appends a document to the print data (its header line first; slot 0 is
// left to the return-header section) and a row for it, counted in
// docCount; gives the row.
long AddDocument(RunContext& ctx, const std::string& name, const std::vector<std::string>& lines,
                 float doc_number = 0);

// A statement document: its header line, a title line, the data lines.
long AddStatement(RunContext& ctx, const std::string& id,
                  const std::vector<std::string>& data_lines, float doc_number = 0);

// Empties the print data and the document table; row 0 is the return
// header "RETHDR", as a run names it, without lines of its own.
void ClearDocuments(RunContext& ctx);

// Puts a script in place as loading it does: the lines, the end line after
// them, its name and mode; whatever an earlier script left is gone.
void LoadScriptLines(RunContext& ctx, const std::vector<std::string>& lines,
                     const std::string& name = "", ScriptMode mode = kFormMode);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_SUPPORT_RUN_SCENE_H_
