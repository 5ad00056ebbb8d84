// The error screen, the single way a run ends when something goes wrong, and
// the progress marker that names the phase the run is in.
#ifndef MEFGEN_COMMON_FAILURE_H_
#define MEFGEN_COMMON_FAILURE_H_

#include <string>

namespace mefgen {

struct RunContext;

// Thrown once the run is over (error screen, refusal); caught in main.
struct RunEnded {};

// Codes of the generic failure message.
constexpr int kCodeCannotOpen = 2;     // missing, no access, or a link or no regular file
constexpr int kCodeWriteFailed = 61;   // a write, flush, close or rename failed
constexpr int kCodeXmlChanged = 62;    // the XML read back is not the XML written
constexpr int kCodeCannotDelete = 70;  // a file that must go is still there

// Each file operation that can fail has a fixed point number of its own.
enum FailurePoint : int {
  kPointOpenCurfile = 10,
  kPointOpenPrintData = 20,
  kPointOpenScript = 30,
  kPointCloseScript = 31,
  kPointCreateXml = 40,
  kPointWriteXml = 41,
  kPointOpenBackupLog = 50,
  kPointWriteBackupLog = 51,
  kPointCreateResult = 60,
  kPointWriteResult = 61,
  kPointOpenResult = 62,
  kPointCreateFinal = 70,
  kPointWriteFinal = 71,
  kPointOpenXmlForCopy = 72,
  kPointCheckXmlCopy = 73,
  kPointPlaceFinal = 74,
  kPointDeleteOldFinal = 75,
};

// Sets LineMarker and parks the cursor at row 10, column 1.
void MarkProgress(RunContext& ctx, const std::string& marker);

// Shows the error screen with `message` as its first line, waits for a key,
// removes the unfinished output (unless the key is Ctrl+D) and ends the run.
[[noreturn]] void ShowErrorScreen(RunContext& ctx, const std::string& message);

// The failure handler for a file operation: "Report Error  <code>/Line
// <point> to Quarnby.".
[[noreturn]] void FailFileOperation(RunContext& ctx, FailurePoint point,
                                    int code = kCodeCannotOpen);

// The mapping script named by ScriptName cannot be opened.
[[noreturn]] void ReportMissingScript(RunContext& ctx);

// An unexpected state: "Report unexpected error in line <LineMarker> ...".
[[noreturn]] void ReportUnexpected(RunContext& ctx);

// A mapping script that cannot be walked further: the error screen names
// the loaded script and its 0-based line ("STM038 line 7: ...").
[[noreturn]] void ReportMalformedScript(RunContext& ctx, long line, const std::string& reason);

// The texts of the screen, built exactly as the operator sees them.
std::string GenericFailureMessage(int code, int point);
std::string MissingScriptMessage(const std::string& script);
std::string UnexpectedMessage(const std::string& marker);
std::string MalformedScriptMessage(const std::string& script, long line, const std::string& reason);

}  // namespace mefgen

#endif  // MEFGEN_COMMON_FAILURE_H_
