// One run of the generator for the explainer (see explained_run.h).
#include "tools/mefexplain/explained_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/platform/console.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/keys.h"
#include "mefgen/platform/text_file.h"
#include "tools/mefexplain/scratch_copy.h"

namespace mefgen::explain {

namespace {

// The run's paths are relative to the current folder: it is the scratch
// folder while the run lasts, and the one before afterwards.
class InFolder {
 public:
  // Holds the old folder as an open descriptor instead of a path, so the way back does not depend
  // on the path still being valid. Close-on-exec keeps the descriptor out of programs started
  // during the run.
  explicit InFolder(const std::string& path)
      : saved_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // The folder is changed only once the way back is secured; if either step fails, ok() is false
    // and the current folder is unchanged.
    entered_ = saved_ >= 0 && ::chdir(path.c_str()) == 0;
  }
  ~InFolder() {
    if (saved_ < 0) return;
    // Goes back only if the change took place, but the descriptor is closed in both cases.
    if (entered_) (void)::fchdir(saved_);
    ::close(saved_);
  }
  // A copy would close the same descriptor twice and change the folder back too early.
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  bool ok() const { return entered_; }

 private:
  int saved_;
  bool entered_ = false;
};

// A file that cannot be opened gives an empty list, which the caller cannot tell from an empty
// file.
std::vector<std::string> ReadLines(const std::string& fs_path) {
  std::vector<std::string> lines;
  LineReader file;
  if (!file.Open(fs_path)) return lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine());
  return lines;
}

// Binary mode keeps the bytes as written, and a file that cannot be opened gives an empty string.
std::string ReadWhole(const std::string& fs_path) {
  std::ifstream in(fs_path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What each failing file operation was, by the point the failure names.
// clang-format off
struct FailedOperation {
  FailurePoint point;
  const char* what;
};
// FindStopPlace matches these rows by rebuilding the failure message for each point. A point
// without a row falls through to the general text that names only the current document.
constexpr FailedOperation kFailedOperations[] = {
    {kPointOpenCurfile,    "CURFILE.TXT could not be read"},
    {kPointOpenPrintData,  "the print-data file could not be opened"},
    {kPointOpenScript,     "a mapping script could not be opened"},
    {kPointCloseScript,    "a mapping script could not be read to its end"},
    {kPointCreateXml,      "the XML file could not be created"},
    {kPointWriteXml,       "the XML file could not be written"},
    {kPointOpenBackupLog,  "the backup log could not be opened"},
    {kPointWriteBackupLog, "the backup log could not be written"},
    {kPointCreateResult,   "the validator's result file could not be created"},
    {kPointWriteResult,    "the validator's result file could not be written"},
    {kPointOpenResult,     "the validator's result file could not be read"},
    {kPointCreateFinal,    "the final output could not be created"},
    {kPointWriteFinal,     "the final output could not be written"},
    {kPointOpenXmlForCopy, "the XML could not be read for the final output"},
};
// clang-format on

std::string DocumentNamed(const RunContext& ctx, long row) {
  const std::string& name = ctx.docTable.NameOf(row);
  return name.empty() ? "row " + std::to_string(row) : name;
}

// Works from the state the stopped run left in the context and the trace, so it must run while
// both still exist. The tests go in order and the first match wins; where no script line can be
// named, the script and line keep their defaults and only the text is filled in.
StopPlace FindStopPlace(const RunContext& ctx, const SourceTrace& trace) {
  const std::string& message = trace.errorMessage();
  const ScriptLines& script = ctx.script;
  StopPlace stop;
  if (trace.refusedLine() >= 0) {
    stop.script = script.scriptName;
    stop.line = trace.refusedLine();
    stop.what = "the walk cannot go on at this line";
    return stop;
  }
  if (EndsWith(message, " not yet supported for e-file!")) {
    const std::string missing = ScriptFile(script.scriptName);
    // Choosing a document's script empties the loaded lines first; an
    // include loads over the script whose include line it stands on.
    if (script.Line(0).empty()) {
      // The row may not be found; the text then leaves out the print data line.
      const DocRow* row = ctx.docTable.Find(ctx.state.currentRow);
      stop.what = missing + " does not exist; it is the script of document " +
                  DocumentNamed(ctx, ctx.state.currentRow);
      if (row != nullptr) {
        stop.what += " (print data line " +
                     std::to_string(ctx.printLines.FileLine(row->firstLine) + 1) + ")";
      }
    } else {
      // The loaded script's name has been replaced by the missing one, so the script holding the
      // include line has to come from the trace.
      stop.script = trace.homeScript();
      stop.line = ctx.state.linePos;
      stop.what =
          "this include entry names " + script.scriptName + ", and " + missing + " does not exist";
    }
    return stop;
  }
  if (message.find(" exceeds maxhss (") != std::string::npos) {
    stop.script = script.scriptName;
    // Indices 0 to kMaxHss are searched, one line more than the constant itself.
    stop.what =
        "it has no end line \"&f\" among its first " + std::to_string(kMaxHss + 1) + " lines";
    return stop;
  }
  if (ctx.lineMarker == "9014") {
    stop.script = script.scriptName;
    stop.line = ctx.state.linePos;
    stop.what = "no entry at the top level takes this line";
    return stop;
  }
  if (ctx.lineMarker == "9500") {
    stop.script = script.scriptName;
    // Points at the value spec rather than at the walk's own line, because the spec is what
    // stopped the run.
    stop.line = ctx.state.specPos;
    stop.what = "this \"&x\" value spec names a class other than RET, ATH, PMT or SUM";
    return stop;
  }
  for (const FailedOperation& failed : kFailedOperations) {
    // The table does not record whether a point failed on opening or on writing, so both messages
    // are tried for each.
    if (message == GenericFailureMessage(kCodeCannotOpen, failed.point) ||
        message == GenericFailureMessage(kCodeWriteFailed, failed.point)) {
      stop.what = std::string(failed.what) + "; no script line is to blame";
      return stop;
    }
  }
  stop.what = "while writing document " + DocumentNamed(ctx, ctx.state.currentRow);
  return stop;
}

}  // namespace

std::string ScriptFile(const std::string& script) { return FileSystemPath(ScriptPath(script)); }

// False means only that the run could not be set up, with the reason in the error text. A run that
// stops at the error screen still returns true, and the caller learns of it from the result's
// error screen flag and stop place. The scratch folder lives only as long as this call, so
// whatever the caller needs is read into the result before returning.
bool RunExplained(const std::string& run_folder, ExplainedRun& run, std::string& error) {
  ScratchFolder scratch;
  if (!scratch.ok()) {
    error = "cannot make a scratch folder";
    return false;
  }
  CopiedRun copied = CopyRunFiles(run_folder, scratch.path());
  if (!copied.ok) {
    error = copied.error;
    return false;
  }
  run.runFolder = run_folder;
  run.printDataPath = copied.printDataPath;
  run.skipped = copied.skipped;
  if (!run.printDataPath.empty()) {
    // The current folder has not been changed yet, so the scratch path is put in front; the reads
    // inside the block below use the run's relative paths as they are.
    run.printDataFile = ReadLines(scratch.path() + "/" + FileSystemPath(run.printDataPath));
  }

  Console console(nullptr, false);
  // Ctrl+D at the error screen leaves every file as the failure left it, so
  // the XML written so far can be shown.
  RunContext ctx(console, [] { return kKeyCtrlD; });
  SourceTrace trace(ctx);
  // Set before the run starts, since the stop place, reads and lines are later taken from what the
  // trace gathered.
  ctx.SetTrace(&trace);
  {
    // The block ends the stay in the scratch folder before that folder's own object is destroyed.
    // The report and the XML must be read inside it, because their paths are relative.
    InFolder in_scratch(scratch.path());
    if (!in_scratch.ok()) {
      error = "cannot enter the scratch folder " + scratch.path();
      return false;
    }
    RunToEnd(ctx);
    // An empty path means there is no such file to read, so the matching part of the result stays
    // as it was.
    if (!ctx.resultPath.empty()) {
      run.validatorRan = true;
      run.report = ReadLines(FileSystemPath(ctx.resultPath));
    }
    if (!ctx.xmlPath.empty()) run.xml = ReadWhole(FileSystemPath(ctx.xmlPath));
  }
  run.errorScreen = trace.errorScreen();
  run.errorMessage = trace.errorMessage();
  if (run.errorScreen) run.stop = FindStopPlace(ctx, trace);
  run.xmlComplete = ctx.xmlComplete;
  run.stopRow = ctx.state.currentRow;

  // The context and the trace are local to this call, so their tables are handed over to the
  // result, which outlives them.
  run.printLines = ctx.printLines;
  run.docTable = ctx.docTable;
  run.captures = ctx.captures;
  run.reads = trace.reads();
  run.lines = trace.lines();
  // The trace is declared after the context and so destroyed first; detaching it keeps the context
  // from holding a pointer to a dead object.
  ctx.SetTrace(nullptr);
  return true;
}

}  // namespace mefgen::explain
