// The end of a run: the print-data file consumed, the backup log, the
// pre-transmission check (IP address, schema validator) and the final e-file
// output in E-FILE, or the refusal screen.
#ifndef MEFGEN_DRIVER_FINISH_OUTPUT_H_
#define MEFGEN_DRIVER_FINISH_OUTPUT_H_

#include <cstdint>
#include <string>

namespace mefgen {

struct RunContext;
class LineReader;

// Screen rows that the validator's report may fill, from row 6.
constexpr int kReportRows = 13;

// Finishes a run whose XML is complete and closed.
void FinishOutput(RunContext& ctx);

// Runs the validator on XmlPath into ResultPath and shows its report; gives
// the number of screen rows the report used (0 means the XML passed).
uint64_t ValidateXml(RunContext& ctx);

// Shows the report read from `report` below the prompt on row 4 and gives
// the screen rows it used. Of each line only what the screen can show is
// kept, however long the line.
uint64_t ShowReport(RunContext& ctx, LineReader& report);

// "E-FILE\" + name control + last four SSN characters + ".IRS"; no
// character taken from the return can lead out of the folder E-FILE.
std::string IrsPathFor(const std::string& name_control, const std::string& primary_ssn);

// The screen rows a report line of `length` characters needs: 1 for up to
// 80 characters, 2 for up to 160, and so on; 1 for an empty line.
uint64_t ReportLineRows(uint64_t length);

// The validator's time limit in seconds from the text of
// MEFGEN_VALIDATOR_TIMEOUT: a whole number from 1 to 2^31-1, or else (no
// text, not a number, 0) the default of 300 seconds.
int ValidatorTimeLimitFrom(const char* text);

}  // namespace mefgen

#endif  // MEFGEN_DRIVER_FINISH_OUTPUT_H_
