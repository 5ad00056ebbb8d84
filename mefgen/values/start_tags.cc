// Start tags, attributes and group probing (see start_tags.h).
#include "mefgen/values/start_tags.h"

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/values/value_spec.h"

namespace mefgen {

namespace {

// Appends the value of the reference line at SpecPos ("&r" + a docName, or
// "&r" + a field number of the current document that holds the docName).
void AppendReference(RunContext& ctx, std::string& list) {
  const std::string_view rest = LineNameView(ctx.script.Line(ctx.state.specPos));
  float field = ReadNumber(rest);
  if (field == 0) {
    AppendReferenceList(ctx, rest, list);
    return;
  }
  const DocRow* doc = ctx.docTable.Find(ctx.state.currentRow);
  if (doc == nullptr) return;
  FindFieldValue(ctx, field, doc->firstLine, doc->lastLine, ctx.script.Line(ctx.state.specPos - 1));
  AppendReferenceList(ctx, ctx.state.currentValue, list);
}

}  // namespace

void AppendReferenceList(const RunContext& ctx, std::string_view doc_name, std::string& list) {
  // Of the forms whose copies are merged, only the first copy.
  ctx.docTable.AppendRowNumbers(doc_name, IsMergedFormName(doc_name), list);
}

void WriteStartTag(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  const std::string_view element = ctx.script.Line(state.linePos);
  state.booleanLine = 0;
  if (StartsWith(element, "&")) {
    ctx.xml.Write({"<", LineNameView(element)});
    if (IsKind(element, LineKind::kBoolean)) state.booleanLine = state.linePos;
  } else {
    ctx.xml.Write({"<", element});
  }
  WriteAttributes(ctx);
}

void WriteAttributes(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  const ScriptLines& script = ctx.script;
  std::string collected;
  for (;;) {
    state.specPos = state.linePos + 1;
    if (!IsKind(script.Line(state.specPos), LineKind::kAttribute)) {
      ctx.xml.Write(">");
      return;
    }
    collected.clear();
    for (;;) {
      state.specPos += 1;  // onto the pair's value line
      if (!IsKind(script.Line(state.specPos), LineKind::kReference)) {
        ResolveValueSpec(ctx);
        if (!state.currentValue.empty()) {
          collected += state.currentValue;
          collected += ' ';
        }
        break;
      }
      AppendReference(ctx, collected);
      // The same attribute line again right after a reference adds its
      // documents to the same attribute.
      if (script.Line(state.specPos + 1) != script.Line(state.specPos - 1)) break;
      state.specPos += 1;
    }
    if (!collected.empty()) collected.pop_back();
    state.currentValue = collected;
    if (!collected.empty()) {
      ctx.xml.WriteAttribute(LineNameView(script.Line(state.specPos - 1)), collected);
    }
    state.linePos = state.specPos;
  }
}

void ReopenCheckBoxTag(RunContext& ctx) {
  long saved = ctx.state.specPos;
  ctx.state.linePos = ctx.state.booleanLine;
  WriteStartTag(ctx);
  ctx.state.specPos = saved;
}

void ProbeGroup(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  const ScriptLines& script = ctx.script;
  const long start = state.linePos;
  // The group's name has a slot of its own for each level.
  const int slot =
      state.groupLevel < 0 || state.groupLevel > kNameStackCapacity ? 0 : state.groupLevel;
  std::string& name = state.groupNames[slot];
  name.assign(LineNameView(script.Line(start)));
  const std::string& doc_name = ctx.docTable.NameOf(state.currentRow);
  const TracedProbe probe(ctx.trace);

  const bool stops_at_include = ProbeStopsAtInclude(doc_name);

  for (;;) {
    state.linePos += 1;
    if (state.linePos > script.lastScriptLine) {
      ReportMalformedScript(ctx, start, kNoGroupEndReason);
    }
    switch (ProbeStepOf(script.Line(state.linePos), name, stops_at_include)) {
      case ProbeStep::kIncludeStop:
        state.linePos += 2;  // an include's content is not probed
        return;
      case ProbeStep::kAttributePair:
        state.linePos += 1;  // attribute values never count as content
        continue;
      case ProbeStep::kOwnEnd:
        return;
      case ProbeStep::kPassOver:
        continue;
      case ProbeStep::kValueSpec:
        break;
    }
    state.specPos = state.linePos;
    ResolveValueSpec(ctx);
    // A plain 0 is no content, except in the return header.
    if (doc_name != kReturnHeaderName && state.currentValue == "0") state.currentValue.clear();
    if (!state.currentValue.empty()) return;
  }
}

}  // namespace mefgen
