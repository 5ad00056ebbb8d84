// The mapping interpreter (see interpreter.h).
#include "mefgen/mapping/interpreter.h"

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/mapping/envelope.h"
#include "mefgen/mapping/include.h"
#include "mefgen/values/header_rules.h"
#include "mefgen/values/start_tags.h"
#include "mefgen/values/value_spec.h"

namespace mefgen {

namespace {

float CurrentCopyNo(const RunContext& ctx) {
  const DocRow* row = ctx.docTable.Find(ctx.state.currentRow);
  return row == nullptr ? 0 : row->copyNo;
}

// A boolean element: LinePos on its line, SpecPos on its "true" spec and
// the "false" spec on the next line. Afterwards SpecPos is on the false spec.
void WriteBooleanElement(RunContext& ctx, bool top_level) {
  InterpreterState& state = ctx.state;
  const long true_spec = state.specPos;
  // Writing the tags never rewrites a script line, so the name stays valid.
  const std::string_view name = LineNameView(ctx.script.Line(state.booleanLine));
  const char* content = nullptr;
  long chosen = true_spec;

  ResolveValueSpec(ctx);
  if (!state.currentValue.empty()) {
    content = "true</";
  } else {
    chosen = true_spec + 1;
    state.specPos = chosen;
    ResolveValueSpec(ctx);
    if (!state.currentValue.empty()) content = "false</";
  }
  if (content != nullptr) {
    if (top_level) {
      state.linePos = state.booleanLine;
      WriteStartTag(ctx);
      // The chosen spec is read once more after the start tag.
      state.specPos = chosen;
      ResolveValueSpec(ctx);
    } else {
      ReopenCheckBoxTag(ctx);
    }
    ctx.xml.WriteLine({content, name, ">"});
  }
  state.specPos = true_spec + 1;
  state.booleanLine = 0;
}

void WriteTopLevelElement(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  long element_line = state.linePos;
  // Most entries name a field the document does not print: a run of them
  // is passed over at once, leaving the positions where the last one would.
  const long last = ctx.script.lastScriptLine;
  const UnprintedRun run = PassUnprintedRun(ctx, element_line, last);
  const long passed = run.next;
  if (passed != element_line) {
    state.booleanLine = 0;
    state.specPos = passed - 1;
    state.linePos = passed - 1;
    // The walk goes on at the line after the run. An element line there is
    // one the run stopped at, so it is written at once, as the walk would
    // write it, without asking again whether it is passed over.
    if (passed > last || TopLevelStepOf(ctx.script.Line(passed)) != TopLevelStep::kElement) return;
    element_line = passed;
    state.linePos = passed;
    state.groupLevel = 0;
  }
  const long span = ElementSpan(ctx.script, element_line);
  state.booleanLine = IsKind(ctx.script.Line(element_line), LineKind::kBoolean) ? element_line : 0;
  state.specPos = element_line + span;

  if (state.booleanLine != 0) {
    WriteBooleanElement(ctx, /*top_level=*/true);
    state.linePos = state.specPos;
    return;
  }

  const long spec = state.specPos;
  // The run found the field line of a printed entry's spec already.
  if (run.printedSlot >= 0) {
    ResolvePrintedSpec(ctx, run.printedSlot);
  } else {
    ResolveValueSpec(ctx);
  }
  ApplyReturnHeaderRules(ctx, span);
  if (state.currentValue.empty()) {
    state.linePos = spec;
    return;
  }
  // The element line may have been renamed by the return-header rules.
  const std::string_view name = ctx.script.Line(element_line);
  if (span == 1) {
    ctx.xml.WriteElement(name, state.currentValue);
    state.linePos = spec;
    return;
  }
  if (span == 3 && ctx.docTable.NameOf(state.currentRow) == "SCHB" &&
      name == "AccruedMarketDiscountAmt" && state.currentValue == "0") {
    state.linePos = spec;
    return;
  }
  WriteStartTag(ctx);
  ResolveValueSpec(ctx);
  // The start tag's conversions may have renamed the element line.
  ctx.xml.WriteLine({state.currentValue, "</", ctx.script.Line(element_line), ">"});
  state.linePos = spec;
}

// One line at LinePos of the top level of a document's script.
void DispatchTopLevelLine(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  for (;;) {
    const std::string_view line = ctx.script.Line(state.linePos);
    switch (TopLevelStepOf(line)) {
      case TopLevelStep::kElement:
        WriteTopLevelElement(ctx);
        break;
      case TopLevelStep::kGroup:
        state.groupLevel = 1;
        WriteGroup(ctx, 1);
        break;
      case TopLevelStep::kInclude:
        RunInclude(ctx);
        continue;  // the line where the include left off is interpreted next
      case TopLevelStep::kEndTag:
        WriteTopLevelEndTag(ctx, LineNameView(line));
        break;
      case TopLevelStep::kEndWalk:
        state.linePos = ctx.script.lastScriptLine;
        break;
      case TopLevelStep::kIgnored:
        break;
      case TopLevelStep::kUnexpected:
        ctx.lineMarker = "9014";
        ReportUnexpected(ctx);
    }
    return;
  }
}

}  // namespace

void RunScript(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  const long last = ctx.script.lastScriptLine;
  for (state.linePos = 0; state.linePos <= last; ++state.linePos) {
    state.groupLevel = 0;
    if (state.linePos == 0) {
      WriteDocumentStart(ctx);
    } else {
      DispatchTopLevelLine(ctx);
    }
  }
}

void WriteGroup(RunContext& ctx, int level) {
  InterpreterState& state = ctx.state;
  const ScriptLines& script = ctx.script;
  const long group_start = state.linePos;
  const std::string_view start_line = script.Line(group_start);
  const bool credit_group = level == 1 && IsKind(start_line, LineKind::kGroupStart) &&
                            LineNameView(start_line) == kCreditGroupName;

  // The first copy of Form 3800 opens the credit group at once; later copies
  // add to the group it left open.
  if (!(credit_group && CurrentCopyNo(ctx) <= 1)) {
    state.groupLevel = level;
    ProbeGroup(ctx);
    if (state.currentValue.empty()) {
      if (level > 1) state.specPos = state.linePos + 1;
      return;
    }
    state.linePos = group_start;
    if (credit_group && script.scriptMode == kFormMode && CurrentCopyNo(ctx) > 1) {
      state.linePos += 1;  // the copy's inner group is opened instead
    }
  }
  WriteStartTag(ctx);
  ctx.xml.EndLine();

  for (;;) {
    WriteElementSequence(ctx);
    const std::string_view line = script.Line(state.specPos);
    const GroupStop stop = GroupStopOf(line, level);
    if (stop == GroupStop::kEndLine) {
      if (level == 1 && script.scriptMode != kSubScriptMode) {
        // The top level writes this end line under the end-tag rule.
        state.linePos = state.specPos - 1;
        return;
      }
      ctx.xml.WriteLine({"</", line.substr(2), ">"});
      if (level == 1) {
        state.linePos = state.specPos;
      } else {
        state.specPos += 1;
      }
      return;
    }
    if (stop == GroupStop::kNestedGroup) {
      state.linePos = state.specPos;
      WriteGroup(ctx, level + 1);
      state.groupLevel = level;
      continue;
    }
    if (state.specPos > script.lastScriptLine) {
      ReportMalformedScript(ctx, group_start, kNoGroupEndReason);
    }
    ReportMalformedScript(ctx, state.specPos, GroupStopReason(stop));
  }
}

void WriteElementSequence(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  for (;;) {
    // A run of entries whose fields the document does not print is passed
    // over at once; the next line is read as usual.
    const UnprintedRun run = PassUnprintedRun(ctx, state.specPos, kMaxHss);
    state.specPos = run.next;
    state.linePos = state.specPos;
    const long element_line = state.linePos;
    const std::string_view line = ctx.script.Line(element_line);
    const SequenceStep step = SequenceStepOf(line);
    state.booleanLine = step == SequenceStep::kBoolean ? state.linePos : 0;
    if (step == SequenceStep::kStop) return;
    if (step == SequenceStep::kInclude) {
      RunInclude(ctx);
      state.specPos = state.linePos;
      continue;
    }
    const long span = ElementSpan(ctx.script, state.linePos);
    state.specPos = state.linePos + span;
    if (state.booleanLine != 0) {
      WriteBooleanElement(ctx, /*top_level=*/false);
      state.specPos += 1;  // the line after the "false" spec
      continue;
    }
    // The run found the field line of a printed entry's spec already.
    if (run.printedSlot >= 0) {
      ResolvePrintedSpec(ctx, run.printedSlot);
    } else {
      ResolveValueSpec(ctx);
    }
    if (state.currentValue.empty()) {
      state.specPos += 1;
      continue;
    }
    // The element line is read again: the value's conversions may have
    // renamed it.
    if (span == 1) {
      ctx.xml.WriteElement(ctx.script.Line(element_line), state.currentValue);
    } else {
      WriteStartTag(ctx);
      ResolveValueSpec(ctx);
      ctx.xml.WriteLine({state.currentValue, "</", ctx.script.Line(element_line), ">"});
    }
    state.specPos += 1;
  }
}

}  // namespace mefgen
