// The spine of one run (see run_sequence.h).
#include "mefgen/driver/run_sequence.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/driver/doc_builder.h"
#include "mefgen/driver/finish_output.h"
#include "mefgen/driver/print_data.h"
#include "mefgen/mapping/envelope.h"
#include "mefgen/platform/file_source.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/text_file.h"

namespace mefgen {

namespace {

constexpr const char* kCurrentFile = "CURFILE.TXT";
constexpr const char* kBackupFolder = "E-FBAK";

// The print data is read in blocks of the size files are written in.
constexpr size_t kPrintDataBlockSize = LineWriter::kBlockSize;
// A file far larger than any return may be mostly past its summary page,
// which is never stored: room for more is made only as lines come.
constexpr uint64_t kMostReservedBytes = 64 * 1024 * 1024;

std::string DropLastThree(const std::string& text) {
  return Left(text, static_cast<long>(text.size()) - 3);
}

}  // namespace

std::string XmlPathFor(const std::string& print_data_path) {
  return kBackupFolder + Mid(DropLastThree(print_data_path) + "XML", 7);
}

std::string ResultPathFor(const std::string& xml_path) { return DropLastThree(xml_path) + "TXT"; }

void StartRun(RunContext& ctx) {
  Console& console = ctx.console;
  console.SetColors(kColorYellow, kColorBrightBlue);
  console.Clear();
  console.Locate(2, 1);
  console.PrintLine("Please wait...");

  MakeRunFolder(kBackupFolder);
  ctx.xmlComplete = false;

  LineReader current;
  if (!current.Open(FileSystemPath(kCurrentFile))) {
    FailFileOperation(ctx, kPointOpenCurfile);
  }
  ctx.printDataPath = current.ReadLine();
  current.Close();
  MarkProgress(ctx, "45");

  ctx.xmlPath = XmlPathFor(ctx.printDataPath);
  console.Locate(2, 1);
  console.PrintLine("Generating preliminary e-file output " + ctx.xmlPath + ".");
}

void BuildDocTable(RunContext& ctx) {
  ctx.docTable = DocTable();
  ctx.printLines.Clear();

  // The print-data path comes from outside: it may name nothing outside the
  // run folder, and only a regular file (a link, FIFO or device could lead
  // elsewhere, block the run, or read as empty and then be deleted).
  FileSource print_data(kPrintDataBlockSize);
  if (!StaysInRunFolder(ctx.printDataPath) ||
      !print_data.Open(FileSystemPath(ctx.printDataPath), Links::kRefuse)) {
    FailFileOperation(ctx, kPointOpenPrintData);
  }
  // The lines take about the room of the file: it is made once.
  const uint64_t file_size = RegularFileSize(FileSystemPath(ctx.printDataPath));
  ctx.printLines.Reserve(static_cast<size_t>(std::min(file_size, kMostReservedBytes)));
  LineReader lines;
  lines.Attach(print_data);
  LoadPrintData(lines, ctx.printLines, ctx.docTable);
  // Numbering comes first: rows keep their numbers when ordering moves them.
  NumberDocuments(ctx.docTable, ctx.printLines);
  OrderStatements(ctx.docTable, ctx.printLines);
  lines.Close();
  print_data.Close();
  MarkProgress(ctx, "2150");
  ctx.docTable.rows[0].docName = std::string(kReturnHeaderName);
  // From here on the table is only read.
  ctx.docTable.IndexRows(ctx.printLines);
}

void Run(RunContext& ctx) {
  StartRun(ctx);
  BuildDocTable(ctx);
  WriteReturn(ctx);
  FinishOutput(ctx);
}

void RunToEnd(RunContext& ctx) {
  try {
    Run(ctx);
  } catch (const RunEnded&) {
  } catch (const std::exception&) {
    try {
      ReportUnexpected(ctx);
    } catch (const RunEnded&) {
    }
  }
}

}  // namespace mefgen
