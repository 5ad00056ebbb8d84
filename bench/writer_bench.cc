// How long the writer works on a large return once its files are read: 95
// form documents of 31 print-data lines each (about 3,000 lines in all),
// each walked through a 600-line mapping script. The XML goes to a scratch
// file (the run writes only regular files), emptied between repetitions.
//
// BM_WriteDocuments is the return as printed: each script names some 300
// fields and a document prints 29 of them. BM_WriteDenseDocuments is a
// harder case in which half of every script's fields have a value.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mefgen/common/doc_table.h"
#include "mefgen/common/run_context.h"
#include "mefgen/mapping/interpreter.h"
#include "mefgen/platform/console.h"

namespace mefgen {
namespace {

constexpr long kDocuments = 95;
constexpr long kLinesPerDocument = 31;
constexpr long kScriptLines = 600;

std::string FieldLine(long field, const std::string& value) {
  std::string number = std::to_string(field);
  number.resize(4, ' ');
  return "F" + number + value;
}

// A document's page: its header line, 29 field lines numbered `spacing`,
// 2 x `spacing`, ..., and a closing line.
void FillPrintData(RunContext& ctx, long spacing) {
  long slot = 0;
  ctx.docTable.rows.resize(kDocuments + 1);
  for (long d = 1; d <= kDocuments; ++d) {
    DocRow& row = ctx.docTable.rows[d];
    row.docName = "FRM" + std::to_string(1000 + d);
    row.firstLine = slot;
    row.copyNo = 1;
    row.docNumber = static_cast<float>(d);
    ctx.printLines.Store(slot++, "00000001FRM   " + std::to_string(1000 + d));
    for (long f = 1; f < kLinesPerDocument - 1; ++f) {
      ctx.printLines.Store(slot++, FieldLine(f * spacing, "  " + std::to_string(f * 1234) + "  "));
    }
    row.lastLine = slot;
    ctx.printLines.Store(slot++, "");
  }
  ctx.docTable.docCount = kDocuments;
  ctx.docTable.docNumberTotal = kDocuments;
}

// A form script of 600 lines: simple elements and groups of four elements,
// naming the fields 1 to `fields` in turn.
std::vector<std::string> FormScript(long fields) {
  std::vector<std::string> lines = {"&cIRSBenchForm"};
  long field = 1;
  while (static_cast<long>(lines.size()) < kScriptLines - 8) {
    if (lines.size() % 40 == 1) {
      lines.push_back("&cBenchGroupGrp");
      for (int k = 0; k < 4; ++k) {
        lines.push_back("GroupMemberAmount" + std::to_string(k));
        lines.push_back(std::to_string(field++ % fields + 1));
      }
      lines.push_back("&eBenchGroupGrp");
    } else {
      lines.push_back("BenchmarkElementAmt" + std::to_string(field));
      lines.push_back(std::to_string(field++ % fields + 1));
    }
  }
  lines.push_back("&eIRSBenchForm");
  return lines;
}

// A scratch folder for the XML, in memory where the machine has /dev/shm (so
// that the disk is not measured), removed with it at the end.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path()) /
              "mefgen-bench-XXXXXX") {
    std::string pattern = path_.string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void WriteDocuments(benchmark::State& state, long spacing, long fields) {
  Console console(nullptr, false);
  RunContext ctx(console, [] { return 0; });
  FillPrintData(ctx, spacing);
  const std::vector<std::string> script = FormScript(fields);
  ScratchFolder scratch;
  const std::string xml = scratch.File("R0001.XML");
  ctx.xml.Create(xml);
  for (auto _ : state) {
    state.PauseTiming();
    ctx.xml.CloseQuietly();
    ctx.xml.Create(xml);
    state.ResumeTiming();
    for (long d = 1; d <= kDocuments; ++d) {
      ctx.state.currentRow = d;
      ctx.script.scriptName = ctx.docTable.rows[d].docName;
      ctx.script.scriptMode = kFormMode;
      for (size_t i = 0; i < script.size(); ++i) ctx.script.Set(static_cast<long>(i), script[i]);
      ctx.script.lastScriptLine = static_cast<long>(script.size()) - 1;
      RunScript(ctx);
    }
  }
  ctx.xml.CloseQuietly();
  state.SetItemsProcessed(state.iterations() * kDocuments);
}

void BM_WriteDocuments(benchmark::State& state) { WriteDocuments(state, 10, 300); }
BENCHMARK(BM_WriteDocuments)->Unit(benchmark::kMicrosecond);

void BM_WriteDenseDocuments(benchmark::State& state) { WriteDocuments(state, 1, 60); }
BENCHMARK(BM_WriteDenseDocuments)->Unit(benchmark::kMicrosecond);

// What the loop costs without the writer: the scripts copied into place.
void BM_CopyScriptsOnly(benchmark::State& state) {
  Console console(nullptr, false);
  RunContext ctx(console, [] { return 0; });
  const std::vector<std::string> script = FormScript(300);
  for (auto _ : state) {
    for (long d = 1; d <= kDocuments; ++d) {
      for (size_t i = 0; i < script.size(); ++i) ctx.script.Set(static_cast<long>(i), script[i]);
      benchmark::DoNotOptimize(&ctx.script);
    }
  }
}
BENCHMARK(BM_CopyScriptsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mefgen
