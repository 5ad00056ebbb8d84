// The validator's report: the error lines, the informational lines and the closing
// "Completed with N errors" line that the generator reads back from standard output.
#ifndef MEFGEN_VALIDATOR_REPORT_H_
#define MEFGEN_VALIDATOR_REPORT_H_

#include <string>
#include <string_view>
#include <vector>

namespace mefvalidate {

struct Report {
  std::vector<std::string> errors;  // one line each, already folded
  std::vector<std::string> notes;   // informational, never counted as errors
};

// Makes one report line of a message: the trailing line end is dropped and any
// inner line ends become blanks, since the reader counts one line per entry.
std::string FoldMessage(std::string_view message);

// Adds an error without a place in the return ("Error: ...").
void AddError(Report& report, std::string_view message);

// Adds an error at a line of the return ("Line 12: ..."); line 0 means unknown.
void AddLineError(Report& report, int line, std::string_view message);

// Adds an informational line; it is printed but does not count as an error.
void AddNote(Report& report, std::string_view message);

// Adds an informational line at a line of the return ("Line 12: ..."); line 0
// means unknown.
void AddLineNote(Report& report, int line, std::string_view message);

// The whole report text, each line ended by "\n". A pass begins with
// "Completed with 0 errors"; a failure lists its errors first and ends with
// "Completed with N errors".
std::string FormatReport(const Report& report);

// 0 when the report counts no errors, 1 otherwise.
int ExitStatus(const Report& report);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_REPORT_H_
