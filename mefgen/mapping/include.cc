// The include entry (see include.h).
#include "mefgen/mapping/include.h"

#include "mefgen/common/failure.h"
#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/mapping/interpreter.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/values/statements.h"
#include "mefgen/values/value_spec.h"

namespace mefgen {

namespace {

constexpr const char* kSubScriptName = "GRP3800";

// The include entry that starts at line g.
// clang-format off
struct IncludeEntry {
  long line;       // g, the include line
  bool has_pair;   // an attribute pair follows at g + 1, g + 2
  long spec;       // the value spec naming what is included
  long home_row;   // the document being written
};
// clang-format on

struct WrapperAttributeText {
  std::string name;
  std::string value;
};

// The attribute of the wrapper elements: its name and value (no value means
// no attribute),
// evaluated while the statement's row is the current row.
WrapperAttributeText WrapperAttribute(RunContext& ctx, const IncludeEntry& include) {
  if (!include.has_pair) return {};
  InterpreterState& state = ctx.state;
  const std::string value_line = ctx.script.Line(include.line + 2);
  std::string value;
  if (!IsKind(value_line, LineKind::kReference)) {
    state.specPos = include.line + 2;
    ResolveValueSpec(ctx);
    value = state.currentValue;
  } else {
    std::string target = LineName(value_line);
    float field = ReadNumber(target);
    if (field != 0) {
      const DocRow& home = ctx.docTable.rows[include.home_row];
      FindFieldValue(ctx, field, home.firstLine, home.lastLine, ctx.script.Line(include.line + 1));
      target = state.currentValue;
    }
    // Only the first document of that name counts here.
    long row = ctx.docTable.FirstRowNamed(target);
    if (row >= 0) value = NumberText(ctx.docTable.rows[row].docNumber);
  }
  return {LineName(ctx.script.Line(include.line + 1)), value};
}

// Whether a data line leaves its wrapper element without the attribute.
bool WrapperWithoutAttribute(const std::string& wrapper, std::string_view data_line) {
  if (LineName(wrapper) == "InformationOnDonatedProperty") return CharCode(data_line, 97) == ' ';
  if (LineName(wrapper) == "PropertyInformation") {
    return CharCode(data_line, 158) == ' ' && CharCode(data_line, 159) == ' ';
  }
  return false;
}

void OpenWrapper(RunContext& ctx, const std::string& wrapper, const WrapperAttributeText& attribute,
                 long data_slot) {
  ctx.xml.Write("<" + LineName(wrapper));
  if (!attribute.value.empty() &&
      !WrapperWithoutAttribute(wrapper, ctx.printLines.Line(data_slot))) {
    ctx.xml.Write(" " + attribute.name + "=\"");
    ctx.xml.WriteAttributeValue(attribute.value);
    ctx.xml.Write("\"");
  }
  ctx.xml.WriteLine(">");
}

void IncludeStatement(RunContext& ctx, const IncludeEntry& include, const std::string& name) {
  long row = ctx.docTable.FirstRowNamed(name);
  if (row < 0) {
    ReportMalformedScript(ctx, include.spec, "statement " + name + " is not in this return.");
  }
  ctx.state.currentRow = row;
  const WrapperAttributeText attribute = WrapperAttribute(ctx, include);

  ScriptLines& script = ctx.script;
  script.scriptMode = kStatementMode;
  script.scriptName = RecordId(ctx.printLines.Line(ctx.docTable.rows[row].firstLine));
  LoadScript(ctx);

  const std::string wrapper =
      IsKind(script.Line(0), LineKind::kGroupStart) ? script.Line(0) : std::string();
  const long start = wrapper.empty() ? 0 : 1;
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
    if (!wrapper.empty()) ctx.xml.WriteLine("</" + LineName(wrapper) + ">");
    return;
  }
  for (long slot = first_data; slot <= doc.lastLine; ++slot) {
    if (!wrapper.empty()) OpenWrapper(ctx, wrapper, attribute, slot);
    WriteStatementRecord(ctx, slot, start, 0);
    if (!wrapper.empty()) ctx.xml.WriteLine("</" + LineName(wrapper) + ">");
  }
}

void IncludeSubScript(RunContext& ctx) {
  ScriptLines& script = ctx.script;
  InterpreterState& state = ctx.state;
  script.scriptName = kSubScriptName;
  LoadScript(ctx);
  script.scriptMode = kSubScriptMode;
  for (state.linePos = 0; state.linePos <= script.lastScriptLine; ++state.linePos) {
    if (!IsKind(script.Line(state.linePos), LineKind::kGroupStart)) {
      ReportMalformedScript(ctx, state.linePos, "a group start line is expected.");
    }
    WriteGroup(ctx, 1);
  }
  script.scriptMode = kFormMode;
}

// Passes over the block after the include entry that describes the same
// element as the included script's line 0.
void SkipFallbackBlock(RunContext& ctx, const std::string& included_line0) {
  InterpreterState& state = ctx.state;
  const ScriptLines& script = ctx.script;
  if (!StartsWith(included_line0, "&") && script.Line(state.linePos) == included_line0) {
    state.linePos += 2;  // a simple element and its value spec
    return;
  }
  const std::string name = LineName(included_line0);
  if (LineName(script.Line(state.linePos)) != name) return;
  const long start = state.linePos;
  const std::string end_line = GroupEndLine(name);
  while (script.Line(state.linePos) != end_line) {
    state.linePos += 1;
    if (state.linePos > script.lastScriptLine) {
      ReportMalformedScript(ctx, start, "fallback block has no end line.");
    }
  }
  state.linePos += 1;
}

}  // namespace

void RunInclude(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  IncludeEntry include;
  include.line = state.linePos;
  include.has_pair = IsKind(ctx.script.Line(include.line + 1), LineKind::kAttribute);
  include.spec = include.line + (include.has_pair ? 3 : 1);
  include.home_row = state.currentRow;
  const int group_level = state.groupLevel;

  state.specPos = include.spec;
  ResolveValueSpec(ctx);
  const std::string name = state.currentValue;
  const bool includes_something = IsStatementName(name) || name == kSubScriptName;
  if (includes_something && ctx.script.scriptMode == kSubScriptMode) {
    // Loading another script would pull the sub-script from under its own
    // loop (and GRP3800 including itself would never end).
    ReportMalformedScript(ctx, include.line,
                          "no include inside " + std::string(kSubScriptName) + ".");
  }
  if (IsStatementName(name)) {
    IncludeStatement(ctx, include, name);
  } else if (name == kSubScriptName) {
    IncludeSubScript(ctx);
  } else {
    state.linePos = include.spec + 1;  // nothing included
    return;
  }

  const std::string included_line0 = ctx.script.Line(0);
  state.currentRow = include.home_row;
  SelectScript(ctx);
  state.linePos = include.spec + 1;
  SkipFallbackBlock(ctx, included_line0);
  state.groupLevel = group_level;
}

}  // namespace mefgen
