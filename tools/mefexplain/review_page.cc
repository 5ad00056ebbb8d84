// The review page (see review_page.h). Each document of the return is one
// table, a row for each XML line that opens an element or carries a value;
// the validator's errors are marked on the row of the line they name.
#include "tools/mefexplain/review_page.h"

#include <map>
#include <set>
#include <vector>

#include "mefgen/common/text_rules.h"
#include "tools/mefexplain/markup_text.h"
#include "tools/mefexplain/sentences.h"

namespace mefgen::explain {

namespace {

// No network, no script: the page needs nothing but itself.
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 14px; color: #1d1d1f;
       margin: 24px; max-width: 1200px; }
h1 { font-size: 22px; margin: 0 0 12px; }
h2 { font-size: 18px; margin: 28px 0 8px; border-bottom: 2px solid #ccd; padding-bottom: 4px; }
h3 { font-size: 16px; margin: 18px 0 6px; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #ccd; padding: 3px 6px; text-align: left; vertical-align: top; }
th { background: #eef0f6; }
table.summary { width: auto; }
table.document { table-layout: fixed; }
table.summary th { width: 9em; }
td.num { text-align: right; color: #667; width: 3.5em; }
td.source { color: #445; font-size: 12px; }
td.value { font-family: "DejaVu Sans Mono", monospace; overflow-wrap: anywhere; }
tr.group td.element { font-weight: bold; }
tr.error td { background: #fde4e4; }
tr.error-text td { background: #fde4e4; color: #9b0000; font-weight: bold; border-top: none; }
.pass { color: #0a6b1f; font-weight: bold; }
.fail { color: #9b0000; font-weight: bold; }
.attrs { color: #667; font-weight: normal; font-size: 12px; }
.none { color: #667; font-style: italic; }
pre { background: #f4f4f8; border: 1px solid #ccd; padding: 8px; overflow-x: auto; }
</style>
)";

// What one XML line does to the nesting of elements.
enum class LineShape { kOther, kOpens, kCloses, kWhole };

LineShape ShapeOf(const std::string& line) {
  const LineTag tag = TagOf(line);
  if (tag.name.empty()) return LineShape::kOther;
  if (tag.end) return LineShape::kCloses;
  size_t close = line.rfind("</");
  if ((close != std::string::npos && close > 0) || EndsWith(line, "/>")) return LineShape::kWhole;
  return LineShape::kOpens;
}

// A document of the return: its element's lines, as indices into the run's
// XML lines, with their depth below the document element.
struct DocumentLines {
  std::vector<long> lines;
  std::vector<int> depths;
};

// The document elements: the children of Return other than ReturnData, and
// the children of ReturnData.
std::vector<DocumentLines> SplitDocuments(const ExplainedRun& run) {
  std::vector<DocumentLines> documents;
  std::vector<std::string> open;
  int document_depth = -1;
  for (size_t i = 0; i < run.lines.size(); ++i) {
    const std::string& text = run.lines[i].text;
    const LineShape shape = ShapeOf(text);
    const int depth = static_cast<int>(open.size());
    if (document_depth < 0 && shape == LineShape::kOpens) {
      const std::string name = TagOf(text).name;
      const bool in_return = depth == 1 && open[0] == "Return" && name != "ReturnData";
      const bool in_data = depth == 2 && open[0] == "Return" && open[1] == "ReturnData";
      if (in_return || in_data) {
        document_depth = depth;
        documents.emplace_back();
      }
    }
    if (document_depth >= 0) {
      const int inner = depth - document_depth - (shape == LineShape::kCloses ? 1 : 0);
      documents.back().lines.push_back(static_cast<long>(i));
      documents.back().depths.push_back(inner < 0 ? 0 : inner);
    }
    if (shape == LineShape::kOpens) open.push_back(TagOf(text).name);
    if (shape == LineShape::kCloses && !open.empty()) {
      open.pop_back();
      if (static_cast<int>(open.size()) == document_depth) document_depth = -1;
    }
  }
  return documents;
}

using ErrorsByLine = std::map<long, std::vector<std::string>>;

void Summary(std::string& out, const ExplainedRun& run) {
  const std::string verdict_class = Passed(run) ? "pass" : "fail";
  out += "<table class=\"summary\">\n";
  out += "<tr><th>Taxpayer</th><td>" + EscapeHtml(ReturnName(run)) + "</td></tr>\n";
  out += "<tr><th>Filing status</th><td>" +
         EscapeHtml(FilingStatusText(run.captures.filingStatus)) + "</td></tr>\n";
  out += "<tr><th>Verdict</th><td class=\"" + verdict_class + "\">" + EscapeHtml(VerdictText(run)) +
         "</td></tr>\n";
  out += "<tr><th>Print data</th><td>" + EscapeHtml(run.printDataPath) + "</td></tr>\n";
  out += "<tr><th>Run folder</th><td>" + EscapeHtml(run.runFolder) + "</td></tr>\n";
  out += "</table>\n";
}

// The XML lines shown in the document tables.
std::set<long> ShownLines(const ExplainedRun& run, const std::vector<DocumentLines>& documents) {
  std::set<long> shown;
  for (const DocumentLines& document : documents) {
    for (long index : document.lines) shown.insert(run.lines[index].number);
  }
  return shown;
}

void ReportList(std::string& out, const ExplainedRun& run, const Findings& findings,
                const std::set<long>& shown) {
  out += "<h2>The validator's report</h2>\n";
  if (!run.validatorRan) {
    out += "<p class=\"none\">The validator did not run: the run ended before its check.</p>\n";
    return;
  }
  out += "<ul>\n";
  for (const ReportLine& line : findings.report) {
    out += "<li>";
    if (shown.count(line.xmlLine) != 0) {
      out += "<a href=\"#x" + std::to_string(line.xmlLine) + "\">" + EscapeHtml(line.text) + "</a>";
    } else {
      out += EscapeHtml(line.text);
    }
    out += "</li>\n";
  }
  out += "</ul>\n";
}

void DocumentTable(std::string& out, const ExplainedRun& run, const DocumentLines& document,
                   const ErrorsByLine& errors) {
  const XmlLineSource& start = run.lines[document.lines.front()];
  out += "<h3>" + EscapeHtml(TagOf(start.text).name) + " <span class=\"attrs\">" +
         EscapeHtml(StartTagAttributes(start.text));
  if (!start.script.empty()) out += " &middot; " + EscapeHtml(ScriptFile(start.script));
  out += "</span></h3>\n";
  out +=
      "<table class=\"document\">\n<colgroup><col style=\"width:4.5em\">"
      "<col style=\"width:24%\"><col style=\"width:20%\"><col></colgroup>\n"
      "<thead><tr><th>XML line</th><th>Element</th><th>Value</th><th>Source</th></tr>"
      "</thead>\n<tbody>\n";
  for (size_t k = 0; k < document.lines.size(); ++k) {
    const XmlLineSource& line = run.lines[document.lines[k]];
    const LineShape shape = ShapeOf(line.text);
    auto marked = errors.find(line.number);
    // End tags carry nothing to review unless the validator names them.
    if (shape == LineShape::kCloses && marked == errors.end()) continue;
    std::string row_class = shape == LineShape::kWhole ? "value" : "group";
    if (marked != errors.end()) row_class += " error";
    const std::string name = (shape == LineShape::kCloses ? "/" : "") + TagOf(line.text).name;
    out += "<tr id=\"x" + std::to_string(line.number) + "\" class=\"" + row_class + "\">";
    out += "<td class=\"num\">" + std::to_string(line.number) + "</td>";
    out += "<td class=\"element\" style=\"padding-left:" +
           std::to_string(6 + 16 * document.depths[k]) + "px\">" + EscapeHtml(name);
    const std::string attributes = StartTagAttributes(line.text);
    if (!attributes.empty()) out += " <span class=\"attrs\">" + EscapeHtml(attributes) + "</span>";
    out += "</td>";
    out +=
        "<td class=\"value\">" + EscapeHtml(DecodeReferences(ElementContent(line.text))) + "</td>";
    out += "<td class=\"source\">" + EscapeHtml(SourceText(run, line)) + "</td></tr>\n";
    if (marked == errors.end()) continue;
    for (const std::string& message : marked->second) {
      out += "<tr class=\"error-text\"><td></td><td colspan=\"3\">&#9888; " + EscapeHtml(message) +
             "</td></tr>\n";
    }
  }
  out += "</tbody>\n</table>\n";
}

template <typename Item, typename Describe>
void SentenceList(std::string& out, const std::string& title, const std::vector<Item>& items,
                  Describe describe) {
  out += "<h2>" + EscapeHtml(title) + "</h2>\n";
  if (items.empty()) {
    out += "<p class=\"none\">None.</p>\n";
    return;
  }
  out += "<ul>\n";
  for (const Item& item : items) out += "<li>" + EscapeHtml(describe(item)) + "</li>\n";
  out += "</ul>\n";
}

void UnreadTable(std::string& out, const ExplainedRun& run, const Findings& findings) {
  out += "<h2>Printed fields that no script line read</h2>\n";
  if (StoppedWhileWriting(run)) {
    out += "<p class=\"none\">Documents after the one the run stopped in are left out.</p>\n";
  }
  if (findings.unread.empty()) {
    out += "<p class=\"none\">None.</p>\n";
    return;
  }
  out +=
      "<table>\n<thead><tr><th>Print data line</th><th>Page</th><th>Field</th><th>Value</th>"
      "<th>Note</th></tr></thead>\n<tbody>\n";
  for (const UnreadField& field : findings.unread) {
    out += "<tr><td class=\"num\">" + std::to_string(field.printLine) + "</td><td>" +
           EscapeHtml(field.page) + "</td><td>" + EscapeHtml(field.what) +
           "</td><td class=\"value\">" + EscapeHtml(field.value) + "</td><td>" +
           EscapeHtml(field.note) + "</td></tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

void ErrorScreen(std::string& out, const ExplainedRun& run) {
  out += "<h2>The error screen</h2>\n";
  if (!run.errorScreen) {
    out += "<p class=\"none\">None: the run reached the pre-transmission check.</p>\n";
    return;
  }
  out += "<p class=\"fail\">" + EscapeHtml(run.errorMessage) + "</p>\n";
  out += "<p>" + EscapeHtml(StopText(run.stop)) + "</p>\n";
  if (run.xml.empty()) {
    out += "<p class=\"none\">No XML was written.</p>\n";
    return;
  }
  std::string xml;
  for (char c : run.xml) {
    if (c != '\r') xml += c;
  }
  out += "<p>The XML written so far:</p>\n<pre>" + EscapeHtml(xml) + "</pre>\n";
}

}  // namespace

std::string ReviewPage(const ExplainedRun& run, const Findings& findings) {
  ErrorsByLine errors;
  for (const ReportLine& line : findings.report) {
    if (line.xmlLine > 0) errors[line.xmlLine].push_back(line.text);
  }

  std::string out = kHead;
  out += "<title>Return review: " + EscapeHtml(ReturnName(run)) + "</title>\n</head>\n<body>\n";
  out += "<h1>Return review</h1>\n";
  Summary(out, run);
  const std::vector<DocumentLines> documents = SplitDocuments(run);
  ReportList(out, run, findings, ShownLines(run, documents));

  out += "<h2>Documents</h2>\n";
  if (documents.empty()) out += "<p class=\"none\">No document was written.</p>\n";
  for (const DocumentLines& document : documents) DocumentTable(out, run, document, errors);

  UnreadTable(out, run, findings);
  SentenceList(out, "Script lines that asked for a field the document does not print",
               findings.missing, [](const MissingField& field) { return MissingText(field); });
  SentenceList(out, "Reads that cut a printed value", findings.cuts,
               [&run](const CutRead& cut) { return CutText(run, cut); });
  ErrorScreen(out, run);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace mefgen::explain
