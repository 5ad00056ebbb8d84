// The shape of a form script as the walk reads it: what a line means where it
// stands (at the top level, inside a group, under a group probe), how many
// lines an entry takes, the lines of an include entry and the fallback block
// after it, and the forms of a value spec. The interpreter decides with these
// while it writes; the script checker decides with the same functions while
// it looks for mistakes, so the two cannot read a script differently.
#ifndef MEFGEN_COMMON_SCRIPT_SHAPE_H_
#define MEFGEN_COMMON_SCRIPT_SHAPE_H_

#include <string>
#include <string_view>

#include "mefgen/common/doc_table.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_lines.h"

namespace mefgen {

// Groups nest at most this deep; the groups of a sub-script count from 1
// again, whatever the level of the include that brought it in.
constexpr int kMaxGroupLevel = 4;

// The sub-script that an include entry may name.
constexpr std::string_view kSubScriptName = "GRP3800";

// What the top level of a document's walk does with a line.
enum class TopLevelStep {
  kElement,     // an element or boolean element line: one entry
  kGroup,       // a group start line: a group at level 1
  kInclude,     // an include entry
  kEndTag,      // a group end line, written as an end tag
  kEndWalk,     // a line beginning "&f": the walk of the document ends
  kIgnored,     // "&n"
  kUnexpected,  // anything else ends the run ("9014")
};

inline TopLevelStep TopLevelStepOf(std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::kElement:
    case LineKind::kBoolean:
      return TopLevelStep::kElement;
    case LineKind::kGroupStart:
      return TopLevelStep::kGroup;
    case LineKind::kInclude:
      return TopLevelStep::kInclude;
    case LineKind::kGroupEnd:
      return TopLevelStep::kEndTag;
    case LineKind::kEnd:
      return TopLevelStep::kEndWalk;
    case LineKind::kNoValue:
      return TopLevelStep::kIgnored;
    default:
      return TopLevelStep::kUnexpected;
  }
}

// What the element sequence of an open group does with a line: an entry, or
// a stop on a line that the group itself must handle.
enum class SequenceStep { kElement, kBoolean, kInclude, kStop };

inline SequenceStep SequenceStepOf(std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::kElement:
      return SequenceStep::kElement;
    case LineKind::kBoolean:
      return SequenceStep::kBoolean;
    case LineKind::kInclude:
      return SequenceStep::kInclude;
    default:
      return SequenceStep::kStop;
  }
}

// The line on which the element sequence of a group at `level` stopped.
enum class GroupStop {
  kEndLine,          // the group's end line
  kNestedGroup,      // a group start line that may still nest
  kTooDeep,          // a group start line at the deepest level
  kIgnoredLine,      // "&n", which only the top level passes over
  kUninterpretable,  // anything else
};

inline GroupStop GroupStopOf(std::string_view line, int level) {
  switch (KindOf(line)) {
    case LineKind::kGroupEnd:
      return GroupStop::kEndLine;
    case LineKind::kGroupStart:
      return level < kMaxGroupLevel ? GroupStop::kNestedGroup : GroupStop::kTooDeep;
    case LineKind::kNoValue:
      return GroupStop::kIgnoredLine;
    default:
      return GroupStop::kUninterpretable;
  }
}

// The reason the run ends with when a group's element sequence stops on a
// line that is neither its end line nor a nested group.
const char* GroupStopReason(GroupStop stop);

// The reason the run ends with for a group whose end line never comes.
constexpr const char* kNoGroupEndReason = "group has no end line.";

// The number of lines of the element, boolean element or group start line at
// `line` together with its attribute pairs: 1 + 2 for each pair.
inline long ElementSpan(const ScriptLines& script, long line) {
  long span = 1;
  while (IsKind(script.Line(line + span), LineKind::kAttribute)) span += 2;
  return span;
}

// What the probe of the group named `name` does with a line. A Form 3800
// document does not probe the content of its includes (`stops_at_include`).
enum class ProbeStep {
  kIncludeStop,    // an include line: the probe ends two lines further on
  kAttributePair,  // an attribute pair: its value never counts as content
  kOwnEnd,         // the group's own end line: the probe ends
  kValueSpec,      // a field-number or cross-document spec: evaluated
  kPassOver,       // anything else, nested group lines included
};

inline bool ProbeStopsAtInclude(std::string_view doc_name) { return doc_name == "FRM3800"; }

inline ProbeStep ProbeStepOf(std::string_view line, std::string_view name, bool stops_at_include) {
  switch (KindOf(line)) {
    case LineKind::kInclude:
      return stops_at_include ? ProbeStep::kIncludeStop : ProbeStep::kPassOver;
    case LineKind::kAttribute:
      return ProbeStep::kAttributePair;
    case LineKind::kGroupEnd:
      return line.substr(2) == name ? ProbeStep::kOwnEnd : ProbeStep::kPassOver;
    case LineKind::kCrossDocument:
      return ProbeStep::kValueSpec;
    default:
      return !line.empty() && line[0] >= '0' && line[0] <= '9' ? ProbeStep::kValueSpec
                                                               : ProbeStep::kPassOver;
  }
}

// The lines of the include entry whose include line is `line`: at most one
// attribute pair (its value line is the wrapper attribute of an embedded
// statement), then the value spec naming what is included.
struct IncludeShape {
  long line;     // the include line "&g"
  bool hasPair;  // an attribute pair follows at line + 1 and line + 2
  long spec;     // the value spec naming what is included
};

inline IncludeShape IncludeShapeAt(const ScriptLines& script, long line) {
  const bool has_pair = IsKind(script.Line(line + 1), LineKind::kAttribute);
  return {line, has_pair, line + (has_pair ? 3 : 1)};
}

// What the value of an include entry's spec brings in.
enum class IncludedKind {
  kStatement,  // a statement's name ("STM038"): its data lines, by its script
  kSubScript,  // "GRP3800": the groups of the sub-script
  kNothing,    // any other value, an empty one included
};

inline IncludedKind IncludedKindOf(std::string_view name) {
  if (IsStatementName(name)) return IncludedKind::kStatement;
  if (name == kSubScriptName) return IncludedKind::kSubScript;
  return IncludedKind::kNothing;
}

// The reasons the run ends with for a sub-script line that is not a group
// start line, and for an include inside the sub-script that brings something
// in (it would load another script from under the sub-script's own walk).
constexpr const char* kGroupStartExpectedReason = "a group start line is expected.";
constexpr const char* kNoIncludeInSubScriptReason = "no include inside GRP3800.";

// The block after an include entry that describes the same element as the
// included script's line 0: a simple element and its spec, or the lines from
// a line named like it to the end line of that name. It is passed over when
// something was included.
struct FallbackBlock {
  long next;    // the first line after the block; `start` when there is none
  bool closed;  // false for a block whose end line never comes
};

FallbackBlock FallbackBlockAt(const ScriptLines& script, long start,
                              std::string_view included_line0);

// The reason the run ends with for a fallback block without its end line.
constexpr const char* kNoFallbackEndReason = "fallback block has no end line.";

// The forms of a value spec, tried in this order.
enum class SpecForm {
  kCrossDocument,  // "&x" + class + field number
  kLiteral,        // a double-quote character, the text, a closing character
  kNoValue,        // "&n"
  kFieldNumber,    // anything else: a field number of the current document
};

inline SpecForm SpecFormOf(std::string_view spec) {
  if (IsKind(spec, LineKind::kCrossDocument)) return SpecForm::kCrossDocument;
  if (!spec.empty() && spec[0] == '"') return SpecForm::kLiteral;
  if (IsKind(spec, LineKind::kNoValue)) return SpecForm::kNoValue;
  return SpecForm::kFieldNumber;
}

// The reason the run ends with for a field-number spec that reads as 0.
constexpr const char* kNotAFieldNumberReason = "value spec is not a field number.";

// The text of a literal spec: its characters between the first and the last,
// taken as they stand.
std::string LiteralText(std::string_view spec);

// The document class of a cross-document spec, characters 3 to 5.
enum class CrossDocumentClass { kReturn, kAttachment, kPayment, kSummary, kUnknown };

CrossDocumentClass CrossDocumentClassOf(std::string_view spec);

// The field number of a cross-document spec: the number from character 6 on.
float CrossDocumentField(std::string_view spec);

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_SHAPE_H_
