// DocTable: the documents of the return, built from the pages of the print
// data, numbered, and with each run of statements put in order.
#ifndef MEFGEN_DRIVER_DOC_TABLE_H_
#define MEFGEN_DRIVER_DOC_TABLE_H_

#include <string>
#include <vector>

namespace mefgen {

class PrintLines;

// A row's `copyNo` and `docNumber` are kept as the run keeps every number,
// in single precision; its line slots are whole numbers.
struct DocRow {
  std::string docName;
  long firstLine = 0;
  long lastLine = 0;
  float copyNo = 0;
  float docNumber = 0;
};

// Row of the ATH or PMT document when the return has none.
constexpr long kNoRow = 999;

struct DocTable {
  // Row 0 is the return header; the table grows as documents are opened.
  // Rows past `currentRow` may hold a row that was merged away.
  std::vector<DocRow> rows = std::vector<DocRow>(1);
  long currentRow = 0;  // the builder's current row
  long docCount = 0;
  float docNumberTotal = 0;
  long athRow = kNoRow;
  long pmtRow = kNoRow;
  long sumLine = 0;

  // The row r, or null for a row never opened.
  const DocRow* Find(long r) const {
    if (r < 0 || r >= static_cast<long>(rows.size())) return nullptr;
    return &rows[r];
  }
  // A row's name; empty for a row never opened.
  const std::string& NameOf(long r) const {
    static const std::string kNone;
    const DocRow* row = Find(r);
    return row == nullptr ? kNone : row->docName;
  }
};

// Answer of the builder for a header line.
enum class HeaderVerdict { kKeep, kDrop };

// Builder, called by the loader for each header line and closing line.
HeaderVerdict OnHeaderLine(DocTable& table, PrintLines& lines, long i);
void OnClosingLine(DocTable& table, long i);

// Gives rows 1 to docCount their docNumber and sets docNumberTotal.
void NumberDocuments(DocTable& table, const PrintLines& lines);

// Puts each run of consecutive statement rows in ascending order of their
// ordering keys; rows with equal keys keep their file order.
void OrderStatements(DocTable& table, const PrintLines& lines);

}  // namespace mefgen

#endif  // MEFGEN_DRIVER_DOC_TABLE_H_
