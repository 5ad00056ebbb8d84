// Statement documents (see statements.h).
#include "mefgen/values/statements.h"

#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/statement_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/values/clean_value.h"
#include "mefgen/values/special_fields.h"
#include "mefgen/values/value_spec.h"

namespace mefgen {

namespace {

// The first data line of a statement follows its header line and one more.
constexpr long kFirstDataOffset = 2;

std::string_view EntryName(std::string_view name_line) {
  return IsKind(name_line, LineKind::kBoolean) ? LineNameView(name_line) : name_line;
}

const DocRow& CurrentRow(const RunContext& ctx) { return ctx.docTable.rows[ctx.state.currentRow]; }

// A net business property loss of Form 4797 refers to the first STM134
// statement when its data line shows a loss in either place.
bool WriteLossWithReference(RunContext& ctx, std::string_view name, std::string_view data_line) {
  std::string loss = Mid(data_line, 156, 5);
  CleanValue(loss);
  bool refers = !loss.empty() || ReadNumber(Mid(data_line, 173, 12)) != 0;
  if (!refers) return false;
  const DocRow* row =
      ctx.docTable.Find(ctx.docTable.FirstRowWithRecordId("STM134", ctx.printLines));
  if (row == nullptr) return false;
  ctx.xml.WriteLine({"<", name, " referenceDocumentId=\"", NumberText(row->docNumber), "\">",
                     ctx.state.currentValue, "</", name, ">"});
  return true;
}

void WriteEntry(RunContext& ctx, long entry, std::string_view data_line, JoinedPieces* joined) {
  // Writing the entry never rewrites a script line, so the name stays valid.
  const std::string_view name = EntryName(ctx.script.Line(entry));
  const std::string& value = ctx.state.currentValue;
  if (joined != nullptr) {
    joined->text[entry] += value;
    joined->name.try_emplace(entry, name);
    return;
  }
  if (ctx.script.Line(entry) == "NetBusinessPropertyLoss" && CurrentRecordId(ctx) == "STM133" &&
      WriteLossWithReference(ctx, name, data_line)) {
    return;
  }
  ctx.xml.WriteElement(name, value);
}

bool AnyPieceBetween(const JoinedPieces& joined, long from, long to) {
  for (auto it = joined.text.lower_bound(from); it != joined.text.end() && it->first < to; ++it) {
    if (!it->second.empty()) return true;
  }
  return false;
}

// The end line of the container that starts at `start`, or `limit` when it
// has none before the end of the walk.
long ContainerEnd(const RunContext& ctx, long start, long limit) {
  int depth = 0;
  for (long w = start; w < limit; ++w) {
    const std::string_view line = ctx.script.Line(w);
    if (IsKind(line, LineKind::kGroupStart)) ++depth;
    if (IsKind(line, LineKind::kGroupEnd) && --depth == 0) return w;
  }
  return limit;
}

void WriteJoinedRange(RunContext& ctx, long from, long to, const JoinedPieces& joined) {
  long w = from;
  while (w < to) {
    const std::string_view line = ctx.script.Line(w);
    if (IsKind(line, LineKind::kGroupStart)) {
      long end = ContainerEnd(ctx, w, to);
      if (AnyPieceBetween(joined, w + 1, end)) {
        ctx.xml.WriteLine({"<", LineNameView(line), ">"});
        WriteJoinedRange(ctx, w + 1, end, joined);
        const std::string_view closing = end < to ? ctx.script.Line(end) : line;
        ctx.xml.WriteLine({"</", LineNameView(closing), ">"});
      }
      w = end + 1;
    } else if (IsKind(line, LineKind::kGroupEnd)) {
      w += 1;
    } else {
      auto text = joined.text.find(w);
      if (text != joined.text.end() && !text->second.empty()) {
        const std::string& name = joined.name.at(w);
        ctx.xml.WriteElement(name, text->second);
      }
      w += kStatementEntryLines;
    }
  }
}

}  // namespace

std::string CurrentRecordId(const RunContext& ctx) {
  return RecordId(ctx.printLines.Line(CurrentRow(ctx).firstLine));
}

std::string_view CurrentRecordIdView(const RunContext& ctx) {
  // The characters RecordId takes.
  return MidView(ctx.printLines.Line(CurrentRow(ctx).firstLine), 16, 6);
}

bool IsJoinedStatement(const RunContext& ctx) {
  const DocRow& row = CurrentRow(ctx);
  const std::string_view header = ctx.printLines.Line(row.firstLine);
  // With one data line, or none, there is nothing to join.
  return Mid(header, 29, 2) == "*1" && row.lastLine > row.firstLine + kFirstDataOffset;
}

void WriteStatement(RunContext& ctx) {
  const DocRow row = CurrentRow(ctx);
  if (IsJoinedStatement(ctx)) {
    JoinedPieces joined;
    for (long slot = row.firstLine + kFirstDataOffset; slot <= row.lastLine; ++slot) {
      WriteStatementRecord(ctx, slot, kOwnDocumentWalkStart, 0, &joined);
    }
    WriteJoinedEntries(ctx, kOwnDocumentWalkStart, joined);
  } else {
    for (long slot = row.firstLine + kFirstDataOffset; slot <= row.lastLine; ++slot) {
      WriteStatementRecord(ctx, slot, kOwnDocumentWalkStart, 0);
    }
  }
  ctx.state.linePos = ctx.script.lastScriptLine - 1;
}

void ProbeStatementContainer(RunContext& ctx, long& line, std::string_view data_line) {
  const ScriptLines& script = ctx.script;
  const std::string name = LineName(script.Line(line));
  const TracedProbe probe(ctx.trace);
  line += 1;
  for (;;) {
    switch (ContainerProbeStepOf(script.Line(line), name)) {
      case ContainerProbeStep::kOwnEnd:
        return;
      case ContainerProbeStep::kNestedStart:
      case ContainerProbeStep::kOtherEnd:
        line += 1;
        continue;
      case ContainerProbeStep::kEntry:
        break;
    }
    // A checkbox counts as content when anything stands between its boxes.
    ExtractColumns(ctx, line, data_line);
    line += kStatementEntryLines;
    if (!ctx.state.currentValue.empty() || line >= script.lastScriptLine) return;
  }
}

void WriteStatementRecord(RunContext& ctx, long data_slot, long start, int depth,
                          JoinedPieces* joined) {
  const ScriptLines& script = ctx.script;
  if (ctx.trace != nullptr) ctx.trace->DataLineWalked(data_slot);
  long w = start;
  for (;;) {
    // Container starts, each followed by at most one container end: the
    // line after an end line is always read as a container start or an entry.
    do {
      if (IsKind(script.Line(w), LineKind::kGroupStart)) {
        depth += 1;
        const long container = w;
        ProbeStatementContainer(ctx, w, ctx.printLines.Line(data_slot));
        if (!ctx.state.currentValue.empty()) {
          w = container;
          if (joined == nullptr) ctx.xml.WriteLine({"<", LineNameView(script.Line(w)), ">"});
          w += 1;
        } else {
          depth -= 1;
          w += 1;  // past the line where the probe stopped
        }
      }
      if (depth != 0 && IsKind(script.Line(w), LineKind::kGroupEnd)) {
        depth -= 1;
        if (joined == nullptr) ctx.xml.WriteLine({"</", LineNameView(script.Line(w)), ">"});
        w += 1;
      }
    } while (IsKind(script.Line(w), LineKind::kGroupStart));
    if (w >= script.lastScriptLine) return;

    // Special conversions may rewrite the data line, so it is read afresh.
    // They rewrite it in place (a STM038 description), and only STM133
    // entries read it again after them, so the view holds what a copy
    // would.
    const std::string_view data_line = ctx.printLines.Line(data_slot);
    if (IsKind(script.Line(w), LineKind::kBoolean)) {
      ReadCheckBox(ctx, w, data_line);
    } else {
      ExtractColumns(ctx, w, data_line);
    }
    ConvertSpecialField(ctx, w, data_slot);
    if (!ctx.state.currentValue.empty()) WriteEntry(ctx, w, data_line, joined);

    w += kStatementEntryLines;
    if (w >= script.lastScriptLine) return;
  }
}

void WriteJoinedEntries(RunContext& ctx, long start, const JoinedPieces& joined) {
  WriteJoinedRange(ctx, start, ctx.script.lastScriptLine, joined);
}

}  // namespace mefgen
