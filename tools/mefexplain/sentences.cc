// The explainer's wording (see sentences.h).
#include "tools/mefexplain/sentences.h"

#include "mefgen/common/text_rules.h"
#include "tools/mefexplain/markup_text.h"

namespace mefgen::explain {

namespace {

// Statement columns count from the 16th character of a line.
constexpr long kDataAreaOffset = 15;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A single position is written as one number: 5 and 5 give "5", 24 and 26 give "24-26".
std::string Range(long first, long last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// "column 5", "columns 24-26".
std::string Span(const std::string& unit, long first, long last) {
  return unit + (first == last ? " " : "s ") + Range(first, last);
}

std::string DocumentOf(const ExplainedRun& run, long row) {
  // Row 0 stands for the return header and is answered before the table is asked for a name.
  if (row == 0) return "the return header";
  const std::string& name = run.docTable.NameOf(row);
  return name.empty() ? "another document" : name;
}

// "print data line 53 (STM038)"
std::string PrintPlace(const ExplainedRun& run, const TracedRead& read) {
  return "print data line " + std::to_string(PrintLineOf(run, read.slot)) + " (" +
         PageOf(run, read.slot, read.row) + ")";
}

}  // namespace

std::string ScriptPlace(const std::string& script, long line) {
  std::string place = ScriptFile(script);
  // A negative line means the place within the script is not known, and only the file is named.
  if (line >= 0) place += " line " + std::to_string(line + 1);
  return place;
}

std::string AskedAt(const TracedRead& read) {
  if (read.kind == TracedRead::Kind::kField) {
    return "value spec at line " + std::to_string(read.scriptLine + 1);
  }
  return "positions at lines " + Range(read.scriptLine + 2, read.scriptLine + 3);
}

std::string ReadText(const ExplainedRun& run, const TracedRead& read) {
  const std::string document = DocumentOf(run, read.row);
  if (read.kind == TracedRead::Kind::kField) {
    std::string text = "field " + NumberText(read.field) + " of " + document;
    // A negative slot means the lookup found no print line, so there is no place or character
    // range to give.
    if (read.slot < 0) return text + ", not printed";
    return text + ", " + PrintPlace(run, read) + ", " +
           Span("character", read.firstChar, read.lastChar);
  }
  // Reads hold 1-based characters of the print line, while statements are described in columns:
  // characters 39-41 become columns 24-26.
  const long first = read.firstChar - kDataAreaOffset;
  const long last = read.lastChar - kDataAreaOffset;
  if (read.kind == TracedRead::Kind::kCheckBox) {
    // The two positions are separate boxes, not the ends of a range, hence "and" rather than a
    // dash.
    return "check boxes at columns " + std::to_string(first) + " and " + std::to_string(last) +
           " of " + document + ", " + PrintPlace(run, read);
  }
  return Span("column", first, last) + " of " + document + ", " + PrintPlace(run, read) + ", " +
         Span("character", read.firstChar, read.lastChar);
}

std::string SourceText(const ExplainedRun& run, const XmlLineSource& source) {
  // The trace leaves the script empty when it could tie the line to no script line.
  if (source.script.empty()) return "written by mefgen itself (the return's envelope)";
  std::string text = ScriptPlace(source.script, source.scriptLine) + " (" + source.scriptText + ")";
  if (source.read >= 0) {
    const TracedRead& read = run.reads[source.read];
    // The asking line is added when it differs from the line that wrote the element. Column reads
    // always get it, because their scriptLine is the entry itself and the comparison alone would
    // hide the position lines.
    if (read.kind != TracedRead::Kind::kField || read.scriptLine != source.scriptLine) {
      text += ", " + AskedAt(read);
    }
    return text + ": " + ReadText(run, read);
  }
  // The trace records a literal only when no read was found for the line, so the two endings never
  // compete.
  if (!source.literal.empty()) return text + ": the literal " + source.literal;
  return text;
}

std::string UnreadText(const UnreadField& field) {
  std::string text = "print data line " + std::to_string(field.printLine) + ", " + field.page +
                     ", " + field.what + " = " + field.value + ": read by no script";
  if (!field.note.empty()) text += " (" + field.note + ")";
  return text;
}

std::string MissingText(const MissingField& field) {
  std::string text = ScriptPlace(field.script, field.scriptLine) + ": field " +
                     NumberText(field.field) + " for " + field.element + " is not printed";
  // Without a document there are no print lines to point at, and the sentence ends after the
  // element.
  if (!field.document.empty()) {
    text += " in " + field.document + " (print data lines " +
            Range(field.firstPrintLine, field.lastPrintLine) + ")";
  }
  return text;
}

std::string CutText(const ExplainedRun& run, const CutRead& cut) {
  const TracedRead& read = run.reads[cut.read];
  const std::string read_as = ": read as " + Quoted(read.value);
  // The trace marks field values as cut only at the start, since they run on to the last non-blank
  // character of the line. If "124697" is printed at characters 30-35 and the value starts at 32,
  // it is read as "4697".
  if (read.kind == TracedRead::Kind::kField) {
    return "print data line " + std::to_string(cut.printLine) + ", " + cut.page + ", field " +
           NumberText(read.field) + ": the value is read from character " +
           std::to_string(read.firstChar) + ", which cuts the printed " + Quoted(read.printed) +
           " (" + Span("character", read.printedFirst, read.printedLast) + ")" + read_as +
           " (for " + read.elementName + ", " + ScriptPlace(read.script, read.scriptLine) + ")";
  }
  // The position line to mend: the first position for a cut start, the last
  // for a cut end.
  std::string place = ScriptFile(read.script) + " line";
  if (read.cutAtStart && read.cutAtEnd) {
    place += "s " + Range(read.scriptLine + 2, read.scriptLine + 3);
  } else {
    place += " " + std::to_string(read.scriptLine + (read.cutAtStart ? 2 : 3));
  }
  // Both the columns read and the span of the whole printed value are shifted to statement
  // columns, so they can be compared directly.
  return place + ": " + read.elementName + " reads " +
         Span("column", read.firstChar - kDataAreaOffset, read.lastChar - kDataAreaOffset) +
         " of print data line " + std::to_string(cut.printLine) + " (" + cut.page +
         "), which cuts the printed " + Quoted(read.printed) + " (" +
         Span("column", read.printedFirst - kDataAreaOffset, read.printedLast - kDataAreaOffset) +
         ")" + read_as;
}

std::string StopText(const StopPlace& stop) {
  // The stop need not belong to a script; then only its message is given.
  if (stop.script.empty()) return "The walk stopped: " + stop.what;
  return "The walk stopped at " + ScriptPlace(stop.script, stop.line) + ": " + stop.what;
}

std::string FilingStatusText(float status) {
  // clang-format off
  static const char* const kStatuses[] = {
      "single",
      "married filing jointly",
      "married filing separately",
      "head of household",
      "qualifying widow(er)",
  };
  // clang-format on
  if (status <= 0) return "not found";
  std::string text = NumberText(status);
  const long code = static_cast<long>(status);
  // Converting back to float rejects fractions: 2.5 becomes 2, which differs, so only the number
  // is shown. The range check guards the table index, where code 1 is entry 0.
  if (static_cast<float>(code) == status && code >= 1 && code <= 5) {
    text += " (" + std::string(kStatuses[code - 1]) + ")";
  }
  return text;
}

std::string ReturnName(const ExplainedRun& run) {
  for (const XmlLineSource& line : run.lines) {
    // The first line with this tag wins, and its content is expected on that same line. With no
    // such line the name is empty.
    if (TagOf(line.text).name == "NameLine1Txt") return DecodeReferences(ElementContent(line.text));
  }
  return std::string();
}

bool Passed(const ExplainedRun& run) {
  // The report must be tested for emptiness before front() is used. Only the start of its first
  // line is compared, so text after the count does not matter.
  return !run.errorScreen && !run.report.empty() &&
         StartsWith(run.report.front(), "Completed with 0 errors");
}

std::string VerdictText(const ExplainedRun& run) {
  // The order matters: an error screen outranks any report, and an empty report must be caught
  // before the front() calls below.
  if (run.errorScreen) return "stopped on the error screen: " + run.errorMessage;
  if (!run.validatorRan || run.report.empty()) return "not checked";
  if (Passed(run)) return "passed: " + run.report.front();
  // The count line may come after other messages, so the whole report is searched for it; without
  // one, the first report line gives the reason.
  for (const std::string& line : run.report) {
    if (StartsWith(line, "Completed")) return "refused: " + line;
  }
  return "refused: " + run.report.front();
}

}  // namespace mefgen::explain
