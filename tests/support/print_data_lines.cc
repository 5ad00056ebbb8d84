// Print-data lines for the tests' small returns (see print_data_lines.h).
#include "tests/support/print_data_lines.h"

namespace mefgen::testing {

// Builds print-data lines whose parts must land in fixed columns. FormHeader and ScheduleHeader
// compose a record identity and pass it to PageHeader, which pads it into place; DataLine puts
// texts at computed offsets.
std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string PageHeader(const std::string& identity, char page, const std::string& copy) {
  // Eight characters of prefix leave 15 for the identity; a longer one pushes the page digit and
  // the copy number to the right.
  return PadTo("00000001" + identity, 23) + page + PadTo("", 11) + copy;
}

std::string FormHeader(const std::string& record_class, const std::string& form, char page,
                       int copy) {
  return PageHeader(record_class + "   " + form, page, std::to_string(copy));
}

std::string ScheduleHeader(const std::string& code, int copy) {
  // The code may have at most three characters, since the unsigned subtraction would wrap.
  return PageHeader("SCH" + std::string(3 - code.size(), ' ') + code + "1040", '1',
                    std::to_string(copy));
}

std::string StatementHeader(const std::string& id, const std::string& key, const std::string& flag,
                            const std::string& title) {
  return "00000001" + id + " " + id + " " + key + flag + title;
}

std::string Field(int number, const std::string& value) {
  std::string digits = std::to_string(number);
  if (number > 999) return "F" + digits + " " + value;
  return "F" + digits + std::string(4 - digits.size(), ' ') + value;
}

std::string DataLine(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line = "D";
  for (const auto& [position, text] : texts) {
    const size_t at = static_cast<size_t>(position) + 14;
    // The line only grows, so texts may come in any order, and a later one overwrites an earlier
    // one where they overlap.
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return line;
}

std::string LastDataLine(const std::vector<std::pair<int, std::string>>& texts) {
  return DataLine(texts) + "#";
}

}  // namespace mefgen::testing
