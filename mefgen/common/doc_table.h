// DocTable: the documents of the return, one row each, as the builder made
// them from the pages of the print data.
#ifndef MEFGEN_COMMON_DOC_TABLE_H_
#define MEFGEN_COMMON_DOC_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mefgen {

class PrintLines;

// Row 0, the return header document, and the name of its script.
constexpr std::string_view kReturnHeaderName = "RETHDR";

// A statement's rows are named by its statement id, "STM" and three digits.
inline bool IsStatementName(std::string_view name) { return name.starts_with("STM"); }

// Forms whose consecutive copies are written as one document element.
inline bool IsMergedFormName(std::string_view name) {
  return name == "FRM8863" || name == "FRM3800";
}

// Attachments and the summary are not documents of their own: they are
// never numbered nor written, but their lines stay readable.
inline bool IsUnnumberedName(std::string_view name) {
  return name.starts_with("ATH") || name.starts_with("SUM");
}

// The group of Form 3800 that stays open across the form's copies.
constexpr std::string_view kCreditGroupName = "GenBusCrOrEligSmllBusCrGrp";

// A row's `copyNo` and `docNumber` are kept as the run keeps every number,
// in single precision; its line slots are whole numbers.
struct DocRow {
  std::string docName;
  long firstLine = 0;
  long lastLine = 0;
  float copyNo = 0;
  float docNumber = 0;

  bool IsStatement() const { return IsStatementName(docName); }
  bool IsMergedForm() const { return IsMergedFormName(docName); }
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
    // Told in bytes: the row count needs a division by the size of a row,
    // where row r lies only a multiplication. A negative r reads as a count
    // past any table's rows.
    constexpr unsigned long kMostRows = PTRDIFF_MAX / sizeof(DocRow);
    const unsigned long at = static_cast<unsigned long>(r);
    if (at > kMostRows) return nullptr;
    const size_t bytes = reinterpret_cast<const char*>(std::to_address(rows.end())) -
                         reinterpret_cast<const char*>(rows.data());
    if (at * sizeof(DocRow) >= bytes) return nullptr;
    return rows.data() + at;
  }
  // Whether row r (0 to docCount) is written as a document of its own: the
  // return header and every numbered row. Attachments, the summary and
  // unnumbered statements are not.
  bool IsWrittenDocument(long r) const { return r == 0 || rows[r].docNumber != 0; }
  // A row's name; empty for a row never opened.
  const std::string& NameOf(long r) const {
    const DocRow* row = Find(r);
    return row == nullptr ? kNoName : row->docName;
  }

  // Indexes rows 1 to docCount by name and by the record id of their header
  // line, so that the lookups below do not walk the table. Called once the
  // table is numbered and ordered: from then on only row 0's name changes,
  // and no header line is rewritten. A table that was never indexed (or was
  // changed since) is walked row by row, with the same answers.
  void IndexRows(const PrintLines& lines);

  // Calls visit(r) for each row r from 1 to docCount named `name`, in row
  // order, until it returns true.
  template <typename Visit>
  void ForEachRowNamed(std::string_view name, Visit visit) const;
  // The first row from 1 to docCount named `name`; -1 when there is none.
  long FirstRowNamed(std::string_view name) const;
  // Appends the docNumber of each row from 1 to docCount named `name`, in
  // row order, as NumberText writes it and followed by a blank; of the
  // first such row only when `first_only`. An indexed table keeps these
  // texts, made once; a row whose number changed since is written afresh.
  void AppendRowNumbers(std::string_view name, bool first_only, std::string& out) const;
  // The first row from 1 to docCount whose header line carries the record
  // id (positions 16-21); -1 when there is none.
  long FirstRowWithRecordId(const std::string& record_id, const PrintLines& lines) const;

 private:
  // The name of a row never opened (a member, not a local static, so that
  // NameOf does not check it was made each time it is asked).
  inline static const std::string kNoName;

  // The rows the lookups may look at: 1 to docCount, as far as they exist.
  long LastLookedUpRow() const;
  bool Indexed() const;

  // Names are looked up as views, without a string made for each lookup.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  template <typename Value>
  using ByName = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

  // The rows of one name: the first of them, and all of them in row order
  // in Index::namedRows from `begin` on. A slot of no name has no rows.
  struct NameSlot {
    size_t hash = 0;
    long firstRow = 0;
    uint32_t begin = 0;
    uint32_t count = 0;
  };
  // Names are looked up in a table of slots, open addressed: one slot and
  // the first row's name are read for most lookups, wherever in a large
  // return the rows lie.
  // The docNumber of an entry of Index::namedRows as it was when the index
  // was built, and where its text ends in Index::numberTexts (it begins
  // where the entry before it ends).
  struct NumberText {
    float number = 0;
    uint32_t end = 0;
  };
  struct Index {
    long docCount = -1;  // the table the index was built for
    size_t rowCount = 0;
    std::vector<NameSlot> nameSlots;  // a power of two of them, at most half in use
    std::vector<long> namedRows;
    // Each entry's number text followed by a blank, in the order of namedRows.
    std::vector<NumberText> numberEnds;
    std::string numberTexts;
    ByName<long> firstRowByRecordId;
  };
  // Where the slot of `name` is, or the empty slot where it would go.
  size_t NameSlotAt(std::string_view name, size_t hash) const;
  Index index_;
};

template <typename Visit>
void DocTable::ForEachRowNamed(std::string_view name, Visit visit) const {
  if (Indexed()) {
    const NameSlot& slot = index_.nameSlots[NameSlotAt(name, NameHash()(name))];
    for (uint32_t k = 0; k < slot.count; ++k) {
      if (visit(index_.namedRows[slot.begin + k])) return;
    }
    return;
  }
  const long last = LastLookedUpRow();
  for (long r = 1; r <= last; ++r) {
    if (rows[r].docName == name && visit(r)) return;
  }
}

}  // namespace mefgen

#endif  // MEFGEN_COMMON_DOC_TABLE_H_
