// The return XML envelope (see envelope.h).
#include "mefgen/mapping/envelope.h"

#include <string>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/statement_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/mapping/interpreter.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/platform/file_source.h"
#include "mefgen/platform/files.h"
#include "mefgen/values/start_tags.h"
#include "mefgen/values/statements.h"

namespace mefgen {

namespace {

// End tags held back while the next row is a further copy of the form.
struct WithheldEndTag {
  std::string_view name;
  std::string_view next_row_name;
};
// clang-format off
constexpr WithheldEndTag kWithheldEndTags[] = {
    {"IRS8863",        "FRM8863"},
    {"IRS3800",        "FRM3800"},
    {kCreditGroupName, "FRM3800"},
};
// clang-format on

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool IsContinuationCopy(const RunContext& ctx, long r) {
  if (r <= 1) return false;
  const std::string& name = ctx.docTable.NameOf(r);
  return IsMergedFormName(name) && ctx.docTable.NameOf(r - 1) == name;
}

void WriteReturn(RunContext& ctx) {
  if (!ctx.xml.Create(FileSystemPath(ctx.xmlPath))) {
    FailFileOperation(ctx, kPointCreateXml);
  }
  ctx.xml.SetFailureHandler([&ctx] { FailFileOperation(ctx, kPointWriteXml, kCodeWriteFailed); });

  ctx.xml.WriteLine("<?xml version=" + Quoted("1.0") + " encoding=" + Quoted("utf-8") + "?>");
  ctx.xml.WriteLine("<Return returnVersion=" + Quoted(kReturnVersion) + " xmlns=" +
                    Quoted(kEfileNamespace) + " xmlns:efile=" + Quoted(kEfileNamespace) + ">");

  // The documents' scripts are read from their files while the documents
  // before them are written; the reading stops however the writing ends.
  struct StopReadingAhead {
    ScriptReadAhead& readAhead;
    ~StopReadingAhead() { readAhead.Stop(); }
  } stop_reading_ahead{ctx.scriptReadAhead};
  ctx.scriptReadAhead.Start(DocumentScriptNames(ctx),
                            [](const std::string& name, ScriptText& text, FileSource& file) {
                              return ReadWholeScript(name, file, text);
                            });

  const DocTable& table = ctx.docTable;
  for (long r = 0; r <= table.docCount; ++r) {
    if (!table.IsWrittenDocument(r)) {
      // Include entries and "&x" specs still read the lines of the rows
      // that are no documents of their own.
      MarkProgress(ctx, "9101");
      continue;
    }
    ctx.state.currentRow = r;
    SelectScript(ctx);
    RunScript(ctx);
    MarkProgress(ctx, "9101");
    if (r == 0) {
      ctx.xml.WriteLine("<ReturnData documentCnt=" + Quoted(NumberText(table.docNumberTotal)) +
                        ">");
    }
  }
  ctx.xml.WriteLine("</ReturnData>");
  ctx.xml.WriteLine("</Return>");
  ctx.xml.Close();
}

void WriteDocumentStart(RunContext& ctx) {
  InterpreterState& state = ctx.state;
  const long r = state.currentRow;
  const DocRow& row = ctx.docTable.rows[r];
  if (!IsContinuationCopy(ctx, r)) {
    state.documentElement = LineName(ctx.script.Line(0));
    state.creditGroupOpen = false;
    ctx.xml.Write("<" + state.documentElement);
    if (r == 0) {
      // The header's start tag takes no attributes from its script.
      ctx.xml.WriteLine(" binaryAttachmentCnt=" + Quoted("0") + ">");
      return;
    }
    ctx.xml.Write(" documentId=" + Quoted(NumberText(row.docNumber)));
    WriteAttributes(ctx);
    ctx.xml.EndLine();
  }
  if (row.IsStatement()) {
    // After the data lines the walk must come to a closing line; a script of
    // only its document line would start the document over and over.
    if (!HasClosingLine(ctx.script)) ReportMalformedScript(ctx, 0, kNoClosingLineReason);
    WriteStatement(ctx);
  }
}

void WriteTopLevelEndTag(RunContext& ctx, std::string_view name) {
  InterpreterState& state = ctx.state;
  // A row past docCount is not in use, even when a page merged into the row
  // before it left its name there.
  const long next_row = state.currentRow + 1;
  const std::string_view next_row_name =
      next_row <= ctx.docTable.docCount ? ctx.docTable.NameOf(next_row) : std::string_view();
  for (const WithheldEndTag& withheld : kWithheldEndTags) {
    if (name == withheld.name && next_row_name == withheld.next_row_name) {
      if (name == kCreditGroupName) state.creditGroupOpen = true;
      return;
    }
  }
  if (name == kCreditGroupName) {
    state.creditGroupOpen = false;
  } else if (name == state.documentElement && state.creditGroupOpen) {
    // A credit group that a former copy left open and no later copy closed.
    ctx.xml.WriteLine({"</", kCreditGroupName, ">"});
    state.creditGroupOpen = false;
  }
  ctx.xml.WriteLine({"</", name, ">"});
}

}  // namespace mefgen
