// Loading the print-data file: every line into PrintLines, header lines and
// closing lines handed to the document builder, up to the end of the
// summary page.
#ifndef MEFGEN_DRIVER_PRINT_DATA_H_
#define MEFGEN_DRIVER_PRINT_DATA_H_

namespace mefgen {

class LineReader;
class PrintLines;
struct DocTable;

// Reads the open print-data file once, front to back. Nothing is cut: the
// file is read to the closing line after the "SUM" header, or to its end.
void LoadPrintData(LineReader& file, PrintLines& lines, DocTable& table);

}  // namespace mefgen

#endif  // MEFGEN_DRIVER_PRINT_DATA_H_
