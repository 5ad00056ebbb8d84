// Choosing and loading mapping scripts (see script_loader.h).
#include "mefgen/mapping/script_loader.h"

#include <memory>
#include <utility>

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

// The CRs and LFs of bytes [from, limit), in order. Script lines are short:
// sixteen bytes looked at together hold one or two line ends, so the ends
// come out of one bit mask per sixteen bytes.
class LineEndScan {
 public:
  LineEndScan(const char* bytes, size_t from, size_t limit)
      : bytes_(bytes), pos_(from), limit_(limit) {}

  // The next line end, or the limit when there is none.
  size_t Next() {
    while (ends_ == 0) {
#ifdef __SSE2__
      if (pos_ + 16 <= limit_) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_ + pos_));
        const __m128i lf = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'));
        const __m128i cr = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r'));
        ends_ = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(lf, cr)));
        base_ = pos_;
        pos_ += 16;
        continue;
      }
#endif
      for (; pos_ < limit_; ++pos_) {
        if (bytes_[pos_] == '\n' || bytes_[pos_] == '\r') return pos_++;
      }
      return limit_;
    }
    const size_t end = base_ + static_cast<size_t>(__builtin_ctz(ends_));
    ends_ &= ends_ - 1;
    return end;
  }

  // Passes over the line end at `pos` (the LF of a CR LF) when it is among
  // those found and not yet handed out.
  void Skip(size_t pos) {
    if (pos - base_ < 16) ends_ &= ~(1u << (pos - base_));
  }

 private:
  const char* bytes_;
  size_t pos_;  // the first byte not yet looked at
  size_t limit_;
  size_t base_ = 0;    // where the bytes of `ends_` begin
  unsigned ends_ = 0;  // line ends found and not yet handed out, one bit each
};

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
  constexpr long kLineLimit = kMaxHss + 1;
  text.ReserveLines(kLineLimit);
  size_t start = 0;  // where the next line starts in text.bytes()
  size_t scan = 0;   // where the search for line ends goes on
  long count = 0;
  for (;;) {
    const bool more = AddNextBlock(source, text);
    const char* bytes = text.bytes().data();
    const size_t size = text.bytes().size();
    // Whether an LF follows a last CR is known only from the next block.
    const size_t limit = more && size > 0 && bytes[size - 1] == '\r' ? size - 1 : size;
    LineEndScan ends(bytes, scan, limit);
    for (size_t end = ends.Next(); end != limit; end = ends.Next()) {
      if (end < start) continue;  // the LF of a CR LF ends no line of its own
      text.AddLine(start, end);
      const std::string_view line(bytes + start, end - start);
      if (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') {
        ends.Skip(end + 1);
        start = end + 2;
      } else {
        start = end + 1;
      }
      if (IsEndLine(line)) return true;
      if (++count == kLineLimit) return false;
    }
    scan = limit;
    if (more) continue;
    // The bytes are all read: the last line may have no end, and every line
    // after it is empty.
    for (;;) {
      text.AddLine(start, size);
      if (IsEndLine(std::string_view(bytes + start, size - start))) return true;
      if (++count == kLineLimit) return false;
      start = size;
    }
  }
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
// it in the run's cache when it ends with its end line. A run that ends
// here ends with the lines past the end emptied when `past_end` asks it.
void ReadScriptFile(RunContext& ctx, ScriptLines::PastEnd past_end) {
  ScriptLines& script = ctx.script;
  const auto empty_lines_if_asked = [&script, past_end] {
    if (past_end == ScriptLines::PastEnd::kEmpty) script.Clear();
  };
  // A name from the print data or a script that would lead out of MEF2020
  // names no script there.
  FileSource file;
  if (!IsPlainFileName(script.scriptName) ||
      !file.Open(FileSystemPath(ScriptPath(script.scriptName)))) {
    empty_lines_if_asked();
    ReportMissingScript(ctx);
  }
  ScriptText as_read;
  const bool ended = ReadScriptText(file, as_read);
  if (!file.Close()) {
    empty_lines_if_asked();
    FailFileOperation(ctx, kPointCloseScript, kCodeWriteFailed);
  }
  as_read.Compact();
  auto text = std::make_shared<const ScriptText>(std::move(as_read));
  script.lastScriptLine = ended ? text->lineCount() - 2 : kMaxHss;
  script.Load(text, past_end);
  // The cache does not keep a script larger than its whole budget.
  if (ended) ctx.scriptCache.Keep(script.scriptName, std::move(text));
}

// Loads the script named by ScriptName; what becomes of the lines past its
// end is told by `past_end`.
void LoadNamedScript(RunContext& ctx, ScriptLines::PastEnd past_end) {
  ScriptLines& script = ctx.script;
  script.lastScriptLine = kMaxHss;
  if (SharedScriptText kept = ctx.scriptCache.Find(script.scriptName)) {
    script.lastScriptLine = kept->lineCount() - 2;
    script.Load(std::move(kept), past_end);
  } else {
    ReadScriptFile(ctx, past_end);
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
