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
  return "MEF2020\\" + ScriptFileName(script_name);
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

void ReadScriptLines(LineReader& file, ScriptLines& script) {
  script.lastScriptLine = kMaxHss;
  // Lines past the end line keep what an earlier script left there.
  for (long i = 0; i <= kMaxHss; ++i) {
    script.Set(i, file.ReadLine());
    if (IsEndLine(script.Line(i))) {
      script.lastScriptLine = i - 1;
      return;
    }
  }
}

std::string ExceedsMaxhssMessage(const ScriptLines& script) {
  return LineName(script.Line(0)) + " exceeds maxhss (" + SingleText(static_cast<float>(kMaxHss)) +
         " )!";
}

std::string ScriptFileName(std::string_view script_name) {
  return std::string(script_name) + ".hss";
}

namespace {

// Keeps the script just read, up to and with its end line, in the run's
// cache; a script larger than the cache is not kept.
void KeepInCache(RunContext& ctx) {
  const ScriptLines& script = ctx.script;
  ScriptText as_read;
  // Most scripts fit; Keep gives back what a small one leaves unused.
  constexpr size_t kTypicalScriptBytes = 16 * 1024;
  as_read.Reserve(kTypicalScriptBytes, script.lastScriptLine + 2);
  for (long i = 0; i <= script.lastScriptLine + 1; ++i) {
    as_read.Add(script.Line(i));
    if (as_read.bytes() > ctx.scriptCache.budget()) return;
  }
  ctx.scriptCache.Keep(script.scriptName, std::move(as_read));
}

// Reads the script file named by ScriptName over the loaded lines and keeps
// it in the run's cache when it ends with its end line.
void ReadScriptFile(RunContext& ctx) {
  ScriptLines& script = ctx.script;
  // A name from the print data or a script that would lead out of MEF2020
  // names no script there.
  LineReader file;
  if (!IsPlainFileName(script.scriptName) ||
      !file.Open(FileSystemPath(ScriptPath(script.scriptName)))) {
    ReportMissingScript(ctx);
  }
  ReadScriptLines(file, script);
  if (!file.Close()) FailFileOperation(ctx, kPointCloseScript, kCodeWriteFailed);
  if (script.lastScriptLine != kMaxHss) KeepInCache(ctx);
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
  if (script.lastScriptLine == kMaxHss) ShowErrorScreen(ctx, ExceedsMaxhssMessage(script));
  MarkProgress(ctx, "3210");
}

}  // namespace mefgen
