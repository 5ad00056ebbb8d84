// The kinds of document a return can hold (see record_kinds.h).
#include "tools/hsscheck/record_kinds.h"

#include "mefgen/common/doc_table.h"
#include "mefgen/common/header_fields.h"
#include "recordpages/fed/fedpages.h"

namespace mefgen::hsscheck {

namespace {

// The leading number that makes a print-data line a header line; the record
// id follows at position 9, a statement's header text at position 16.
constexpr const char* kHeaderLinePrefix = "00000001";

}  // namespace

std::vector<std::string> FederalDocumentNames() {
  std::vector<std::string> names;
  // Record 0 stands for no record at all.
  for (int record = 1; record < CFEDRecordPage::kRecordTypes; ++record) {
    const std::string line =
        std::string(kHeaderLinePrefix) + CFEDRecordPage::RecordIdTable[record].szRecordID;
    const std::string name = DocumentName(line);
    // Statements are named by the statement header table instead.
    if (IsStatementName(name) || IsUnnumberedName(name)) continue;
    names.push_back(name);
  }
  return names;
}

std::vector<StatementKind> FederalStatementKinds() {
  std::vector<StatementKind> kinds;
  for (const STMHeaderEntry& entry : STMHeader) {
    if (entry.pszHeader == nullptr) continue;
    const std::string text = entry.pszHeader;
    // The host prints the statement id at position 9 and the header text
    // from position 16 on.
    const std::string line = std::string(kHeaderLinePrefix) + text.substr(0, 6) + " " + text;
    kinds.push_back({RecordId(line), entry.pszGroup == nullptr ? "" : entry.pszGroup,
                     NumberingDigit(line) != 0});
  }
  return kinds;
}

const StatementKind* FindStatementKind(const std::vector<StatementKind>& kinds,
                                       std::string_view id) {
  for (const StatementKind& kind : kinds) {
    if (kind.id == id) return &kind;
  }
  return nullptr;
}

}  // namespace mefgen::hsscheck
