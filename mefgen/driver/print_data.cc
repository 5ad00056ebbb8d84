// Loading the print-data file (see print_data.h).
#include "mefgen/driver/print_data.h"

#include "mefgen/common/header_fields.h"
#include "mefgen/common/print_lines.h"
#include "mefgen/driver/doc_builder.h"
#include "mefgen/platform/text_file.h"

namespace mefgen {

void LoadPrintData(LineReader& file, PrintLines& lines, DocTable& table) {
  long i = 0;
  table.sumLine = 0;
  std::string spill;  // a line read across two blocks of the file
  std::string_view line;
  while (file.NextLineView(spill, line)) {
    bool header = IsHeaderLine(line);
    bool closing = !header && !line.empty() && line.back() == '#';
    if (closing) line.remove_suffix(1);
    lines.Store(i, line);

    if (header) {
      // A dropped header line is overwritten by the next line read.
      if (OnHeaderLine(table, lines, i) == HeaderVerdict::kDrop) {
        lines.NoteDroppedLine(i);
        continue;
      }
    } else if (closing) {
      OnClosingLine(table, i);
      if (table.sumLine != 0) {
        ++i;
        break;  // the summary page is complete; nothing more is read
      }
    }
    ++i;
  }
  lines.Truncate(i);
}

}  // namespace mefgen
