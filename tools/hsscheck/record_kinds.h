// The kinds of document a return can hold, as the federal record-page
// library names them: the document names its record-id table gives, and the
// statement kinds of its statement header table. Each is read the way the
// generator reads a print-data header line of that kind.
#ifndef TOOLS_HSSCHECK_RECORD_KINDS_H_
#define TOOLS_HSSCHECK_RECORD_KINDS_H_

#include <string>
#include <string_view>
#include <vector>

namespace mefgen::hsscheck {

struct StatementKind {
  std::string id;          // the record id that names its script ("STM038")
  std::string schemaName;  // the table's schema name of the statement
  bool ownDocument;        // numbering digit not 0: a document of its own
};

// The names of the documents that the generator writes with a script of the
// same name: forms, schedules and the return (attachments, the summary and
// statements excluded).
std::vector<std::string> FederalDocumentNames();

// Every statement kind of the statement header table, by statement number.
std::vector<StatementKind> FederalStatementKinds();

// The kind with record id `id`, or null.
const StatementKind* FindStatementKind(const std::vector<StatementKind>& kinds,
                                       std::string_view id);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_RECORD_KINDS_H_
