// The end of a run (see finish_output.h).
#include "mefgen/driver/finish_output.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/driver/final_output.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/platform/child_process.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/text_file.h"

namespace mefgen {

namespace {

// Brings a run to its end once the XML is complete. FinishOutput clears away the print data and
// any earlier final output, logs the run, then either validates the XML or, without an IP address,
// refuses at once. Both paths answer with a row count in which 0 alone means passed. Any other
// count leads to ShowRefusal, which throws RunEnded, so WriteFinalOutput is reached only after a
// pass.
constexpr const char* kBackupLog = "E-FBAK\\EFLOG20.DAT";
constexpr const char* kValidator = "XUS2020\\XMLSchemaValidator.exe";
constexpr const char* kNoReport = "Schema validator did not run or wrote no report.";

// Of a report line, only what the report's rows of the screen can show.
constexpr size_t kReportLineKept = kReportRows * 80;

constexpr const char* kIpAdvice[] = {
    "If problem persists...",
    "enter IP address manually for 'ERO's IP address (auto if blk)' on screen 8 of",
    "Ledgrove's e-file form, then generate ELECTRONIC Filing Output anew.",
    "(See 'Supplemental Instructions' on the 'e-file Alerts' page of our",
    "Check for Updates website for information on determining IP address.)",
};

void AppendBackupLog(RunContext& ctx) {
  LineWriter log;
  if (!log.Open(FileSystemPath(kBackupLog), LineWriter::Mode::kAppend)) {
    FailFileOperation(ctx, kPointOpenBackupLog);
  }
  log.WriteLine(ctx.captures.primarySsn + " " + ctx.xmlPath + " " + ctx.irsPath);
  if (!log.Close()) FailFileOperation(ctx, kPointWriteBackupLog, kCodeWriteFailed);
}

// Closes the file before returning, because ValidateXml opens the same path again to show it.
void WriteResultLine(RunContext& ctx, const std::string& line) {
  LineWriter result;
  if (!result.Open(FileSystemPath(ctx.resultPath), LineWriter::Mode::kCreate)) {
    FailFileOperation(ctx, kPointCreateResult);
  }
  result.WriteLine(line);
  if (!result.Close()) FailFileOperation(ctx, kPointWriteResult, kCodeWriteFailed);
}

// A file that cannot be opened counts as empty, so a missing report is handled like a blank one.
bool FileIsEmpty(const std::string& fs_path) {
  LineReader file;
  return !file.Open(fs_path) || file.AtEnd();
}

// The missing IP address refuses the return before the validator runs.
int RefuseForIpAddress(RunContext& ctx) {
  Console& console = ctx.console;
  console.PrintLine("IP Address Error!");
  console.Locate(6, 1);
  console.PrintLine("CHECK INTERNET CONNECTION, then generate ELECTRONIC Filing Output anew.");
  console.Locate(10, 1);
  for (const char* line : kIpAdvice) console.PrintLine(line);
  ctx.lineMarker = "9124";
  WriteResultLine(ctx, "IP Address Error! Check internet connection.");
  // Not a count of rows printed: any value but 0 makes FinishOutput refuse.
  return 1;
}

[[noreturn]] void ShowRefusal(RunContext& ctx) {
  Console& console = ctx.console;
  // Row 21 is clear of the report, which reaches row 19 at the lowest: 13 full rows from row 6,
  // then the "... and more!" line.
  console.Locate(21, 1);
  console.Print("Final e-file output for E-FILE folder will NOT be generated!");
  if (ctx.captures.ipAddressFound) {
    console.PrintLine("If you need help,");
    console.Locate(22, 1);
    console.PrintLine("send files " + ctx.resultPath + " and " + ctx.xmlPath + " to Quarnby.");
  }
  console.Locate(24, 1);
  console.Print("Press any key to exit e-file and return to Main Window.");
  ctx.waitForKey();
  // FinishOutput removed this file before the check; this covers one that has appeared since.
  DeleteRunFile(ctx.irsPath);
  throw RunEnded();
}

std::string TimedOutLine(int seconds) {
  return "Schema validator did not finish within " + std::to_string(seconds) +
         (seconds == 1 ? " second." : " seconds.");
}

}  // namespace

std::string IrsPathFor(const std::string& name_control, const std::string& primary_ssn) {
  std::string name = name_control + Right(primary_ssn, 4);
  for (char& c : name) {
    // The cast keeps bytes of 128 and up from counting as negative, and so as below 32, where char
    // is signed.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  }
  return "E-FILE\\" + name + ".IRS";
}

// Taking 1 off first keeps a full row from spilling over: 80 gives 79 / 80 + 1 = 1, and 81 gives
// 2. Length 0 is handled apart because the unsigned subtraction would wrap.
uint64_t ReportLineRows(uint64_t length) { return length == 0 ? 1 : (length - 1) / 80 + 1; }

int ValidatorTimeLimitFrom(const char* text) {
  // strtol would accept leading blanks or a sign, so " 5" and "+5" are turned away here.
  if (text == nullptr || *text < '0' || *text > '9') return kDefaultValidatorTimeLimitSeconds;
  // strtol sets errno on overflow but does not clear it on success.
  errno = 0;
  char* end = nullptr;
  long seconds = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || seconds < 1 || seconds > INT_MAX) {
    return kDefaultValidatorTimeLimitSeconds;
  }
  return static_cast<int>(seconds);
}

uint64_t ValidateXml(RunContext& ctx) {
  ctx.lineMarker = "9125";
  const std::string result_path = FileSystemPath(ctx.resultPath);
  ChildOutcome outcome = RunWithOutputFile(FileSystemPath(kValidator), FileSystemPath(ctx.xmlPath),
                                           result_path, ctx.validatorTimeLimitSeconds);
  // A validator that did not run to its end in time, or said nothing, is no
  // pass.
  if (outcome.timed_out) {
    // ShowReport reads this line back like a validator's error, so it takes a row and the return
    // is refused.
    WriteResultLine(ctx, TimedOutLine(ctx.validatorTimeLimitSeconds));
  } else if (!outcome.started || !outcome.exited || FileIsEmpty(result_path)) {
    WriteResultLine(ctx, kNoReport);
  }

  LineReader result;
  if (!result.Open(result_path)) FailFileOperation(ctx, kPointOpenResult);
  uint64_t rows_used = ShowReport(ctx, result);
  result.Close();
  return rows_used;
}

// An empty report would give 0, the same as a pass; ValidateXml therefore puts a line into an
// empty one first.
uint64_t ShowReport(RunContext& ctx, LineReader& report) {
  uint64_t rows_used = 0;
  Console& console = ctx.console;
  while (!report.AtEnd()) {
    uint64_t length = 0;
    std::string line = report.ReadLine(kReportLineKept, &length);
    if (rows_used == 0) {
      if (Left(line, 23) == "Completed with 0 errors") {
        console.PrintLine(line + ".");
        // Leaves with rows_used still 0, the pass. Only the first line can do this, since every
        // line shown adds at least one row.
        break;
      }
      console.PrintLine("Error(s) found:");
    }
    console.Locate(6 + static_cast<int>(rows_used), 1);
    rows_used += ReportLineRows(length);
    // The count already includes this line, so one that does not fit whole is replaced by the
    // notice: with 12 rows used, a line of 100 characters makes 14.
    if (rows_used > kReportRows) {
      console.PrintLine("... and more! View or print file " + ctx.resultPath +
                        " for complete message.");
      break;
    }
    console.Print(line);
    if (Left(line, 9) == "Completed") break;
  }
  return rows_used;
}

void FinishOutput(RunContext& ctx) {
  DeleteRegularRunFile(ctx.printDataPath);
  ctx.irsPath = IrsPathFor(ctx.captures.nameControl, ctx.captures.primarySsn);
  ctx.xmlComplete = true;
  // An earlier run's final output that stayed would look like this run's
  // success whatever the check says.
  if (!RemoveRunFile(ctx.irsPath)) {
    FailFileOperation(ctx, kPointDeleteOldFinal, kCodeCannotDelete);
  }
  // Logged before the check, so refused returns are in the log too.
  AppendBackupLog(ctx);

  ctx.lineMarker = "9115";
  ctx.console.Locate(4, 1);
  ctx.console.Print("Pre-transmission error-checking: ");
  // Must be set before the check, as both branches below write to this path.
  ctx.resultPath = ResultPathFor(ctx.xmlPath);

  uint64_t rows_used = ctx.captures.ipAddressFound ? ValidateXml(ctx) : RefuseForIpAddress(ctx);
  if (rows_used != 0) ShowRefusal(ctx);
  WriteFinalOutput(ctx);
}

}  // namespace mefgen
