// Fuzz target: any bytes as a print-data file, loaded into the document
// table, numbered and ordered.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "mefgen/common/print_lines.h"
#include "mefgen/driver/doc_builder.h"
#include "mefgen/driver/print_data.h"
#include "mefgen/platform/text_file.h"

// Writes the input to a real file and reads it back through LineReader, so line reading is
// exercised too. Loading, numbering and ordering share one table and one set of lines, made fresh
// for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running side by side off each other's file.
  static const std::string path = "/tmp/mefgen-fuzz-print-data-" + std::to_string(::getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  mefgen::LineReader reader;
  if (!reader.Open(path)) return 0;
  mefgen::PrintLines lines;
  mefgen::DocTable table;
  mefgen::LoadPrintData(reader, lines, table);
  mefgen::NumberDocuments(table, lines);
  mefgen::OrderStatements(table, lines);
  return 0;
}
