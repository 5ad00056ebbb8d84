// The walk of a form script along every path (see form_check.h). Each step
// asks the generator's own shape rules what a line means where it stands.
#include "tools/hsscheck/form_check.h"

#include "mefgen/common/doc_table.h"
#include "mefgen/common/failure.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/mapping/script_loader.h"
#include "tools/hsscheck/entry_checks.h"

namespace mefgen::hsscheck {

namespace {

struct FormWalk {
  FormWalk(const CheckedScript& script_in, const ScriptReport& report_in,
           IncludedScripts& included_in, std::vector<IncludeUse>& includes_in,
           bool stops_at_include, std::string document_in)
      : script(script_in),
        report(report_in),
        included(included_in),
        includes(includes_in),
        stopsAtInclude(stops_at_include),
        document(std::move(document_in)) {}

  const CheckedScript& script;
  const ScriptReport& report;
  IncludedScripts& included;
  std::vector<IncludeUse>& includes;
  bool stopsAtInclude;           // the group probes of a Form 3800 end at an include
  std::string document;          // the document element; none in the sub-script
  std::vector<long> openGroups;  // the start lines of the groups being checked
  bool ranOff = false;           // a group or block took every line to the end

  const ScriptLines& lines() const { return script.lines; }
  long last() const { return script.lines.lastScriptLine; }
  std::string_view Line(long i) const { return script.lines.Line(i); }
};

// A line that no entry takes, as messages describe it.
std::string OutOfPlace(std::string_view line) {
  if (line.empty()) return "a blank line";
  switch (KindOf(line)) {
    case LineKind::kAttribute:
      return "attribute pair " + Shown(line) +
             ", which follows no element, boolean, group start or include line,";
    case LineKind::kReference:
      return "reference " + Shown(line) + " outside an attribute pair";
    case LineKind::kEnd:
      return "a line beginning \"&f\"";
    case LineKind::kCrossDocument:
      return "value spec " + Shown(line) + ", which no element takes,";
    default:
      break;
  }
  if (IsBlankLine(line)) return "a line of blanks";
  if (SpecFormOf(line) == SpecForm::kLiteral || (line[0] >= '0' && line[0] <= '9')) {
    return "value spec " + Shown(line) + ", which no element takes,";
  }
  return Shown(line) + ", which is no kind of script line,";
}

// How many lines a line out of place takes with it: an attribute pair
// its value line.
long LinesOutOfPlace(std::string_view line) { return IsKind(line, LineKind::kAttribute) ? 2 : 1; }

// What the probe of the group at `start` reaches when nothing in the group
// has a value, taken along the probe's own steps.
struct ProbeReach {
  long stop;       // where it ends; past the last line when it never does
  bool seesSpec;   // a value spec stands on its way
  bool atInclude;  // it ends at an include line (Form 3800)
};

ProbeReach ReachOfProbe(const FormWalk& walk, long start) {
  const std::string name = LineName(walk.Line(start));
  ProbeReach reach{start, false, false};
  for (;;) {
    reach.stop += 1;
    if (reach.stop > walk.last()) return reach;
    switch (ProbeStepOf(walk.Line(reach.stop), name, walk.stopsAtInclude)) {
      case ProbeStep::kIncludeStop:
        reach.atInclude = true;
        return reach;
      case ProbeStep::kAttributePair:
        reach.stop += 1;
        continue;
      case ProbeStep::kOwnEnd:
        return reach;
      case ProbeStep::kValueSpec:
        reach.seesSpec = true;
        continue;
      case ProbeStep::kPassOver:
        continue;
    }
  }
}

long CheckGroup(FormWalk& walk, long start, int level);
long CheckInclude(FormWalk& walk, long line);

// A simple or boolean element; returns the line after it.
long CheckElement(FormWalk& walk, long line) {
  const CheckedScript& script = walk.script;
  const std::string_view text = walk.Line(line);
  CheckDirectiveName(script, walk.report, line);
  const long span = ElementSpan(walk.lines(), line);
  CheckAttributePairs(script, walk.report, line, span);
  const std::string title = EntryTitle(text);
  const long spec = line + span;
  if (!IsKind(text, LineKind::kBoolean))
    return CheckValueSpec(script, walk.report, spec, line, title);

  const long after_true = CheckValueSpec(script, walk.report, spec, line, title);
  if (after_true == spec) return spec;
  const long after_false = CheckValueSpec(script, walk.report, spec + 1, line, title);
  if (after_false > spec + 1 && walk.Line(spec) == walk.Line(spec + 1)) {
    walk.report.Warning(spec + 1,
                        "the \"true\" and the \"false\" spec of " + title +
                            " are the same: the \"false\" spec is read only when the "
                            "\"true\" spec gives nothing, so the element never says false");
  }
  return after_false;
}

// The entries of an open group from `line` on; returns the line where the
// element sequence stops.
long CheckSequence(FormWalk& walk, long line) {
  for (;;) {
    switch (SequenceStepOf(walk.Line(line))) {
      case SequenceStep::kElement:
      case SequenceStep::kBoolean:
        line = CheckElement(walk, line);
        break;
      case SequenceStep::kInclude:
        line = CheckInclude(walk, line);
        break;
      case SequenceStep::kStop:
        return line;
    }
  }
}

// The start line of the element that `end` closes when it encloses the
// innermost open group (line 0 for the document element), or -1.
long EnclosingGroupClosedBy(const FormWalk& walk, long end) {
  const std::string name = LineName(walk.Line(end));
  if (!walk.document.empty() && name == walk.document) return 0;
  for (size_t i = 0; i + 1 < walk.openGroups.size(); ++i) {
    if (LineName(walk.Line(walk.openGroups[i])) == name) return walk.openGroups[i];
  }
  return -1;
}

// The end line `end` that the element sequence of the group at `start` met;
// returns the line after the group.
long CheckGroupEnd(FormWalk& walk, long start, long end, const ProbeReach& probe) {
  const std::string name = LineName(walk.Line(start));
  const std::string end_name = LineName(walk.Line(end));
  CheckDirectiveName(walk.script, walk.report, end);
  if (end_name != name) {
    const long enclosing = EnclosingGroupClosedBy(walk, end);
    if (probe.stop > walk.last() && enclosing >= 0) {
      // The group's own end line is missing: the enclosing group's end
      // line closes it, and is left to close the enclosing group as well.
      walk.report.Error(start, "group \"" + name + "\" has no end line \"" + GroupEndLine(name) +
                                   "\": the end line of \"" + end_name + "\" (" +
                                   LineNumber(enclosing) + ") on " + LineNumber(end) +
                                   " closes it instead");
      return end;
    }
    walk.report.Error(end, "end line " + Shown(walk.Line(end)) + " closes group \"" + name +
                               "\" (" + LineNumber(start) +
                               "): the end tag takes the end line's name, and the group's probe "
                               "looks for \"" +
                               GroupEndLine(name) + "\"");
    return end + 1;
  }
  if (!probe.atInclude && probe.stop != end) {
    walk.report.Error(start, "the probe of group \"" + name + "\" ends at " +
                                 LineNumber(probe.stop) +
                                 " (a group of the same name inside it), not at its end line: "
                                 "when the probe finds no value, the walk goes on from there");
    return end + 1;
  }
  if (probe.seesSpec) return end + 1;
  if (probe.atInclude) {
    walk.report.Warning(start, "the probe of group \"" + name + "\" stops at the include on " +
                                   LineNumber(probe.stop) +
                                   " before any value spec: whether the group is written rests on "
                                   "the value evaluated before it");
  } else {
    walk.report.Warning(start, "the probe of group \"" + name +
                                   "\" sees no value spec (only literals, \"&n\" or nothing): "
                                   "whether the group is written rests on the value evaluated "
                                   "before it");
  }
  return end + 1;
}

// A group at `level` whose start line is `start`, written or passed over;
// returns the line after its end line.
long CheckGroup(FormWalk& walk, long start, int level) {
  const CheckedScript& script = walk.script;
  const ScriptReport& report = walk.report;
  const std::string name = LineName(walk.Line(start));
  CheckDirectiveName(script, report, start);
  if (level == 1 && walk.Line(start) == GroupStartLine(kCreditGroupName) &&
      !IsKind(walk.Line(start + 1), LineKind::kGroupStart)) {
    report.Error(start + 1, Shown(walk.Line(start + 1)) + " follows the start of group \"" + name +
                                "\", but a later copy of the form opens the line after it in "
                                "place of the group, so it must be a group start line");
  }
  const ProbeReach probe = ReachOfProbe(walk, start);
  const long span = ElementSpan(walk.lines(), start);
  CheckAttributePairs(script, report, start, span);

  walk.openGroups.push_back(start);
  long line = start + span;
  for (;;) {
    line = CheckSequence(walk, line);
    if (line > walk.last()) {
      report.Error(start, "group \"" + name + "\" has no end line \"" + GroupEndLine(name) +
                              "\"; " + RunEndsWith(script, start, kNoGroupEndReason));
      walk.openGroups.pop_back();
      walk.ranOff = true;
      return line;
    }
    const std::string_view text = walk.Line(line);
    const GroupStop stop = GroupStopOf(text, level);
    switch (stop) {
      case GroupStop::kEndLine:
        line = CheckGroupEnd(walk, start, line, probe);
        walk.openGroups.pop_back();
        return line;
      case GroupStop::kNestedGroup:
        line = CheckGroup(walk, line, level + 1);
        continue;
      case GroupStop::kTooDeep:
        // Reported once, at the first level too deep; the groups inside are
        // still checked.
        if (level == kMaxGroupLevel) {
          report.Error(line, "group \"" + LineName(text) + "\" would be level " +
                                 std::to_string(level + 1) + ": groups nest at most " +
                                 std::to_string(kMaxGroupLevel) + " deep; " +
                                 RunEndsWith(script, line, GroupStopReason(stop)));
        }
        line = CheckGroup(walk, line, level + 1);
        continue;
      case GroupStop::kIgnoredLine:
        report.Error(line, "\"&n\" inside group \"" + name +
                               "\": only the top level passes over it; " +
                               RunEndsWith(script, line, GroupStopReason(stop)));
        line += 1;
        continue;
      case GroupStop::kUninterpretable:
        report.Error(line, OutOfPlace(text) + " cannot stand inside group \"" + name + "\"; " +
                               RunEndsWith(script, line, GroupStopReason(stop)));
        line += LinesOutOfPlace(text);
        continue;
    }
  }
}

// The block after an include whose literal always brings something in:
// passed over, never interpreted. Returns the line after it.
long SkipFallbackBlock(FormWalk& walk, long start, const std::string& included_line0) {
  const FallbackBlock block = FallbackBlockAt(walk.lines(), start, included_line0);
  if (!block.closed) {
    walk.report.Error(start, "fallback block " + Shown(walk.Line(start)) + " has no end line \"" +
                                 GroupEndLine(LineName(included_line0)) + "\"; " +
                                 RunEndsWith(walk.script, start, kNoFallbackEndReason));
    walk.ranOff = true;
    return block.next;
  }
  for (long line = start; line < block.next; ++line) {
    if (IsBlankLine(walk.Line(line))) {
      walk.report.Warning(line,
                          "blank line in a fallback block, which the include always passes over");
    }
  }
  return block.next;
}

// An include entry; returns the line the walk goes on with.
long CheckInclude(FormWalk& walk, long line) {
  const CheckedScript& script = walk.script;
  const ScriptReport& report = walk.report;
  const IncludeShape shape = IncludeShapeAt(walk.lines(), line);
  CheckAttributePairs(script, report, line, shape.hasPair ? 3 : 1);
  long spec = shape.spec;
  if (spec <= walk.last() && IsKind(walk.Line(spec), LineKind::kAttribute)) {
    report.Error(spec, "an include entry takes at most one attribute pair: " +
                           Shown(walk.Line(spec)) + " stands where its value spec belongs; " +
                           RunEndsWith(script, spec, kNotAFieldNumberReason));
    spec = line + ElementSpan(walk.lines(), line);  // checked on as the author meant it
  }
  const std::string_view text = walk.Line(spec);
  const long next = CheckValueSpec(script, report, spec, line, "the include entry");
  if (next == spec) return spec;
  const bool in_sub_script = script.role == ScriptRole::kSubScript;

  switch (SpecFormOf(text)) {
    case SpecForm::kLiteral: {
      const std::string name = LiteralText(text);
      walk.includes.push_back({line, true, name});
      if (IncludedKindOf(name) == IncludedKind::kNothing) {
        report.Warning(spec, "the include names \"" + name + "\", neither a statement nor " +
                                 std::string(kSubScriptName) + ": it includes nothing");
        return next;
      }
      if (in_sub_script) {
        report.Error(line, "an include inside " + std::string(kSubScriptName) + " brings in \"" +
                               name + "\"; " +
                               RunEndsWith(script, line, kNoIncludeInSubScriptReason));
        return next;
      }
      const std::string* line0 = IncludedLineZero(walk.included, script.folder, name);
      if (line0 == nullptr) {
        // A statement is included only when the return holds it (and the
        // run ends without it too); the sub-script is always loaded.
        report.Error(spec, "the include brings in \"" + name + "\", but " + script.folder +
                               " has no " + ScriptFileName(name) + "; " +
                               (IncludedKindOf(name) == IncludedKind::kStatement
                                    ? "a return that holds the statement"
                                    : "the run") +
                               " ends with \"" + MissingScriptMessage(name) + "\"");
        return next;
      }
      return SkipFallbackBlock(walk, next, *line0);
    }
    case SpecForm::kNoValue:
      report.Warning(spec, "the include's spec is \"&n\": it includes nothing");
      return next;
    default:
      // A field decides at run time; the lines after the entry are checked
      // as they are walked when it includes nothing.
      walk.includes.push_back({line, false, ""});
      if (in_sub_script) {
        report.Warning(line, "an include inside " + std::string(kSubScriptName) +
                                 " ends the run whenever its value names a statement or " +
                                 std::string(kSubScriptName) + " (\"" +
                                 kNoIncludeInSubScriptReason + "\")");
      }
      return next;
  }
}

// A top-level line beginning "&f" ends the walk of the document.
void CheckEarlyEnd(FormWalk& walk, long line, bool closed, const std::string& doc) {
  const std::string closing = GroupEndLine(doc);
  for (long later = line + 1; !closed && later <= walk.last(); ++later) {
    if (walk.Line(later) == closing) {
      walk.report.Error(line, Shown(walk.Line(line)) +
                                  " begins \"&f\", which ends the walk before the document "
                                  "element is closed on " +
                                  LineNumber(later));
      return;
    }
  }
  if (line < walk.last()) {
    walk.report.Warning(line, Shown(walk.Line(line)) +
                                  " begins \"&f\", which ends the walk: " + LineNumber(line + 1) +
                                  " to " + LineNumber(walk.last()) + " are never read");
  }
}

// Line 0 and the attribute pairs after it; returns the first line of the
// walk's top level.
long CheckDocumentLine(FormWalk& walk) {
  const CheckedScript& script = walk.script;
  const ScriptReport& report = walk.report;
  const std::string_view line0 = walk.Line(0);
  if (LineName(line0).empty()) {
    report.Error(0,
                 "the document line names no element: its name is the line from its third "
                 "character on");
  } else if (!IsKind(line0, LineKind::kGroupStart)) {
    report.Warning(0, "the document line does not begin \"&c\": its first two characters \"" +
                          std::string(line0.substr(0, 2)) + "\" are not part of the element name");
  }
  const long span = ElementSpan(walk.lines(), 0);
  if (span == 1) return 1;
  if (script.role == ScriptRole::kReturnHeader) {
    report.Error(1,
                 "attribute pair after the return header's document line: the header's start "
                 "tag takes no attributes from its script, so the walk meets the pair at the "
                 "top level; " +
                     RunEndsUnexpectedly("9014"));
  } else if (script.role == ScriptRole::kMergedForm) {
    report.Error(1, "attribute pair after the document line of " + script.name +
                        ": a later copy continues the first copy's element and meets the pair at "
                        "the top level; " +
                        RunEndsUnexpectedly("9014"));
  }
  CheckAttributePairs(script, report, 0, span);
  return span;
}

}  // namespace

void CheckFormScript(const CheckedScript& script, const ScriptReport& report,
                     IncludedScripts& included, std::vector<IncludeUse>& includes) {
  if (WarnWhenEmpty(script, report, "its document writes nothing, not even a start tag")) return;
  const std::string doc = LineName(script.lines.Line(0));
  FormWalk walk(script, report, included, includes, ProbeStopsAtInclude(script.name), doc);
  long closed_at = -1;
  bool after_close_reported = false;
  long line = CheckDocumentLine(walk);
  while (line <= walk.last()) {
    const std::string_view text = walk.Line(line);
    const TopLevelStep step = TopLevelStepOf(text);
    if (closed_at >= 0 && step != TopLevelStep::kIgnored && step != TopLevelStep::kEndWalk &&
        !after_close_reported) {
      report.Error(line, Shown(text) + " comes after the document element was closed on " +
                             LineNumber(closed_at) + ": it is written outside the document");
      after_close_reported = true;
    }
    switch (step) {
      case TopLevelStep::kElement:
        line = CheckElement(walk, line);
        break;
      case TopLevelStep::kGroup:
        line = CheckGroup(walk, line, 1);
        break;
      case TopLevelStep::kInclude:
        line = CheckInclude(walk, line);
        break;
      case TopLevelStep::kEndTag:
        CheckDirectiveName(script, report, line);
        if (closed_at < 0 && LineName(text) == doc) {
          closed_at = line;
        } else if (closed_at < 0) {
          report.Error(line, "end line " + Shown(text) + " closes nothing: no group \"" +
                                 LineName(text) + "\" is open, and the document element is \"" +
                                 doc + "\"");
        }
        line += 1;
        break;
      case TopLevelStep::kEndWalk:
        CheckEarlyEnd(walk, line, closed_at >= 0, doc);
        return;
      case TopLevelStep::kIgnored:
        line += 1;
        break;
      case TopLevelStep::kUnexpected:
        report.Error(line, OutOfPlace(text) + " cannot stand at the top level; " +
                               RunEndsUnexpectedly("9014"));
        line += LinesOutOfPlace(text);
        break;
    }
  }
  if (closed_at < 0 && !walk.ranOff) {
    report.Error(walk.last() + 1, "the document element \"" + doc +
                                      "\" is never closed: the last line before \"&f\" should "
                                      "be \"" +
                                      GroupEndLine(doc) + "\"");
  }
}

void CheckSubScript(const CheckedScript& script, const ScriptReport& report,
                    IncludedScripts& included, std::vector<IncludeUse>& includes) {
  if (WarnWhenEmpty(script, report, "an include of it brings in nothing")) return;
  // The home document is not known here, so no probe ends at an include
  // (an include inside the sub-script is reported anyway).
  FormWalk walk(script, report, included, includes, false, "");
  long line = 0;
  while (line <= walk.last()) {
    if (!IsKind(walk.Line(line), LineKind::kGroupStart)) {
      report.Error(line, Shown(walk.Line(line)) + " stands where a group start line belongs: " +
                             std::string(kSubScriptName) + " holds groups only; " +
                             RunEndsWith(script, line, kGroupStartExpectedReason));
      do {
        line += 1;
      } while (line <= walk.last() && !IsKind(walk.Line(line), LineKind::kGroupStart));
      continue;
    }
    line = CheckGroup(walk, line, 1);
  }
}

}  // namespace mefgen::hsscheck
