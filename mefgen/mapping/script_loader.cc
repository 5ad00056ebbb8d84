// Choosing and loading mapping scripts (see script_loader.h).
#include "mefgen/mapping/script_loader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "mefgen/common/failure.h"
#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_cache.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/platform/file_source.h"
#include "mefgen/platform/files.h"

namespace mefgen {

std::string ScriptPath(const std::string& script_name) {
  return "MEF2020\\" + ScriptFileName(script_name);
}

void SelectScript(RunContext& ctx) {
  MarkProgress(ctx, "3000");
  ScriptLines& script = ctx.script;
  const DocRow& row = ctx.docTable.rows[ctx.state.currentRow];
  if (row.IsStatement()) {
    script.scriptMode = kStatementMode;
    script.scriptName = RecordId(ctx.printLines.Line(row.firstLine));
  } else {
    script.scriptMode = kFormMode;
    script.scriptName = row.docName;
  }
  LoadScriptOverEmptyLines(ctx);
}

namespace {

// The first CR or LF of `bytes` at or after `pos`, or bytes.size(). Script
// lines are short: sixteen bytes looked at together usually hold the end of
// the line, where a library search would cost more per line than the line.
size_t FindLineEnd(std::string_view bytes, size_t pos) {
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  while (pos + 16 <= bytes.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + pos));
    const int ends =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
    if (ends != 0) return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(ends)));
    pos += 16;
  }
#endif
  while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\r') ++pos;
  return pos;
}

// Adds the next block of `source` to `text`; false at the end of the bytes.
bool AddNextBlock(ByteSource& source, ScriptText& text) {
  const std::string_view block = source.Next();
  if (block.empty()) return false;
  text.AddBytes(block);
  return true;
}

}  // namespace

bool ReadScriptText(ByteSource& source, ScriptText& text) {
  // Lines end at CR LF, LF or a lone CR; past the end of the bytes every
  // line is empty. Bytes are read only as far as the lines need them.
  // Most scripts have a few hundred lines.
  text.ReserveLines(256);
  size_t pos = 0;  // where the next line starts in text.bytes()
  bool more = true;
  for (long i = 0; i <= kMaxHss; ++i) {
    size_t end = FindLineEnd(text.bytes(), pos);
    // A line's end must be in hand, and after a CR whether an LF follows.
    while (more && end + 1 >= text.bytes().size() &&
           (end == text.bytes().size() || text.bytes()[end] == '\r')) {
      more = AddNextBlock(source, text);
      end = FindLineEnd(text.bytes(), end);
    }
    const std::string_view bytes = text.bytes();
    text.AddLine(pos, end);
    const std::string_view line = bytes.substr(pos, end - pos);
    pos = end;
    if (pos < bytes.size()) {
      const bool cr_lf = bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n';
      pos += cr_lf ? 2 : 1;
    }
    if (IsEndLine(line)) return true;
  }
  return false;
}

void ReadScriptLines(ByteSource& source, ScriptLines& script) {
  ScriptText text;
  const bool ended = ReadScriptText(source, text);
  // Lines past the end line keep what an earlier script left there.
  for (long i = 0; i < text.lineCount(); ++i) script.Set(i, text.Line(i));
  script.lastScriptLine = ended ? text.lineCount() - 2 : kMaxHss;
}

std::string ExceedsMaxhssMessage(const ScriptLines& script) {
  return LineName(script.Line(0)) + " exceeds maxhss (" + SingleText(static_cast<float>(kMaxHss)) +
         " )!";
}

std::string ScriptFileName(std::string_view script_name) {
  return std::string(script_name) + ".hss";
}

namespace {

// Reads the script file named by ScriptName over the loaded lines and keeps
// it in the run's cache when it ends with its end line.
void ReadScriptFile(RunContext& ctx) {
  ScriptLines& script = ctx.script;
  // A name from the print data or a script that would lead out of MEF2020
  // names no script there.
  FileSource file;
  if (!IsPlainFileName(script.scriptName) ||
      !file.Open(FileSystemPath(ScriptPath(script.scriptName)))) {
    ReportMissingScript(ctx);
  }
  ScriptText as_read;
  const bool ended = ReadScriptText(file, as_read);
  if (!file.Close()) FailFileOperation(ctx, kPointCloseScript, kCodeWriteFailed);
  script.Load(script.scriptName, as_read, ScriptLines::Origin::kFile);
  script.lastScriptLine = ended ? as_read.lineCount() - 2 : kMaxHss;
  // The cache does not keep a script larger than its whole budget.
  if (ended) ctx.scriptCache.Keep(script.scriptName, std::move(as_read));
}

// Loads the script named by ScriptName; what becomes of the lines past its
// end is told by `past_end`.
void LoadNamedScript(RunContext& ctx, ScriptLines::PastEnd past_end) {
  ScriptLines& script = ctx.script;
  script.lastScriptLine = kMaxHss;
  if (const ScriptText* kept = ctx.scriptCache.Find(script.scriptName)) {
    script.Load(script.scriptName, *kept, ScriptLines::Origin::kCache, past_end);
    script.lastScriptLine = kept->lineCount() - 2;
  } else {
    if (past_end == ScriptLines::PastEnd::kEmpty) script.Clear();
    ReadScriptFile(ctx);
  }
  if (script.lastScriptLine == kMaxHss) ShowErrorScreen(ctx, ExceedsMaxhssMessage(script));
  MarkProgress(ctx, "3210");
}

}  // namespace

void LoadScript(RunContext& ctx) {
  // Lines past the end line keep what an earlier script left there, whether
  // the script is read from its file or comes from the cache.
  LoadNamedScript(ctx, ScriptLines::PastEnd::kKeep);
}

void LoadScriptOverEmptyLines(RunContext& ctx) {
  LoadNamedScript(ctx, ScriptLines::PastEnd::kEmpty);
}

}  // namespace mefgen
