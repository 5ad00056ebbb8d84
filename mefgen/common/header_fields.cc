// The identifying fields of a print-data header line (see header_fields.h).
#include "mefgen/common/header_fields.h"

#include "mefgen/common/text_rules.h"

namespace mefgen {

namespace {

int BlanksAt(std::string_view line, long from, long to) {
  int blanks = 0;
  for (long p = from; p <= to; ++p) {
    if (CharCode(line, p) == ' ') ++blanks;
  }
  return blanks;
}

}  // namespace

bool IsHeaderLine(std::string_view line) {
  // Most lines are field lines, whose letter starts no number.
  return !StartsNoNumber(line) && ReadNumber(line) != 0;
}

std::string RecordClass(std::string_view line) { return Mid(line, 9, 3); }

std::string StatementId(std::string_view line) { return Mid(line, 9, 6); }

std::string RecordId(std::string_view line) { return Mid(line, 16, 6); }

std::string FormName(std::string_view line) {
  // Position 15 is not counted as a blank, so at least one character is asked for: "1040 " at
  // 15-19 has one blank, and the 4 characters left give "FRM1040" for class FRM.
  return RecordClass(line) + Mid(line, 15, 5 - BlanksAt(line, 16, 19));
}

std::string ScheduleName(std::string_view line) {
  // The blanks lead here, so the code is taken from the right: "  B" at 12-14 has two blanks and
  // keeps "B".
  return RecordClass(line) + Right(Mid(line, 12, 3), 3 - BlanksAt(line, 12, 13));
}

std::string DocumentName(std::string_view line) {
  const std::string cls = RecordClass(line);
  if (cls == "FRM" || cls == "RET") return FormName(line);
  if (cls == "SCH") return ScheduleName(line);
  if (cls == "STM") return StatementId(line);
  return cls;
}

float CopyNumber(std::string_view line) {
  float copy = ReadNumber(Mid(line, 36));
  // 100000 itself still passes; a position 36 with no number reads as 0 and so becomes copy 1.
  return (copy > 100000 || copy < 1) ? 1 : copy;
}

std::string PageDigit(std::string_view line) { return Mid(line, 24, 1); }

// The digit '3' has code 51 and gives 3; a character that is no digit is not caught, so a blank
// (32) gives -16.
float NumberingDigit(std::string_view line) { return static_cast<float>(CharCode(line, 23) - 48); }

float OrderingKey(std::string_view line) { return ReadNumber(Mid(line, 23, 6)); }

}  // namespace mefgen
