// Choosing and loading mapping scripts (see script_loader.h).
#include "mefgen/mapping/script_loader.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "mefgen/common/failure.h"
#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_cache.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_read_ahead.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/platform/file_source.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/text_file.h"

namespace mefgen {

std::string ScriptPath(const std::string& script_name) {
  return "MEF2020\\" + ScriptFileName(script_name);
}

void SelectScript(RunContext& ctx) {
  MarkProgress(ctx, "3000");
  ScriptLines& script = ctx.script;
  const long r = ctx.state.currentRow;
  script.scriptMode = ctx.docTable.rows[r].IsStatement() ? kStatementMode : kFormMode;
  script.scriptName = ScriptNameOf(ctx, r);
  LoadScriptOverEmptyLines(ctx);
}

std::string ScriptNameOf(const RunContext& ctx, long r) {
  const DocRow& row = ctx.docTable.rows[r];
  if (row.IsStatement()) return RecordId(ctx.printLines.Line(row.firstLine));
  return row.docName;
}

namespace {

// Adds the next block of `source` to `text`; false at the end of the bytes.
bool AddNextBlock(ByteSource& source, ScriptText& text) {
  const std::string_view block = source.Next();
  if (block.empty()) return false;
  text.AddBytes(block);
  return true;
}

}  // namespace

namespace {

// The lines of a script being read, marked as its bytes come in.
class LineMarks {
 public:
  static constexpr long kLimit = kMaxHss + 1;

  // Marks the lines that end in bytes [0, limit) of `bytes` (`size` bytes in
  // all), from where the last call left off; true once the end line or the
  // last line a script may have is marked.
  bool MarkEnded(const char* bytes, size_t limit, size_t size) {
    // Line ends come from one bit mask per sixteen bytes; the LF of a CR LF
    // is taken out of the mask as its CR is handled.
    size_t pos = start_;
    size_t base = 0;
    unsigned ends = 0;
    for (;;) {
      while (ends == 0) {
        if (pos + 16 > limit) return MarkEndedOneByOne(bytes, pos, limit, size);
        ends = LineEndMask16(bytes + pos);
        base = pos;
        pos += 16;
      }
      const size_t end = base + static_cast<size_t>(__builtin_ctz(ends));
      ends &= ends - 1;
      if (end < start_) continue;  // the LF of a CR LF begun in the sixteen bytes before
      const bool cr_lf = bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n';
      ends &= ~(static_cast<unsigned>(cr_lf) << (end + 1 - base));
      if (Mark(bytes, end, end + (cr_lf ? 2 : 1))) return true;
    }
  }

  // Marks the line from where the last call left off to `size`, and empty
  // lines after it, up to the end line or the last line a script may have.
  // True when the end line was among them.
  bool MarkToTheEnd(const char* bytes, size_t size) {
    for (;;) {
      if (Mark(bytes, size, size)) return ended_;
    }
  }

  bool ended() const { return ended_; }
  long count() const { return count_; }
  const ScriptText::LineSpan* spans() const { return spans_; }

 private:
  // Marks the line that ends at `end`, the next starting at `next`; true
  // when no more lines are to be marked.
  bool Mark(const char* bytes, size_t end, size_t next) {
    spans_[count_++] = {start_, end};
    ended_ = IsEndLine(std::string_view(bytes + start_, end - start_));
    start_ = next;
    return ended_ || count_ == kLimit;
  }

  bool MarkEndedOneByOne(const char* bytes, size_t pos, size_t limit, size_t size) {
    for (pos = std::max(pos, start_); pos < limit; ++pos) {
      if (bytes[pos] != '\n' && bytes[pos] != '\r') continue;
      const bool cr_lf = bytes[pos] == '\r' && pos + 1 < size && bytes[pos + 1] == '\n';
      if (Mark(bytes, pos, pos + (cr_lf ? 2 : 1))) return true;
      pos = start_ - 1;
    }
    return false;
  }

  size_t start_ = 0;  // where the next line starts
  long count_ = 0;
  bool ended_ = false;
  ScriptText::LineSpan spans_[kLimit];
};

}  // namespace

bool ReadScriptText(ByteSource& source, ScriptText& text) {
  // Lines end at CR LF, LF or a lone CR; past the end of the bytes every
  // line is empty. Bytes are read only as far as the lines need them.
  LineMarks marks;
  for (;;) {
    const bool more = AddNextBlock(source, text);
    const char* bytes = text.bytes().data();
    const size_t size = text.bytes().size();
    // Whether an LF follows a last CR is known only from the next block.
    const size_t limit = more && size > 0 && bytes[size - 1] == '\r' ? size - 1 : size;
    if (marks.MarkEnded(bytes, limit, size)) break;
    if (more) continue;
    // The bytes are all read: the last line may have no end, and every line
    // after it is empty.
    marks.MarkToTheEnd(bytes, size);
    break;
  }
  text.AddLines(marks.spans(), static_cast<size_t>(marks.count()));
  return marks.ended();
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

// What reading a script file whole came to.
struct ScriptFileRead {
  enum class Outcome { kMissing, kCloseFailed, kRead };
  Outcome outcome = Outcome::kMissing;
  SharedScriptText text;
  bool ended = false;  // whether the end line came
};

// Reads the script file of that name into `as_read`; the outcome's text is
// left null. A name from the print data or a script that would lead out of
// MEF2020 names no script there.
ScriptFileRead ReadScriptFileInto(const std::string& script_name, FileSource& file,
                                  ScriptText& as_read) {
  ScriptFileRead read;
  if (!IsPlainFileName(script_name) || !file.Open(FileSystemPath(ScriptPath(script_name)))) {
    return read;
  }
  read.ended = ReadScriptText(file, as_read);
  read.outcome =
      file.Close() ? ScriptFileRead::Outcome::kRead : ScriptFileRead::Outcome::kCloseFailed;
  return read;
}

// Reads the script file of that name into a text of its own.
ScriptFileRead ReadWholeScriptFile(const std::string& script_name, FileSource& file) {
  ScriptText as_read;
  ScriptFileRead read = ReadScriptFileInto(script_name, file, as_read);
  if (read.outcome == ScriptFileRead::Outcome::kRead) {
    as_read.Compact();
    read.text = std::make_shared<const ScriptText>(std::move(as_read));
  }
  return read;
}

// Reads the script file named by ScriptName over the loaded lines (or takes
// it as read ahead) and keeps it in the run's cache when it ends with its
// end line. A run that ends here ends with the lines past the end emptied
// when `past_end` asks it.
void ReadScriptFile(RunContext& ctx, ScriptLines::PastEnd past_end) {
  ScriptLines& script = ctx.script;
  ScriptFileRead read;
  if (SharedScriptText ahead = ctx.scriptReadAhead.Take(script.scriptName)) {
    read = {ScriptFileRead::Outcome::kRead, std::move(ahead), true};
  } else {
    FileSource file;
    read = ReadWholeScriptFile(script.scriptName, file);
  }
  if (read.outcome != ScriptFileRead::Outcome::kRead) {
    if (past_end == ScriptLines::PastEnd::kEmpty) script.Clear();
    if (read.outcome == ScriptFileRead::Outcome::kMissing) {
      ReportMissingScript(ctx);
    } else {
      FailFileOperation(ctx, kPointCloseScript, kCodeWriteFailed);
    }
  }
  script.lastScriptLine = read.ended ? read.text->lineCount() - 2 : kMaxHss;
  script.Load(read.text, past_end);
  // The cache does not keep a script larger than its whole budget.
  if (read.ended) ctx.scriptCache.Keep(script.scriptName, std::move(read.text));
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

bool ReadWholeScript(const std::string& script_name, FileSource& file, ScriptText& text) {
  const ScriptFileRead read = ReadScriptFileInto(script_name, file, text);
  return read.outcome == ScriptFileRead::Outcome::kRead && read.ended;
}

std::vector<std::string> DocumentScriptNames(const RunContext& ctx) {
  const DocTable& table = ctx.docTable;
  std::vector<std::string> names;
  for (long r = 0; r <= table.docCount; ++r) {
    if (table.IsWrittenDocument(r)) names.push_back(ScriptNameOf(ctx, r));
  }
  return names;
}

void LoadScript(RunContext& ctx) {
  // Lines past the end line keep what an earlier script left there, whether
  // the script is read from its file or comes from the cache.
  LoadNamedScript(ctx, ScriptLines::PastEnd::kKeep);
}

void LoadScriptOverEmptyLines(RunContext& ctx) {
  LoadNamedScript(ctx, ScriptLines::PastEnd::kEmpty);
}

}  // namespace mefgen
