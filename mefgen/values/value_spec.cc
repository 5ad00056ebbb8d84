// Value specs and the statement-line readers (see value_spec.h).
#include "mefgen/values/value_spec.h"

#include <algorithm>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/values/clean_value.h"
#include "mefgen/values/header_rules.h"

namespace mefgen {

namespace {

// Statement positions count from the 16th character of a line.
constexpr float kDataAreaOffset = 15;

// The row that a cross-document class names, or -1 for none of the four.
// kNoRow stands for an ATH or PMT document that the return does not have.
long CrossDocumentRow(const DocTable& table, CrossDocumentClass cls) {
  switch (cls) {
    case CrossDocumentClass::kReturn:
      return 1;
    case CrossDocumentClass::kAttachment:
      return table.athRow;
    case CrossDocumentClass::kPayment:
      return table.pmtRow;
    case CrossDocumentClass::kSummary:
      return table.docCount;
    default:
      return -1;
  }
}

}  // namespace

long DataAreaCharacter(float position) { return RoundIndex(position + kDataAreaOffset); }

namespace {

// The value printed on the field line at `slot` from character start + 1
// on, captured for the return header under `key` and cleaned.
void TakePrintedValue(RunContext& ctx, long slot, size_t start, std::string_view key) {
  std::string& value = ctx.state.currentValue;
  const std::string_view line = ctx.printLines.Line(slot);
  const std::string_view printed = start < line.size() ? line.substr(start) : std::string_view();
  if (!printed.empty() && MayCaptureHeaderField(key)) {
    // The return header takes the value as it was printed.
    value.assign(printed);
    CaptureHeaderField(ctx, key);
    CleanValue(value);
  } else {
    AssignCleanValue(value, printed);
  }
}

// The first character of a field line's value, counted from 0: character 7
// for a field number of four digits or more, else character 6.
size_t ValueStart(float field) { return field > 999 ? 6 : 5; }

// FindFieldValue, told nothing beforehand.
[[gnu::noinline]] void LookUpFieldValue(RunContext& ctx, float field, long first, long last,
                                        std::string_view key) {
  std::string& value = ctx.state.currentValue;
  value.clear();
  const long slot = ctx.fieldIndex.FindFieldLine(ctx.printLines, first, last, field);
  const size_t start = ValueStart(field);
  // No such field leaves the value empty.
  if (slot >= 0) TakePrintedValue(ctx, slot, start, key);
  if (ctx.trace != nullptr) {
    ctx.trace->FieldLookedUp(
        {ctx.state.specPos, field, first, last, slot, static_cast<long>(start) + 1, value});
  }
}

}  // namespace

void FindFieldValue(RunContext& ctx, float field, long first, long last, std::string_view key) {
  // Most specs name a field the document does not print: that is answered
  // here, without the set-up of a lookup that finds something.
  if (ctx.trace == nullptr && ctx.fieldIndex.KnownMissing(ctx.printLines, first, last, field)) {
    ctx.state.currentValue.clear();
    return;
  }
  LookUpFieldValue(ctx, field, first, last, key);
}

namespace {

// A value spec read in full: any form, and a field number of any text.
[[gnu::noinline]] void ResolveSpecInFull(RunContext& ctx) {
  const long at = ctx.state.specPos;
  // Evaluating a spec never rewrites a script line, so both stay valid.
  const std::string_view spec = ctx.script.Line(at);
  const std::string_view key = ctx.script.Line(at - 1);
  std::string& value = ctx.state.currentValue;

  switch (SpecFormOf(spec)) {
    case SpecForm::kCrossDocument: {
      long row = CrossDocumentRow(ctx.docTable, CrossDocumentClassOf(spec));
      if (row < 0) {
        ctx.lineMarker = "9500";
        ReportUnexpected(ctx);
      }
      // A return without an ATH or PMT document gives an empty value.
      const DocRow* doc = row == kNoRow ? nullptr : ctx.docTable.Find(row);
      if (doc == nullptr) {
        value.clear();
        return;
      }
      FindFieldValue(ctx, CrossDocumentField(spec), doc->firstLine, doc->lastLine, key);
      return;
    }
    case SpecForm::kLiteral:
      value = LiteralText(spec);
      return;
    case SpecForm::kNoValue:
      value.clear();
      return;
    case SpecForm::kFieldNumber: {
      float field = ctx.script.Number(at);
      if (field == 0) ReportMalformedScript(ctx, at, kNotAFieldNumberReason);
      const DocRow* doc = ctx.docTable.Find(ctx.state.currentRow);
      if (doc == nullptr) {
        value.clear();
        return;
      }
      FindFieldValue(ctx, field, doc->firstLine, doc->lastLine, key);
      return;
    }
  }
}

}  // namespace

void ResolveValueSpec(RunContext& ctx) {
  const long at = ctx.state.specPos;
  // Most specs are field numbers of one to three digits, and most of those
  // name a field the document does not print: that is answered here, the
  // number read straight from the line. Every other spec is read in full.
  unsigned field;
  if (!ReadShortWhole(ctx.script.Line(at), field) || field == 0) {
    ResolveSpecInFull(ctx);
    return;
  }
  const DocRow* doc = ctx.docTable.Find(ctx.state.currentRow);
  if (doc == nullptr) {
    ctx.state.currentValue.clear();
    return;
  }
  // Evaluating a spec never rewrites a script line, so the key stays valid.
  if (ctx.trace == nullptr) {
    const long slot =
        ctx.fieldIndex.KnownLineWhole(ctx.printLines, doc->firstLine, doc->lastLine, field);
    if (slot != FieldIndex::kUntold) {
      if (slot < 0) {
        ctx.state.currentValue.clear();
      } else {
        TakePrintedValue(ctx, slot, ValueStart(static_cast<float>(field)), ctx.script.Line(at - 1));
      }
      return;
    }
  }
  LookUpFieldValue(ctx, static_cast<float>(field), doc->firstLine, doc->lastLine,
                   ctx.script.Line(at - 1));
}

UnprintedRun PassUnprintedRun(RunContext& ctx, long line, long last) {
  if (ctx.trace != nullptr || line < 0) return {line, -1};
  const DocRow* doc = ctx.docTable.Find(ctx.state.currentRow);
  if (doc == nullptr) return {line, -1};
  const std::span<const long> fields =
      ctx.fieldIndex.DirectTable(ctx.printLines, doc->firstLine, doc->lastLine);
  if (fields.empty()) return {line, -1};
  // An entry's spec is a line of the script too: the last element line
  // that may be passed over is the one before the script's last line.
  const std::span<const std::string_view> lines = ctx.script.Lines();
  const long stop = std::min(last, kMaxHss - 1);
  long at = line;
  long printed_slot = -1;
  while (at <= stop) {
    if (!IsKind(lines[at], LineKind::kElement)) break;
    unsigned field;
    if (!ReadShortWhole(lines[at + 1], field) || field == 0) break;
    if (field < fields.size() && fields[field] != 0) {
      printed_slot = fields[field] - 1;
      break;
    }
    at += 2;
  }
  if (at != line) ctx.state.currentValue.clear();
  return {at, printed_slot};
}

long PassUnprintedEntries(RunContext& ctx, long line, long last) {
  return PassUnprintedRun(ctx, line, last).next;
}

void ResolvePrintedSpec(RunContext& ctx, long slot) {
  // A spec of one to three digits names a field below 1000, whose value
  // starts at character 6.
  TakePrintedValue(ctx, slot, ValueStart(0), ctx.script.Line(ctx.state.specPos - 1));
}

void ExtractColumns(RunContext& ctx, long entry, std::string_view data_line) {
  float first = ctx.script.Number(entry + 1);
  float last = ctx.script.Number(entry + 2);
  std::string& value = ctx.state.currentValue;
  const long start = DataAreaCharacter(first);
  const long length = RoundIndex(last - first + 1);
  AssignCleanValue(value, MidView(data_line, start, length));
  if (ctx.trace != nullptr) {
    // A negative length reads to the end of the line.
    const long end = length < 0 ? static_cast<long>(data_line.size()) : start + length - 1;
    ctx.trace->ColumnsRead({entry, start, end, false, data_line, value});
  }
}

void ReadCheckBox(RunContext& ctx, long entry, std::string_view data_line) {
  float true_box = ctx.script.Number(entry + 1);
  float false_box = ctx.script.Number(entry + 2);
  std::string& value = ctx.state.currentValue;
  if (CharCode(data_line, DataAreaCharacter(true_box)) == 'X') {
    value = "true";
  } else if (CharCode(data_line, DataAreaCharacter(false_box)) == 'X') {
    value = "false";
  } else {
    value.clear();
  }
  if (ctx.trace != nullptr) {
    ctx.trace->ColumnsRead(
        {entry, DataAreaCharacter(true_box), DataAreaCharacter(false_box), true, data_line, value});
  }
}

}  // namespace mefgen
