// The driver's loader for tests: print-data lines read into PrintLines and
// DocTable as a run reads them.
#ifndef MEFGEN_TESTS_DRIVER_PRINT_PAGES_H_
#define MEFGEN_TESTS_DRIVER_PRINT_PAGES_H_

#include <string>
#include <vector>

#include "mefgen/common/print_lines.h"
#include "mefgen/driver/doc_builder.h"
#include "mefgen/driver/print_data.h"
#include "mefgen/platform/text_file.h"
#include "tests/support/fixture.h"
#include "tests/support/print_data_lines.h"

namespace mefgen::testing {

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
