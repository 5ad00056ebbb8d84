// A run context set up by hand (see run_scene.h).
#include "tests/support/run_scene.h"

#include <algorithm>

#include "tests/support/print_data_lines.h"

namespace mefgen::testing {

// Puts a run context into a known state directly in memory, so that single operations can be
// tested on it. The constructor resets the documents before it opens the XML file, and Xml() must
// come after the last write because it closes that file. AddStatement builds on AddDocument, which
// keeps the print lines and the table rows in step.
RunScene::RunScene() : run_(folder_) {
  ClearDocuments(ctx());
  ctx().xml.Create("out.xml");
}

std::string RunScene::Xml() {
  ctx().xml.Close();
  return folder_.Read("out.xml");
}

long AddDocument(RunContext& ctx, const std::string& name, const std::vector<std::string>& lines,
                 float doc_number) {
  const long first = std::max(1L, ctx.printLines.size());
  for (size_t i = 0; i < lines.size(); ++i) ctx.printLines.Store(first + i, lines[i]);
  const long last = first + static_cast<long>(lines.size()) - 1;
  ctx.docTable.rows.push_back(DocRow{name, first, last, 1, doc_number});
  // Row 0 is not counted, so the count is also the index of the new row: the first document added
  // gives 1.
  ctx.docTable.docCount = static_cast<long>(ctx.docTable.rows.size()) - 1;
  return ctx.docTable.docCount;
}

long AddStatement(RunContext& ctx, const std::string& id,
                  const std::vector<std::string>& data_lines, float doc_number) {
  std::vector<std::string> lines = {StatementHeader(id), "TITLE"};
  lines.insert(lines.end(), data_lines.begin(), data_lines.end());
  return AddDocument(ctx, id, lines, doc_number);
}

void ClearDocuments(RunContext& ctx) {
  ctx.printLines.Clear();
  ctx.docTable = DocTable();
  ctx.docTable.rows[0].docName = "RETHDR";
}

void LoadScriptLines(RunContext& ctx, const std::vector<std::string>& lines,
                     const std::string& name, ScriptMode mode) {
  ScriptLines& script = ctx.script;
  script.Clear();
  for (size_t i = 0; i < lines.size(); ++i) script.Set(static_cast<long>(i), lines[i]);
  script.Set(static_cast<long>(lines.size()), "&f");
  // Three lines fill slots 0 to 2, "&f" goes to slot 3, and this becomes 2.
  script.lastScriptLine = static_cast<long>(lines.size()) - 1;
  script.scriptName = name;
  script.scriptMode = mode;
}

}  // namespace mefgen::testing
