// Groups the pages of the print data into documents, numbers them, and puts
// each run of statements in the order of their ordering keys.
#include "mefgen/driver/doc_builder.h"

#include <algorithm>

#include "mefgen/common/header_fields.h"
#include "mefgen/common/print_lines.h"
#include "mefgen/common/text_rules.h"

namespace mefgen {

namespace {

// A two-letter code from "A" upward at position 62 of a continuation header
// of a Schedule E statement is moved one place right, behind a blank.
void FixUpStatementHeader(const DocRow& row, PrintLines& lines, long i) {
  const std::string_view line = lines.Line(i);
  if (row.lastLine < 3) return;
  if (RecordId(lines.Line(row.firstLine)) != "STM038") return;
  if (CharCode(line, 64) > 64) return;
  if (CharCode(line, 63) <= 64 || CharCode(line, 62) <= 64) return;
  std::string moved = Mid(line, 62, 8);
  lines.Overwrite(i, 63, moved);
  lines.Overwrite(i, 62, " ");
}

DocRow& OpenRow(DocTable& table, long r) {
  if (r >= static_cast<long>(table.rows.size())) table.rows.resize(r + 1);
  return table.rows[r];
}

// Copy rules of a form, return or schedule row r opened for line i.
HeaderVerdict ApplyCopyRules(DocTable& table, const PrintLines& lines, long r, long i) {
  DocRow& row = table.rows[r];
  const DocRow& before = table.rows[r - 1];
  const std::string_view line = lines.Line(i);
  row.copyNo = CopyNumber(line);
  if (row.docName != before.docName) {
    ++table.docCount;
    return HeaderVerdict::kKeep;
  }
  if (row.IsMergedForm() && PageDigit(lines.Line(before.firstLine)) == PageDigit(line)) {
    // Each repeated page is a copy of its own, one higher than the row before.
    row.copyNo = before.copyNo + 1;
    ++table.docCount;
    return HeaderVerdict::kKeep;
  }
  if (row.copyNo == before.copyNo) {
    // A continuation page: its lines extend the row before.
    table.currentRow = r - 1;
    return HeaderVerdict::kDrop;
  }
  ++table.docCount;
  return HeaderVerdict::kKeep;
}

}  // namespace

HeaderVerdict OnHeaderLine(DocTable& table, PrintLines& lines, long i) {
  long r = table.currentRow;
  {
    DocRow& row = table.rows[r];
    if (IsStatementName(row.docName) && StatementId(lines.Line(i)) == row.docName) {
      row.lastLine += 1;
      FixUpStatementHeader(row, lines, i);
      return HeaderVerdict::kKeep;
    }
  }

  r += 1;
  table.currentRow = r;
  DocRow& row = OpenRow(table, r);
  const std::string line(lines.Line(i));
  row.firstLine = i;
  row.copyNo = 1;
  row.docName = DocumentName(line);

  const std::string cls = RecordClass(line);
  if (cls == "FRM" || cls == "RET" || cls == "SCH") return ApplyCopyRules(table, lines, r, i);
  if (cls == "SUM") {
    table.sumLine = i;
  } else if (cls == "ATH") {
    table.athRow = r;
  } else if (cls == "PMT") {
    table.pmtRow = r;
  } else if (cls == "STM") {
    row.lastLine = i;
  }
  // Every other class is counted and numbered like a form, so that its
  // missing mapping script is reported by name.
  ++table.docCount;
  return HeaderVerdict::kKeep;
}

void OnClosingLine(DocTable& table, long i) { table.rows[table.currentRow].lastLine = i; }

void NumberDocuments(DocTable& table, const PrintLines& lines) {
  float n = 0;
  for (long k = 1; k <= table.docCount; ++k) {
    DocRow& row = table.rows[k];
    const std::string_view first = lines.Line(row.firstLine);
    if (IsUnnumberedName(row.docName)) {
      row.docNumber = 0;
    } else if (row.IsStatement()) {
      float d = NumberingDigit(first);
      n = n + d;
      row.docNumber = d * n;
    } else if ((row.docName == "FRM8863" && PageDigit(first) == "2") ||
               (row.docName == "FRM3800" && PageDigit(first) == "3")) {
      // A later page of a merged form shares the number of the row before.
      row.docNumber = n;
    } else {
      n = n + 1;
      row.docNumber = n;
    }
  }
  table.docNumberTotal = n;
}

void OrderStatements(DocTable& table, const PrintLines& lines) {
  // An exchange of neighbouring statements whenever the later one has the
  // smaller key sorts each run of statements stably and moves nothing else;
  // a stable sort of each run gives the same order in n log n.
  auto key_of = [&](const DocRow& row) { return OrderingKey(lines.Line(row.firstLine)); };
  long k = 1;
  while (k <= table.docCount) {
    if (!IsStatementName(table.rows[k].docName)) {
      ++k;
      continue;
    }
    long end = k;
    while (end + 1 <= table.docCount && IsStatementName(table.rows[end + 1].docName)) ++end;
    std::vector<std::pair<float, DocRow>> run;
    for (long r = k; r <= end; ++r)
      run.emplace_back(key_of(table.rows[r]), std::move(table.rows[r]));
    std::stable_sort(run.begin(), run.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (long r = k; r <= end; ++r) table.rows[r] = std::move(run[r - k].second);
    k = end + 1;
  }
}

}  // namespace mefgen
