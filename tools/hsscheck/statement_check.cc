// The walk of a statement script (see statement_check.h). It takes the steps
// of the statement writer with the generator's own statement shape rules.
#include "tools/hsscheck/statement_check.h"

#include <vector>

#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/statement_shape.h"
#include "tools/hsscheck/entry_checks.h"

namespace mefgen::hsscheck {

namespace {

struct StatementWalk {
  const CheckedScript& script;
  const ScriptReport& report;

  long last() const { return script.lines.lastScriptLine; }
  std::string_view Line(long i) const { return script.lines.Line(i); }
};

struct OpenContainer {
  long line;
  long end;  // where its look-ahead finds its end line; -1 for nowhere
};

std::string EntryName(std::string_view line) {
  return IsKind(line, LineKind::kBoolean) ? LineName(line) : std::string(line);
}

std::string StatementEntryTitle(std::string_view line) {
  return (IsKind(line, LineKind::kBoolean) ? "check-box entry \"" : "field entry \"") +
         EntryName(line) + "\"";
}

// Where the look-ahead of the container at `start` finds its own end line,
// stepping as it does when no entry has a value; -1 when it reaches the
// closing line first.
long ContainerEnd(const StatementWalk& walk, long start) {
  const std::string name = LineName(walk.Line(start));
  long line = start + 1;
  while (line < walk.last()) {
    switch (ContainerProbeStepOf(walk.Line(line), name)) {
      case ContainerProbeStep::kOwnEnd:
        return line;
      case ContainerProbeStep::kNestedStart:
      case ContainerProbeStep::kOtherEnd:
        line += 1;
        break;
      case ContainerProbeStep::kEntry:
        line += kStatementEntryLines;
        break;
    }
  }
  return -1;
}

OpenContainer OpenStatementContainer(const StatementWalk& walk, long line) {
  CheckDirectiveName(walk.script, walk.report, line);
  return {line, ContainerEnd(walk, line)};
}

// The end line `line` met while `open` are open; takes the containers it
// closes off `open`.
void CloseStatementContainer(const StatementWalk& walk, std::vector<OpenContainer>& open,
                             long line) {
  const OpenContainer innermost = open.back();
  open.pop_back();
  const std::string name = LineName(walk.Line(innermost.line));
  const std::string end_name = LineName(walk.Line(line));
  if (end_name == name) {
    if (innermost.end >= 0 && innermost.end != line) {
      walk.report.Error(innermost.line, "the look-ahead of container \"" + name + "\" ends at " +
                                            LineNumber(innermost.end) +
                                            ", not at its end line: when it finds no value, the "
                                            "walk goes on from there");
    }
    return;
  }
  if (innermost.end < 0 && !open.empty() && LineName(walk.Line(open.back().line)) == end_name) {
    // Its own end line is missing: the enclosing container's end line
    // closes it, and is taken as closing the enclosing one too.
    walk.report.Error(innermost.line, "container \"" + name + "\" has no end line \"" +
                                          GroupEndLine(name) + "\": the end line of \"" + end_name +
                                          "\" on " + LineNumber(line) + " closes it instead");
    open.pop_back();
    return;
  }
  walk.report.Error(line, "end line " + Shown(walk.Line(line)) + " closes container \"" + name +
                              "\" (" + LineNumber(innermost.line) +
                              "): the end tag takes the end line's name");
}

// A line that cannot begin an entry, as messages describe it.
std::string NotAnEntry(std::string_view line) {
  if (IsBlankLine(line)) return "a blank line";
  switch (KindOf(line)) {
    case LineKind::kAttribute:
      return "attribute pair " + Shown(line) + " (a statement script has none)";
    case LineKind::kInclude:
      return "include line " + Shown(line) + " (a statement walk includes nothing)";
    default:
      return Shown(line);
  }
}

// A position line of the entry at `entry`; true when it is a number from 1
// on.
bool CheckPosition(const StatementWalk& walk, long line, long entry, const std::string& what) {
  if (walk.script.lines.Number(line) >= 1) return true;
  walk.report.Error(
      line, (IsBlankLine(walk.Line(line)) ? std::string("a blank line") : Shown(walk.Line(line))) +
                " stands where the " + what + " of " + StatementEntryTitle(walk.Line(entry)) +
                " belongs: a position is a number from 1 on");
  return false;
}

// Whether the line at `line` begins an entry (a name followed by a
// position) or is a container line.
bool BeginsEntryOrContainer(const StatementWalk& walk, long line) {
  switch (KindOf(walk.Line(line))) {
    case LineKind::kGroupStart:
    case LineKind::kGroupEnd:
      return true;
    case LineKind::kElement:
    case LineKind::kBoolean:
      return walk.script.lines.Number(line + 1) >= 1;
    default:
      return false;
  }
}

// The two position lines of the entry at `entry`; returns the line where
// the check goes on: after the entry, or at a name or container line that
// stands where a position belongs (the entry is short of a line).
long CheckEntryPositions(const StatementWalk& walk, long entry) {
  const ScriptLines& lines = walk.script.lines;
  const bool checkbox = IsKind(walk.Line(entry), LineKind::kBoolean);
  const bool first_ok = CheckPosition(walk, entry + 1, entry,
                                      checkbox ? "position of the \"true\" box" : "first position");
  if (!first_ok && BeginsEntryOrContainer(walk, entry + 1)) return entry + 1;
  const bool last_ok = CheckPosition(walk, entry + 2, entry,
                                     checkbox ? "position of the \"false\" box" : "last position");
  if (!last_ok && BeginsEntryOrContainer(walk, entry + 2)) return entry + 2;
  const long next = entry + kStatementEntryLines;
  if (!first_ok || !last_ok) return next;
  const float first = lines.Number(entry + 1);
  const float last = lines.Number(entry + 2);
  if (!checkbox && last < first) {
    walk.report.Error(entry + 2, "the last position " + std::string(walk.Line(entry + 2)) + " of " +
                                     StatementEntryTitle(walk.Line(entry)) +
                                     " comes before its first position " +
                                     std::string(walk.Line(entry + 1)));
  }
  if (checkbox && first == last) {
    walk.report.Warning(entry + 1, "both boxes of " + StatementEntryTitle(walk.Line(entry)) +
                                       " are at position " + std::string(walk.Line(entry + 1)) +
                                       ": a mark there always reads as \"true\"");
  }
  return next;
}

// The entries and containers from `start` up to the closing line.
void WalkEntries(const StatementWalk& walk, long start) {
  std::vector<OpenContainer> open;
  long w = start;
  for (;;) {
    // Container starts, each followed by at most one container end, as the
    // writer takes them.
    do {
      if (IsKind(walk.Line(w), LineKind::kGroupStart)) {
        open.push_back(OpenStatementContainer(walk, w));
        w += 1;
      }
      if (!open.empty() && IsKind(walk.Line(w), LineKind::kGroupEnd)) {
        CloseStatementContainer(walk, open, w);
        w += 1;
      }
    } while (IsKind(walk.Line(w), LineKind::kGroupStart));
    if (w >= walk.last()) break;

    const std::string_view text = walk.Line(w);
    if (IsKind(text, LineKind::kGroupEnd)) {
      if (open.empty()) {
        walk.report.Error(w, "end line " + Shown(text) +
                                 " closes no container: the statement walk reads it as a field "
                                 "entry");
      } else {
        walk.report.Error(w, "end line " + Shown(text) +
                                 " right after an end line: the statement walk closes one "
                                 "container after an entry or a container and reads this line as "
                                 "a field entry");
        open.pop_back();
      }
      w += 1;
      continue;
    }
    if (!IsKind(text, LineKind::kElement) && !IsKind(text, LineKind::kBoolean)) {
      walk.report.Error(w, NotAnEntry(text) +
                               " stands where an entry begins: a field entry begins with an "
                               "element name, a check-box entry with \"&b\"");
      do {
        w += 1;
      } while (w < walk.last() && !BeginsEntryOrContainer(walk, w));
      continue;
    }
    CheckDirectiveName(walk.script, walk.report, w);
    if (w + 2 >= walk.last()) {
      walk.report.Error(w, StatementEntryTitle(text) +
                               " is not whole: its two position lines must come before the "
                               "closing line (" +
                               LineNumber(walk.last()) + ")");
      return;
    }
    w = CheckEntryPositions(walk, w);
    if (w >= walk.last()) break;
  }
  for (const OpenContainer& container : open) {
    const std::string name = LineName(walk.Line(container.line));
    if (container.end < 0) {
      walk.report.Error(container.line, "container \"" + name + "\" has no end line \"" +
                                            GroupEndLine(name) + "\" before the closing line");
    } else {
      walk.report.Error(container.line, "container \"" + name +
                                            "\" is never closed by the walk: its end line (" +
                                            LineNumber(container.end) +
                                            ") is not where an entry or a container ends");
    }
  }
}

}  // namespace

void CheckStatementScript(const CheckedScript& script, const ScriptReport& report) {
  const ScriptLines& lines = script.lines;
  const bool own = script.role == ScriptRole::kOwnStatement;
  if (WarnWhenEmpty(script, report, "the statement writes nothing")) return;
  if (!HasClosingLine(lines)) {
    if (own) {
      report.Error(0, "the statement script has no line after its document line; " +
                          RunEndsWith(script, 0, kNoClosingLineReason));
    } else {
      report.Warning(0,
                     "the statement script has no line after its first line: an include of "
                     "it writes none of the statement's data");
    }
    return;
  }
  StatementWalk walk{script, report};
  const std::string_view line0 = lines.Line(0);
  if (own && LineName(line0).empty()) {
    report.Error(0,
                 "the document line names no element: its name is the line from its third "
                 "character on");
  } else if (own && !HasWrapperLine(lines)) {
    report.Warning(0, "the document line does not begin \"&c\": its first two characters \"" +
                          std::string(line0.substr(0, 2)) + "\" are not part of the element name");
  } else if (HasWrapperLine(lines)) {
    CheckDirectiveName(script, report, 0);
  }

  long start = own ? kOwnDocumentWalkStart : EmbeddedWalkStart(lines);
  if (own && IsKind(lines.Line(1), LineKind::kAttribute)) {
    report.Error(1,
                 "attribute pair after a statement's document line: the start tag takes it, "
                 "but the statement walk then reads it as a field entry");
    start = ElementSpan(lines, 0);
  }

  const std::string_view closing = lines.Line(lines.lastScriptLine);
  if (!IsKind(closing, LineKind::kGroupEnd)) {
    report.Error(lines.lastScriptLine,
                 Shown(closing) +
                     " is the last line before \"&f\", which must close the document element "
                     "with \"&e\" and its name: the statement walk stops before it");
  } else if (own && LineName(closing) != LineName(line0)) {
    report.Error(lines.lastScriptLine, "the last line " + Shown(closing) +
                                           " closes the document element \"" + LineName(line0) +
                                           "\" under another name");
  }
  WalkEntries(walk, start);
}

}  // namespace mefgen::hsscheck
