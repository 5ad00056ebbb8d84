// The explainer's observer of a run (see source_trace.h).
#include "tools/mefexplain/source_trace.h"

#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/text_rules.h"

namespace mefgen::explain {

namespace {

bool NonBlank(std::string_view line, long position) {
  int code = CharCode(line, position);
  return code != 0 && code != ' ';
}

// The characters of the run of non-blank characters around `position`.
long RunBegin(std::string_view line, long position) {
  while (position > 1 && NonBlank(line, position - 1)) --position;
  return position;
}
long RunEnd(std::string_view line, long position) {
  while (NonBlank(line, position + 1)) ++position;
  return position;
}

// With a cut, the printed value the read cut into.
void NotePrinted(TracedRead& read, std::string_view line) {
  if (!read.cutAtStart && !read.cutAtEnd) return;
  if (read.cutAtStart && read.cutAtEnd) {
    read.printedFirst = RunBegin(line, read.firstChar);
    read.printedLast = RunEnd(line, read.lastChar);
  } else {
    const long inside = read.cutAtStart ? read.firstChar : read.lastChar;
    read.printedFirst = RunBegin(line, inside);
    read.printedLast = RunEnd(line, inside);
  }
  read.printed = Mid(line, read.printedFirst, read.printedLast - read.printedFirst + 1);
}

// The last non-blank character of a line from `from` on; `from` when none.
long LastNonBlank(std::string_view line, long from) {
  for (long p = static_cast<long>(line.size()); p > from; --p) {
    if (NonBlank(line, p)) return p;
  }
  return from;
}

// The row whose lines a field lookup searched.
long RowOfRange(const DocTable& table, long first, long last) {
  for (long r = 0; r < static_cast<long>(table.rows.size()); ++r) {
    if (table.rows[r].firstLine == first && table.rows[r].lastLine == last) return r;
  }
  return -1;
}

// The name an element line, boolean line or group line gives its element.
std::string WrittenName(std::string_view line) {
  return IsKind(line, LineKind::kElement) ? std::string(line) : LineName(line);
}

// The element a value spec at `line` is read for: the nearest line above it
// that starts an entry (an attribute's value is read for the attribute).
std::string ElementNameFor(const ScriptLines& script, long line) {
  const std::string_view own = script.Line(line);
  if (IsKind(own, LineKind::kElement) || IsKind(own, LineKind::kBoolean)) return WrittenName(own);
  for (long k = line - 1; k >= 0; --k) {
    const std::string_view text = script.Line(k);
    switch (KindOf(text)) {
      case LineKind::kElement:
      case LineKind::kBoolean:
      case LineKind::kGroupStart:
        return WrittenName(text);
      case LineKind::kAttribute:
        return "attribute " + LineName(text);
      case LineKind::kInclude:
        return "the include entry";
      default:
        if (k == 0) return LineName(text);
    }
  }
  return std::string();
}

// Whether script line k can write the tag: a start tag comes from the
// document line, a group start, a boolean or an element line (in a
// statement script also its field entries); an end tag from a group end.
bool WritesTag(const ScriptLines& script, long k, const LineTag& tag) {
  const std::string_view text = script.Line(k);
  if (tag.end) return IsKind(text, LineKind::kGroupEnd) && LineName(text) == tag.name;
  if (k == 0) return LineName(text) == tag.name;
  switch (KindOf(text)) {
    case LineKind::kElement:
      return text == tag.name;
    case LineKind::kBoolean:
    case LineKind::kGroupStart:
      return LineName(text) == tag.name;
    default:
      return false;
  }
}

// The script line nearest to `hint` that writes the tag: for a start tag
// the nearest at or above the hint (the value specs and attributes of an
// entry follow its line), for an end tag the nearest at or below it.
long WriterLine(const ScriptLines& script, const LineTag& tag, long hint) {
  const long last = script.lastScriptLine;
  long before = -1;
  long after = -1;
  for (long k = 0; k <= last; ++k) {
    if (!WritesTag(script, k, tag)) continue;
    if (k <= hint) before = k;
    if (k >= hint && after < 0) after = k;
  }
  if (tag.end) return after >= 0 ? after : before;
  return before >= 0 ? before : after;
}

// The last script line of the entry that starts at `line`: its value spec,
// for a boolean its "false" spec, for a group or document its attributes.
long EntryEnd(const ScriptLines& script, long line) {
  long end = line;
  while (IsKind(script.Line(end + 1), LineKind::kAttribute)) end += 2;
  const std::string_view text = script.Line(line);
  if (IsKind(text, LineKind::kBoolean)) return end + 2;
  if (IsKind(text, LineKind::kElement)) return end + 1;
  return end;
}

}  // namespace

LineTag TagOf(std::string_view line) {
  LineTag tag;
  if (line.size() < 2 || line[0] != '<' || line[1] == '?') return tag;
  size_t at = 1;
  if (line[1] == '/') {
    tag.end = true;
    at = 2;
  }
  size_t stop = line.find_first_of(" >/", at);
  tag.name = std::string(line.substr(at, stop == std::string_view::npos ? line.npos : stop - at));
  return tag;
}

void SourceTrace::Add(TracedRead read) {
  read.script = ctx_.script.scriptName;
  read.probe = probe_depth_ > 0;
  reads_.push_back(std::move(read));
}

void SourceTrace::FieldLookedUp(const FieldLookup& lookup) {
  TracedRead read;
  read.kind = TracedRead::Kind::kField;
  read.scriptLine = lookup.scriptLine;
  read.elementName = ElementNameFor(ctx_.script, lookup.scriptLine);
  read.row = RowOfRange(ctx_.docTable, lookup.firstLine, lookup.lastLine);
  read.slot = lookup.slot;
  read.field = lookup.field;
  read.value = std::string(lookup.value);
  if (lookup.slot >= 0) {
    const std::string line(ctx_.printLines.Line(lookup.slot));
    read.firstChar = lookup.valueStart;
    read.lastChar = LastNonBlank(line, lookup.valueStart);
    read.cutAtStart = lookup.valueStart > 1 && NonBlank(line, lookup.valueStart - 1) &&
                      NonBlank(line, lookup.valueStart);
    NotePrinted(read, line);
  }
  Add(std::move(read));
}

void SourceTrace::ColumnsRead(const ColumnRead& column) {
  TracedRead read;
  read.kind = column.checkBox ? TracedRead::Kind::kCheckBox : TracedRead::Kind::kColumns;
  read.scriptLine = column.entry;
  read.elementName = WrittenName(ctx_.script.Line(column.entry));
  read.row = ctx_.state.currentRow;
  read.slot = data_slot_;
  read.firstChar = column.firstChar;
  read.lastChar = column.lastChar;
  read.value = std::string(column.value);
  if (!column.checkBox && column.lastChar >= column.firstChar) {
    read.cutAtStart = column.firstChar > 1 && NonBlank(column.dataLine, column.firstChar - 1) &&
                      NonBlank(column.dataLine, column.firstChar);
    read.cutAtEnd = NonBlank(column.dataLine, column.lastChar) &&
                    NonBlank(column.dataLine, column.lastChar + 1);
    NotePrinted(read, column.dataLine);
  }
  Add(std::move(read));
}

void SourceTrace::XmlLineWritten(std::string_view text) {
  const ScriptLines& script = ctx_.script;
  XmlLineSource source;
  source.number = static_cast<long>(lines_.size()) + 1;
  source.text = std::string(text);
  source.row = ctx_.state.currentRow;

  // The reads of this line: those since the line before, made for this
  // script, not by a probe, with a value to write.
  std::vector<long> own;
  long any_since = -1;
  for (size_t i = line_reads_begin_; i < reads_.size(); ++i) {
    if (reads_[i].script != script.scriptName) continue;
    any_since = static_cast<long>(i);
    if (!reads_[i].probe && !reads_[i].value.empty()) own.push_back(static_cast<long>(i));
  }
  line_reads_begin_ = reads_.size();
  if (script.scriptMode == kFormMode) home_script_ = script.scriptName;

  const LineTag tag = TagOf(text);
  if (tag.name.empty() || script.scriptName.empty()) {
    lines_.push_back(std::move(source));
    return;
  }

  // A statement is walked by data line and entry, not by LinePos: its reads
  // say where the walk is.
  long hint = ctx_.state.linePos;
  if (script.scriptMode == kStatementMode) {
    hint = 0;
    if (!own.empty()) {
      hint = reads_[own.back()].scriptLine;
    } else if (any_since >= 0) {
      hint = reads_[any_since].scriptLine;
    } else if (tag.end) {
      for (long i = static_cast<long>(reads_.size()) - 1; i >= 0; --i) {
        if (reads_[i].script != script.scriptName) continue;
        hint = reads_[i].scriptLine;
        break;
      }
    }
  }
  const long writer = WriterLine(script, tag, hint);

  if (writer >= 0) {
    const long end = EntryEnd(script, writer);
    for (auto it = own.rbegin(); it != own.rend(); ++it) {
      const long line = reads_[*it].scriptLine;
      if (line >= writer && line <= end) {
        source.read = *it;
        break;
      }
    }
    source.scriptLine = writer;
    const std::string_view spec = script.Line(end);
    if (source.read < 0 && IsKind(script.Line(writer), LineKind::kElement) &&
        StartsWith(spec, "\"")) {
      source.literal = spec;
    }
  } else if (!own.empty()) {
    // Written by a special conversion under a name no script line carries.
    source.read = own.back();
    source.scriptLine = reads_[own.back()].scriptLine;
  }
  if (source.scriptLine >= 0) {
    source.script = script.scriptName;
    source.scriptText = script.Line(source.scriptLine);
  }
  lines_.push_back(std::move(source));
}

void SourceTrace::ErrorScreenShown(const std::string& message) {
  error_screen_ = true;
  error_message_ = message;
}

}  // namespace mefgen::explain
