// Builds the report lines and the final report text of the validator.
#include "validator/report.h"

#include <string>

namespace mefvalidate {

std::string FoldMessage(std::string_view message) {
  std::string folded;
  folded.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
    folded.push_back(c == '\r' || c == '\n' ? ' ' : c);
  }
  // libxml2 ends its messages with a line end, which became a blank above.
  while (!folded.empty() && (folded.back() == ' ' || folded.back() == '\t')) folded.pop_back();
  return folded;
}

void AddError(Report& report, std::string_view message) {
  report.errors.push_back("Error: " + FoldMessage(message));
}

void AddLineError(Report& report, int line, std::string_view message) {
  if (line <= 0) {
    AddError(report, message);
    return;
  }
  report.errors.push_back("Line " + std::to_string(line) + ": " + FoldMessage(message));
}

void AddNote(Report& report, std::string_view message) {
  report.notes.push_back(FoldMessage(message));
}

void AddLineNote(Report& report, int line, std::string_view message) {
  if (line <= 0) {
    AddNote(report, message);
    return;
  }
  report.notes.push_back("Line " + std::to_string(line) + ": " + FoldMessage(message));
}

std::string FormatReport(const Report& report) {
  // The generator passes a return only when the very first line begins with
  // "Completed with 0 errors", so on a pass the notes must come after it. On a
  // failure it shows lines until one begins with "Completed": notes go before it.
  std::string text;
  if (report.errors.empty()) {
    text += "Completed with 0 errors\n";
    for (const std::string& note : report.notes) text += note + "\n";
    return text;
  }
  for (const std::string& error : report.errors) text += error + "\n";
  for (const std::string& note : report.notes) text += note + "\n";
  text += "Completed with " + std::to_string(report.errors.size()) + " errors\n";
  return text;
}

int ExitStatus(const Report& report) { return report.errors.empty() ? 0 : 1; }

}  // namespace mefvalidate
