// Value specs and the statement-line readers (see value_spec.h).
#include "mefgen/values/value_spec.h"

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/values/clean_value.h"
#include "mefgen/values/header_rules.h"

namespace mefgen {

namespace {

// Statement positions count from the 16th character of a line.
constexpr float kDataAreaOffset = 15;

// The row that a cross-document class names, or -1 for none of the four.
// kNoRow stands for an ATH or PMT document that the return does not have.
long CrossDocumentRow(const DocTable& table, const std::string& cls) {
  if (cls == "RET") return 1;
  if (cls == "ATH") return table.athRow;
  if (cls == "PMT") return table.pmtRow;
  if (cls == "SUM") return table.docCount;
  return -1;
}

}  // namespace

long DataAreaCharacter(float position) { return RoundIndex(position + kDataAreaOffset); }

void FindFieldValue(RunContext& ctx, float field, long first, long last, const std::string& key) {
  std::string& value = ctx.state.currentValue;
  value.clear();
  long slot = ctx.fieldIndex.FindFieldLine(ctx.printLines, first, last, field);
  if (slot < 0) return;  // no such field: the value stays empty
  const std::string_view line = ctx.printLines.Line(slot);
  const size_t start = field > 999 ? 6 : 5;  // character 7 or 6
  if (start < line.size()) value.assign(line.substr(start));
  if (!value.empty()) CaptureHeaderField(ctx, key);
  CleanValue(value);
}

void ResolveValueSpec(RunContext& ctx) {
  const long at = ctx.state.specPos;
  // Evaluating a spec never rewrites a script line, so both stay valid.
  const std::string& spec = ctx.script.Line(at);
  const std::string& key = ctx.script.Line(at - 1);
  std::string& value = ctx.state.currentValue;

  if (IsKind(spec, LineKind::kCrossDocument)) {
    long row = CrossDocumentRow(ctx.docTable, Mid(spec, 3, 3));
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
    FindFieldValue(ctx, ReadNumber(Mid(spec, 6)), doc->firstLine, doc->lastLine, key);
    return;
  }
  if (!spec.empty() && spec[0] == '"') {
    value = Mid(spec, 2, static_cast<long>(spec.size()) - 2);
    return;
  }
  if (IsKind(spec, LineKind::kNoValue)) {
    value.clear();
    return;
  }
  float field = ctx.script.Number(at);
  if (field == 0) ReportMalformedScript(ctx, at, "value spec is not a field number.");
  const DocRow* doc = ctx.docTable.Find(ctx.state.currentRow);
  if (doc == nullptr) {
    value.clear();
    return;
  }
  FindFieldValue(ctx, field, doc->firstLine, doc->lastLine, key);
}

void ExtractColumns(RunContext& ctx, long entry, std::string_view data_line) {
  float first = ctx.script.Number(entry + 1);
  float last = ctx.script.Number(entry + 2);
  std::string& value = ctx.state.currentValue;
  value = Mid(data_line, DataAreaCharacter(first), RoundIndex(last - first + 1));
  CleanValue(value);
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
}

}  // namespace mefgen
