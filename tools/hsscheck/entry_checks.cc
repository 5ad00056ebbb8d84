// Checks of the pieces of form-script entries (see entry_checks.h).
#include "tools/hsscheck/entry_checks.h"

#include <algorithm>
#include <cctype>

#include "mefgen/common/failure.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/text_rules.h"

namespace mefgen::hsscheck {

namespace {

// Checks the small pieces that make up entries of form scripts and words the findings about them.
// CheckAttributePairs walks an element's attribute and value lines and hands values other than
// references to CheckValueSpec, which sorts them by spec form and returns the line where checking
// can resume. Text helpers build the messages, some quoting the message a run would end with.
// Nothing is kept between calls: results go to the given report or back to the caller.
std::string MisplacedSpec(std::string_view text, const std::string& owner) {
  if (IsBlankLine(text)) return "a blank line stands where the value spec of " + owner + " belongs";
  if (KindOf(text) != LineKind::kOther && KindOf(text) != LineKind::kNoValue) {
    return Shown(text) + " stands where the value spec of " + owner + " belongs";
  }
  return Shown(text) + " is not a value spec of " + owner +
         " (a field number, \"&x\", a literal or \"&n\")";
}

// Whether the line at `spec` is a value spec that a run evaluates without
// stopping.
bool IsValueSpec(const ScriptLines& lines, long spec) {
  // Only the field-number form can fail here: WORD or 0 reads as 0 and is refused, 12 passes.
  return SpecFormOf(lines.Line(spec)) != SpecForm::kFieldNumber || lines.Number(spec) != 0;
}

// Whether a text may stand as element content as it is: no "<", and each
// "&" begins a reference such as "&#38;" or "&amp;".
bool IsXmlText(std::string_view text) {
  if (text.find('<') != std::string_view::npos) return false;
  for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    const size_t end = text.find(';', at);
    // A reference needs a semicolon with at least one character before it, so "A&B" and "&;" fail.
    // This also guarantees that name[0] below exists.
    if (end == std::string_view::npos || end == at + 1) return false;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    const bool numeric = name[0] == '#' && name.size() > 1 &&
                         name.find_first_not_of("0123456789", 1) == std::string_view::npos;
    const bool hex = name.starts_with("#x") && name.size() > 2 &&
                     name.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos;
    // A name is checked only for its shape, a letter followed by letters or digits, not for being
    // a declared entity. The casts are needed because the character functions are undefined for
    // negative char values.
    const bool named = std::isalpha(static_cast<unsigned char>(name[0])) &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                         return std::isalnum(static_cast<unsigned char>(c));
                       });
    if (!numeric && !hex && !named) return false;
  }
  return true;
}

}  // namespace

std::string Shown(std::string_view line) {
  if (line.empty()) return "a blank line";
  return "\"" + std::string(line) + "\"";
}

std::string RunEndsWith(const CheckedScript& script, long line, const std::string& reason) {
  return "the run ends with \"" + MalformedScriptMessage(script.name, line, reason) + "\"";
}

std::string RunEndsUnexpectedly(const std::string& marker) {
  return "the run ends with \"" + UnexpectedMessage(marker) + "\"";
}

std::string EntryTitle(std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::kBoolean:
      return "boolean element \"" + LineName(line) + "\"";
    case LineKind::kGroupStart:
      return "group \"" + LineName(line) + "\"";
    case LineKind::kAttribute:
      return "attribute \"" + LineName(line) + "\"";
    case LineKind::kInclude:
      return "the include entry";
    default:
      return "element \"" + std::string(line) + "\"";
  }
}

bool WarnWhenEmpty(const CheckedScript& script, const ScriptReport& report,
                   const std::string& consequence) {
  if (script.lines.lastScriptLine >= 0) return false;
  report.Warning(0, "the script is empty: its first line is \"&f\", so " + consequence);
  return true;
}

// Attribute lines do not count, because they belong to the element above them. Group ends do, so a
// search for the next entry cannot run past the close of a group.
bool OpensEntry(std::string_view line) {
  switch (KindOf(line)) {
    case LineKind::kElement:
    case LineKind::kBoolean:
    case LineKind::kGroupStart:
    case LineKind::kGroupEnd:
    case LineKind::kInclude:
      return true;
    default:
      return false;
  }
}

void CheckDirectiveName(const CheckedScript& script, const ScriptReport& report, long line) {
  const std::string_view text = script.lines.Line(line);
  if (!LineName(text).empty()) return;
  switch (KindOf(text)) {
    case LineKind::kBoolean:
      report.Error(line, "boolean element line \"&b\" names no element");
      break;
    case LineKind::kGroupStart:
      report.Error(line, "group start line \"&c\" names no element");
      break;
    case LineKind::kGroupEnd:
      report.Error(line, "group end line \"&e\" names no element");
      break;
    case LineKind::kAttribute:
      report.Error(line, "attribute line \"&a\" names no attribute");
      break;
    default:
      break;
  }
}

long CheckValueSpec(const CheckedScript& script, const ScriptReport& report, long spec,
                    long owner_line, const std::string& owner) {
  const ScriptLines& lines = script.lines;
  // With no spec line left to point at, the finding goes to the owner's line. The returned line is
  // already past the last script line.
  if (spec > lines.lastScriptLine) {
    report.Error(owner_line, owner + " has no value spec before the end line; " +
                                 RunEndsWith(script, spec, kNotAFieldNumberReason));
    return spec;
  }
  const std::string_view text = lines.Line(spec);
  switch (SpecFormOf(text)) {
    case SpecForm::kCrossDocument:
      if (CrossDocumentClassOf(text) == CrossDocumentClass::kUnknown) {
        report.Error(spec, "cross-document class \"" + Mid(text, 3, 3) +
                               "\" is not RET, ATH, PMT or SUM; " + RunEndsUnexpectedly("9500"));
      } else if (CrossDocumentField(text) == 0) {
        report.Warning(spec, "cross-document line " + Shown(text) + " names no field number");
      }
      return spec + 1;
    case SpecForm::kLiteral:
      // The size test catches a lone quote, which is its own last character and would pass the
      // second test. An unclosed literal "ABC loses its C.
      if (text.size() < 2 || text.back() != '"') {
        report.Warning(spec, "literal " + Shown(text) +
                                 " does not end with a double-quote character: its last "
                                 "character is dropped");
      }
      if (!IsXmlText(LiteralText(text))) {
        report.Warning(spec, "literal " + Shown(text) +
                                 " holds \"<\" or an \"&\" that begins no character "
                                 "reference: it is written as it stands, and the XML is not "
                                 "well-formed");
      }
      return spec + 1;
    case SpecForm::kNoValue:
      return spec + 1;
    case SpecForm::kFieldNumber:
      break;
  }
  if (lines.Number(spec) != 0) return spec + 1;
  report.Error(
      spec, MisplacedSpec(text, owner) + "; " + RunEndsWith(script, spec, kNotAFieldNumberReason));
  // The check goes on with the next entry: the spec line itself when it
  // opens one (the spec is missing), else the first such line after it.
  // A word in place of a spec looks like an element line; it opens the next
  // entry only when what follows could be that element's pairs or spec.
  if (OpensEntry(text)) {
    const std::string_view after = lines.Line(spec + 1);
    // If ATxt is followed by BTxt and 12, the spec is missing and checking resumes at BTxt. If it
    // is followed by WORD, BTxt and 12, WORD has neither a pair nor a spec after it, so it is
    // passed over. Directive lines that open an entry skip this test.
    if (!IsKind(text, LineKind::kElement) || IsKind(after, LineKind::kAttribute) ||
        IsValueSpec(lines, spec + 1)) {
      return spec;
    }
  }
  // When no later line opens an entry, the result is one past the last script line.
  long next = spec + 1;
  while (next <= lines.lastScriptLine && !OpensEntry(lines.Line(next))) ++next;
  return next;
}

void CheckAttributePairs(const CheckedScript& script, const ScriptReport& report, long element_line,
                         long span) {
  const ScriptLines& lines = script.lines;
  for (long pair = element_line + 1; pair < element_line + span; pair += 2) {
    CheckDirectiveName(script, report, pair);
    const std::string_view value = lines.Line(pair + 1);
    if (IsKind(value, LineKind::kReference)) {
      if (LineName(value).empty()) {
        report.Warning(pair + 1, "reference \"&r\" names no document: the attribute is left out");
      }
      continue;
    }
    // The returned line is not used: pairs have fixed places, so a bad value does not shift the
    // pairs after it.
    CheckValueSpec(script, report, pair + 1, pair, EntryTitle(lines.Line(pair)));
  }
}

}  // namespace mefgen::hsscheck
