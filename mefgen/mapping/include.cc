// The include entry (see include.h).
#include "mefgen/mapping/include.h"

#include "mefgen/common/failure.h"
#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/statement_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/mapping/interpreter.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/values/statements.h"
#include "mefgen/values/value_spec.h"

namespace mefgen {

namespace {

// The include entry that starts at LinePos, and the document being written.
struct IncludeEntry {
  IncludeShape shape;
  long home_row;
};

struct WrapperAttributeText {
  std::string name;
  std::string value;
};

// The attribute of the wrapper elements: its name and value (no value means
// no attribute),
// evaluated while the statement's row is the current row.
WrapperAttributeText WrapperAttribute(RunContext& ctx, const IncludeEntry& include) {
  if (!include.shape.hasPair) return {};
  InterpreterState& state = ctx.state;
  const std::string value_line(ctx.script.Line(include.shape.line + 2));
  std::string value;
  state.specPos = include.shape.line + 2;
  if (!IsKind(value_line, LineKind::kReference)) {
    ResolveValueSpec(ctx);
    value = state.currentValue;
  } else {
    std::string target = LineName(value_line);
    float field = ReadNumber(target);
    if (field != 0) {
      const DocRow& home = ctx.docTable.rows[include.home_row];
      FindFieldValue(ctx, field, home.firstLine, home.lastLine,
                     ctx.script.Line(include.shape.line + 1));
      target = state.currentValue;
    }
    // Only the first document of that name counts here.
    long row = ctx.docTable.FirstRowNamed(target);
    if (row >= 0) value = NumberText(ctx.docTable.rows[row].docNumber);
  }
  return {LineName(ctx.script.Line(include.shape.line + 1)), value};
}

// Whether a data line leaves its wrapper element without the attribute.
bool WrapperWithoutAttribute(std::string_view wrapper, std::string_view data_line) {
  if (LineNameView(wrapper) == "InformationOnDonatedProperty") {
    return CharCode(data_line, 97) == ' ';
  }
  if (LineNameView(wrapper) == "PropertyInformation") {
    return CharCode(data_line, 158) == ' ' && CharCode(data_line, 159) == ' ';
  }
  return false;
}

void OpenWrapper(RunContext& ctx, std::string_view wrapper, const WrapperAttributeText& attribute,
                 long data_slot) {
  ctx.xml.Write({"<", LineNameView(wrapper)});
  if (!attribute.value.empty() &&
      !WrapperWithoutAttribute(wrapper, ctx.printLines.Line(data_slot))) {
    ctx.xml.WriteAttribute(attribute.name, attribute.value);
  }
  ctx.xml.WriteLine(">");
}

void CloseWrapper(RunContext& ctx, std::string_view wrapper) {
  ctx.xml.WriteLine({"</", LineNameView(wrapper), ">"});
}

void IncludeStatement(RunContext& ctx, const IncludeEntry& include, const std::string& name) {
  long row = ctx.docTable.FirstRowNamed(name);
  if (row < 0) {
    ReportMalformedScript(ctx, include.shape.spec, "statement " + name + " is not in this return.");
  }
  ctx.state.currentRow = row;
  const WrapperAttributeText attribute = WrapperAttribute(ctx, include);

  ScriptLines& script = ctx.script;
  script.scriptMode = kStatementMode;
  script.scriptName = RecordId(ctx.printLines.Line(ctx.docTable.rows[row].firstLine));
  LoadScript(ctx);

  const std::string wrapper = HasWrapperLine(script) ? std::string(script.Line(0)) : std::string();
  const long start = EmbeddedWalkStart(script);
  const DocRow doc = ctx.docTable.rows[row];
  const long first_data = doc.firstLine + 2;

  if (IsJoinedStatement(ctx)) {
    // A joined statement's entries are whole only after its last line: it
    // is written once, in one wrapper element. The wrapper is opened first
    // so that elements the special conversions write while the pieces are
    // gathered stay inside it.
    if (!wrapper.empty()) OpenWrapper(ctx, wrapper, attribute, first_data);
    JoinedPieces joined;
    for (long slot = first_data; slot <= doc.lastLine; ++slot) {
      WriteStatementRecord(ctx, slot, start, 0, &joined);
    }
    WriteJoinedEntries(ctx, start, joined);
    if (!wrapper.empty()) CloseWrapper(ctx, wrapper);
    return;
  }
  for (long slot = first_data; slot <= doc.lastLine; ++slot) {
    if (!wrapper.empty()) OpenWrapper(ctx, wrapper, attribute, slot);
    WriteStatementRecord(ctx, slot, start, 0);
    if (!wrapper.empty()) CloseWrapper(ctx, wrapper);
  }
}

void IncludeSubScript(RunContext& ctx) {
  ScriptLines& script = ctx.script;
  InterpreterState& state = ctx.state;
  script.scriptName = std::string(kSubScriptName);
  LoadScript(ctx);
  script.scriptMode = kSubScriptMode;
  for (state.linePos = 0; state.linePos <= script.lastScriptLine; ++state.linePos) {
    if (!IsKind(script.Line(state.linePos), LineKind::kGroupStart)) {
      ReportMalformedScript(ctx, state.linePos, kGroupStartExpectedReason);
    }
    WriteGroup(ctx, 1);
  }
  script.scriptMode = kFormMode;
}

// Passes over the block after the include entry that describes the same
// element as the included script's line 0.
void SkipFallbackBlock(RunContext& ctx, const std::string& included_line0) {
  InterpreterState& state = ctx.state;
  const FallbackBlock block = FallbackBlockAt(ctx.script, state.linePos, included_line0);
  if (!block.closed) ReportMalformedScript(ctx, state.linePos, kNoFallbackEndReason);
  state.linePos = block.next;
}

}  // namespace

void RunInclude(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  const IncludeEntry include{IncludeShapeAt(ctx.script, state.linePos), state.currentRow};
  const int group_level = state.groupLevel;

  state.specPos = include.shape.spec;
  ResolveValueSpec(ctx);
  const std::string name = state.currentValue;
  const IncludedKind included = IncludedKindOf(name);
  if (included != IncludedKind::kNothing && ctx.script.scriptMode == kSubScriptMode) {
    // Loading another script would pull the sub-script from under its own
    // loop (and GRP3800 including itself would never end).
    ReportMalformedScript(ctx, include.shape.line, kNoIncludeInSubScriptReason);
  }
  if (included == IncludedKind::kStatement) {
    IncludeStatement(ctx, include, name);
  } else if (included == IncludedKind::kSubScript) {
    IncludeSubScript(ctx);
  } else {
    state.linePos = include.shape.spec + 1;  // nothing included
    return;
  }

  const std::string included_line0(ctx.script.Line(0));
  state.currentRow = include.home_row;
  SelectScript(ctx);
  state.linePos = include.shape.spec + 1;
  SkipFallbackBlock(ctx, included_line0);
  state.groupLevel = group_level;
}

}  // namespace mefgen
