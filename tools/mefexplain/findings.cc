// What the explainer finds in a run (see findings.h).
#include "tools/mefexplain/findings.h"

#include <set>
#include <tuple>

#include "mefgen/common/header_fields.h"
#include "mefgen/common/text_rules.h"

namespace mefgen::explain {

namespace {

// A statement's data lines begin with the second line after its header,
// and its printed values at character 16 (column 1).
constexpr long kFirstDataOffset = 2;
constexpr long kDataAreaStart = 16;

std::string Trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::string();
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

bool IsStatementRow(const ExplainedRun& run, long row) {
  const DocRow* doc = run.docTable.Find(row);
  return doc != nullptr && doc->IsStatement();
}

// The rows whose lines the run got to: all of them, or when it stopped
// while writing the XML those up to the one it stopped in.
long LastRowReached(const ExplainedRun& run) {
  return StoppedWhileWriting(run) ? std::min(run.stopRow, run.docTable.docCount)
                                  : run.docTable.docCount;
}

void FindUnreadFields(const ExplainedRun& run, long row, const std::set<long>& read_slots,
                      std::vector<UnreadField>& unread) {
  const DocRow& doc = run.docTable.rows[row];
  std::set<long> fields_seen;
  for (long slot = doc.firstLine + 1; slot <= doc.lastLine && slot < run.printLines.size();
       ++slot) {
    const std::string_view line = run.printLines.Line(slot);
    if (line.size() < 2 || IsHeaderLine(line)) continue;
    const float field = ReadNumber(std::string_view(line).substr(1));
    if (field == 0) continue;
    const long key = static_cast<long>(field);
    const bool earlier = !fields_seen.insert(key).second;
    const std::string value = Trimmed(Mid(line, field > 999 ? 7 : 6));
    if (value.empty() || read_slots.count(slot) != 0) continue;
    UnreadField item;
    item.printLine = PrintLineOf(run, slot);
    item.page = PageOf(run, slot, row);
    item.what = "field " + NumberText(field);
    item.value = value;
    if (earlier) item.note = "an earlier line of this document carries field " + NumberText(field);
    unread.push_back(std::move(item));
  }
}

// The characters of each statement data line that some entry read.
using ReadColumns = std::set<std::tuple<long, long, long>>;  // slot, first, last

bool Overlaps(const ReadColumns& read, long slot, long first, long last) {
  for (auto it = read.lower_bound({slot, 0, 0}); it != read.end() && std::get<0>(*it) == slot;
       ++it) {
    if (std::get<1>(*it) <= last && std::get<2>(*it) >= first) return true;
  }
  return false;
}

void FindUnreadColumns(const ExplainedRun& run, long row, const ReadColumns& read,
                       std::vector<UnreadField>& unread) {
  const DocRow& doc = run.docTable.rows[row];
  for (long slot = doc.firstLine + kFirstDataOffset; slot <= doc.lastLine; ++slot) {
    const std::string_view line = run.printLines.Line(slot);
    long p = kDataAreaStart;
    const long size = static_cast<long>(line.size());
    while (p <= size) {
      if (line[p - 1] == ' ') {
        ++p;
        continue;
      }
      long end = p;
      while (end < size && line[end] != ' ') ++end;  // `end` is the run's last character
      if (!Overlaps(read, slot, p, end)) {
        UnreadField item;
        item.printLine = PrintLineOf(run, slot);
        item.page = PageOf(run, slot, row);
        item.what = "columns " + std::to_string(p - kDataAreaStart + 1) + "-" +
                    std::to_string(end - kDataAreaStart + 1);
        item.value = std::string(line.substr(p - 1, end - p + 1));
        unread.push_back(std::move(item));
      }
      p = end + 1;
    }
  }
}

void FindMissingFields(const ExplainedRun& run, std::vector<MissingField>& missing) {
  std::set<std::tuple<std::string, long, long>> seen;
  for (const TracedRead& read : run.reads) {
    if (read.kind != TracedRead::Kind::kField || read.slot >= 0) continue;
    if (!seen.insert({read.script, read.scriptLine, read.row}).second) continue;
    MissingField item;
    item.script = read.script;
    item.scriptLine = read.scriptLine;
    item.element = read.elementName;
    item.field = read.field;
    const DocRow* doc = run.docTable.Find(read.row);
    if (doc != nullptr) {
      item.document = read.row == 0 ? "the return header" : doc->docName;
      item.firstPrintLine = PrintLineOf(run, doc->firstLine + 1);
      item.lastPrintLine = PrintLineOf(run, doc->lastLine);
    }
    missing.push_back(std::move(item));
  }
}

void FindCuts(const ExplainedRun& run, std::vector<CutRead>& cuts) {
  std::set<std::tuple<std::string, long, long>> seen;
  for (size_t i = 0; i < run.reads.size(); ++i) {
    const TracedRead& read = run.reads[i];
    if (!read.cutAtStart && !read.cutAtEnd) continue;
    if (!seen.insert({read.script, read.scriptLine, read.slot}).second) continue;
    cuts.push_back(
        {static_cast<long>(i), PrintLineOf(run, read.slot), PageOf(run, read.slot, read.row)});
  }
}

}  // namespace

bool StoppedWhileWriting(const ExplainedRun& run) { return run.errorScreen && !run.xmlComplete; }

long PrintLineOf(const ExplainedRun& run, long slot) { return run.printLines.FileLine(slot) + 1; }

std::string PageOf(const ExplainedRun& run, long slot, long row) {
  if (IsStatementRow(run, row)) return run.docTable.rows[row].docName;
  const std::vector<std::string>& file = run.printDataFile;
  long line = run.printLines.FileLine(slot);
  if (line >= static_cast<long>(file.size())) line = static_cast<long>(file.size()) - 1;
  long title = 0;  // the return header's section has no header line
  for (long k = line; k >= 0; --k) {
    if (IsHeaderLine(file[k])) {
      title = k + 1;
      break;
    }
  }
  std::string text;
  if (title < static_cast<long>(file.size())) text = file[title];
  if (!text.empty() && text.back() == '#') text.pop_back();
  text = Trimmed(text);
  if (text.empty()) text = run.docTable.NameOf(row);
  return text;
}

long NamedXmlLine(const std::string& report_line) {
  if (!StartsWith(report_line, "Line ")) return -1;
  size_t at = 5;
  long number = 0;
  while (at < report_line.size() && report_line[at] >= '0' && report_line[at] <= '9') {
    if (number > 100000000) return -1;
    number = number * 10 + (report_line[at] - '0');
    ++at;
  }
  if (at == 5 || at >= report_line.size() || report_line[at] != ':') return -1;
  return number;
}

Findings Examine(const ExplainedRun& run) {
  Findings findings;
  for (const std::string& line : run.report) findings.report.push_back({line, NamedXmlLine(line)});

  std::set<long> read_slots;
  ReadColumns read_columns;
  for (const TracedRead& read : run.reads) {
    if (read.slot < 0) continue;
    if (read.kind == TracedRead::Kind::kField) {
      read_slots.insert(read.slot);
    } else if (read.kind == TracedRead::Kind::kCheckBox) {
      read_columns.insert({read.slot, read.firstChar, read.firstChar});
      read_columns.insert({read.slot, read.lastChar, read.lastChar});
    } else {
      read_columns.insert({read.slot, read.firstChar, read.lastChar});
    }
  }
  const long last_row = LastRowReached(run);
  for (long row = 0; row <= last_row && row < static_cast<long>(run.docTable.rows.size()); ++row) {
    if (IsStatementRow(run, row)) {
      FindUnreadColumns(run, row, read_columns, findings.unread);
    } else {
      FindUnreadFields(run, row, read_slots, findings.unread);
    }
  }
  FindMissingFields(run, findings.missing);
  FindCuts(run, findings.cuts);
  return findings;
}

}  // namespace mefgen::explain
