// Choosing and loading mapping scripts (see script_loader.h).
#include "mefgen/mapping/script_loader.h"

#include "mefgen/common/failure.h"
#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/text_file.h"

namespace mefgen {

std::string ScriptPath(const std::string& script_name) {
  return "MEF2020\\" + script_name + ".hss";
}

void SelectScript(RunContext& ctx) {
  MarkProgress(ctx, "3000");
  ScriptLines& script = ctx.script;
  script.Clear();
  const DocRow& row = ctx.docTable.rows[ctx.state.currentRow];
  if (row.IsStatement()) {
    script.scriptMode = kStatementMode;
    script.scriptName = RecordId(ctx.printLines.Line(row.firstLine));
  } else {
    script.scriptMode = kFormMode;
    script.scriptName = row.docName;
  }
  LoadScript(ctx);
}

namespace {

// Reads the script file named by ScriptName over the loaded lines and keeps
// it in the run's cache when it ends with its end line.
void ReadScriptFile(RunContext& ctx) {
  ScriptLines& script = ctx.script;
  LineReader file;
  if (!file.Open(FileSystemPath(ScriptPath(script.scriptName)))) {
    ReportMissingScript(ctx);
  }
  ScriptText as_read;
  // Most scripts fit; Keep gives back what a small one leaves unused.
  constexpr size_t kTypicalScriptBytes = 16 * 1024;
  as_read.Reserve(kTypicalScriptBytes, kMaxHss + 1);
  bool keep = true;  // a script too large for the cache is not copied
  for (long i = 0; i <= kMaxHss; ++i) {
    script.Set(i, file.ReadLine());
    if (keep) {
      as_read.Add(script.Line(i));
      keep = as_read.bytes() <= ctx.scriptCache.budget();
    }
    if (IsEndLine(script.Line(i))) {
      script.lastScriptLine = i - 1;
      break;
    }
  }
  if (!file.Close()) FailFileOperation(ctx, kPointCloseScript, kCodeWriteFailed);
  if (keep && script.lastScriptLine != kMaxHss) {
    ctx.scriptCache.Keep(script.scriptName, std::move(as_read));
  }
}

}  // namespace

void LoadScript(RunContext& ctx) {
  ScriptLines& script = ctx.script;
  script.lastScriptLine = kMaxHss;
  // Lines past the end line keep what an earlier script left there, whether
  // the script is read from its file or comes from the cache.
  if (const ScriptText* kept = ctx.scriptCache.Find(script.scriptName)) {
    for (long i = 0; i < kept->lineCount(); ++i) script.Set(i, kept->Line(i));
    script.lastScriptLine = kept->lineCount() - 2;
  } else {
    ReadScriptFile(ctx);
  }
  if (script.lastScriptLine == kMaxHss) {
    ShowErrorScreen(ctx, LineName(script.Line(0)) + " exceeds maxhss (" +
                             SingleText(static_cast<float>(kMaxHss)) + " )!");
  }
  MarkProgress(ctx, "3210");
}

}  // namespace mefgen
