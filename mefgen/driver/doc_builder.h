// The document builder: groups the pages of the print data into rows of
// DocTable while the file is read, numbers the rows and orders statements.
#ifndef MEFGEN_DRIVER_DOC_BUILDER_H_
#define MEFGEN_DRIVER_DOC_BUILDER_H_

#include "mefgen/common/doc_table.h"
#include "mefgen/common/print_lines.h"

namespace mefgen {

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

#endif  // MEFGEN_DRIVER_DOC_BUILDER_H_
