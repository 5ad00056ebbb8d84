// Print-data lines for the driver's tests, laid out by the host's positions:
// header lines of forms, schedules, statements and other classes, and a
// loader that reads such lines into PrintLines and DocTable as a run does.
#ifndef MEFGEN_TESTS_DRIVER_PRINT_PAGES_H_
#define MEFGEN_TESTS_DRIVER_PRINT_PAGES_H_

#include <string>
#include <vector>

#include "mefgen/common/print_lines.h"
#include "mefgen/driver/doc_builder.h"
#include "mefgen/driver/print_data.h"
#include "mefgen/platform/text_file.h"
#include "tests/support/fixture.h"

namespace mefgen::testing {

inline std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A form, return or schedule page: the record identity at positions 9-19
// ("FRM   8863", "SCH  A1040"), the page digit at 24, the copy number from 36.
inline std::string PageHeader(const std::string& identity, char page = '1',
                              const std::string& copy = "1") {
  return PadTo("00000001" + identity, 23) + page + PadTo("", 11) + copy;
}

// A statement page: id at 9-14 and 16-21, ordering key at 23-28 (its first
// character the numbering digit), then the joining flag and the title.
inline std::string StatementHeader(const std::string& id, const std::string& key,
                                   const std::string& title = "TITLE") {
  return "00000001" + id + " " + id + " " + key + "**" + title;
}

// A page of any other class ("SUM", "ATH", "PMT", or one the builder does
// not know).
inline std::string ClassHeader(const std::string& record_class) { return PageHeader(record_class); }

struct LoadedPrintData {
  PrintLines lines;
  DocTable table;
};

// Loads the lines as a print-data file; numbers and orders the table unless
// told not to.
inline LoadedPrintData LoadLines(const std::vector<std::string>& file_lines,
                                 bool number_and_order = true) {
  RunFolder folder;
  folder.Write("R0001.TXT", CrLf(file_lines));
  LoadedPrintData loaded;
  LineReader file;
  file.Open(folder.path() + "/R0001.TXT");
  LoadPrintData(file, loaded.lines, loaded.table);
  if (number_and_order) {
    NumberDocuments(loaded.table, loaded.lines);
    OrderStatements(loaded.table, loaded.lines);
  }
  return loaded;
}

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_DRIVER_PRINT_PAGES_H_
