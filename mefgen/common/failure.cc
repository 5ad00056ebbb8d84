// The error screen and the failure handler (see failure.h).
#include "mefgen/common/failure.h"

#include "mefgen/common/run_context.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/keys.h"

namespace mefgen {

namespace {

// Ends a run that cannot go on: the Fail and Report functions build a message and hand it to
// ShowErrorScreen, which shows it, deletes output unless told not to, and throws RunEnded. Code
// after such a call never runs. MarkProgress stores the marker that ReportUnexpected later quotes,
// so it has to be called before the step it names.
constexpr size_t kMalformedMessageWidth = 60;

}  // namespace

void MarkProgress(RunContext& ctx, const std::string& marker) {
  ctx.lineMarker = marker;
  ctx.console.Locate(10, 1);
}

void ShowErrorScreen(RunContext& ctx, const std::string& message) {
  if (ctx.trace != nullptr) ctx.trace->ErrorScreenShown(message);
  Console& console = ctx.console;
  console.SetColors(kColorYellow, kColorBrightRed);
  console.Clear();
  console.Locate(10, 20);
  console.PrintLine(message);
  console.Locate(12, 20);
  console.PrintLine("e-file output will NOT be generated.");
  // The XML is closed before the wait and before the deletion below.
  ctx.xml.CloseQuietly();
  console.Locate(14, 20);
  console.Print("Press any key to return to Print Menu.");

  int key = ctx.waitForKey();
  if (key != kKeyCtrlD) {
    // Once the XML is complete it stays, and the file at irsPath goes instead.
    if (ctx.xmlComplete) {
      DeleteRunFile(ctx.irsPath);
    } else {
      DeleteRunFile(ctx.xmlPath);
    }
  }
  throw RunEnded();
}

// The codes and points in failure.h are small whole numbers, which a float holds exactly.
std::string GenericFailureMessage(int code, int point) {
  return "Report Error " + SingleText(static_cast<float>(code)) + "/Line " +
         SingleText(static_cast<float>(point)) + " to Quarnby.";
}

void FailFileOperation(RunContext& ctx, FailurePoint point, int code) {
  ShowErrorScreen(ctx, GenericFailureMessage(code, point));
}

std::string MissingScriptMessage(const std::string& script) {
  return script + " not yet supported for e-file!";
}

std::string UnexpectedMessage(const std::string& marker) {
  return "Report unexpected error in line " + marker + " to Quarnby.";
}

void ReportMissingScript(RunContext& ctx) {
  ShowErrorScreen(ctx, MissingScriptMessage(ctx.script.scriptName));
}

void ReportUnexpected(RunContext& ctx) { ShowErrorScreen(ctx, UnexpectedMessage(ctx.lineMarker)); }

std::string MalformedScriptMessage(const std::string& script, long line,
                                   const std::string& reason) {
  std::string message = script + " line " + std::to_string(line) + ": " + reason;
  // The script name and line come first, so a long reason loses its end.
  if (message.size() > kMalformedMessageWidth) message.resize(kMalformedMessageWidth);
  return message;
}

void ReportMalformedScript(RunContext& ctx, long line, const std::string& reason) {
  // Traced first, because the next call does not return.
  if (ctx.trace != nullptr) ctx.trace->ScriptLineRefused(line);
  ShowErrorScreen(ctx, MalformedScriptMessage(ctx.script.scriptName, line, reason));
}

}  // namespace mefgen
