// How long the writer works on a large return once its files are read: 95
// form documents of about 31 print-data lines each (3,000 lines in all),
// each walked through a 600-line mapping script. The XML goes to /dev/null.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mefgen/driver/doc_table.h"
#include "mefgen/driver/run_context.h"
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

// A document's page: its header line, then field lines 1 to 29, a closing line.
void FillPrintData(RunContext& ctx) {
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
      ctx.printLines.Store(slot++, FieldLine(f, "  " + std::to_string(f * 1234) + "  "));
    }
    row.lastLine = slot;
    ctx.printLines.Store(slot++, "");
  }
  ctx.docTable.docCount = kDocuments;
  ctx.docTable.docNumberTotal = kDocuments;
}

// A form script of 600 lines: simple elements, half of whose fields exist,
// and groups of four elements each.
std::vector<std::string> FormScript() {
  std::vector<std::string> lines = {"&cIRSBenchForm"};
  long field = 1;
  while (static_cast<long>(lines.size()) < kScriptLines - 8) {
    if (lines.size() % 40 == 1) {
      lines.push_back("&cBenchGroupGrp");
      for (int k = 0; k < 4; ++k) {
        lines.push_back("GroupMemberAmount" + std::to_string(k));
        lines.push_back(std::to_string(field++ % 60 + 1));
      }
      lines.push_back("&eBenchGroupGrp");
    } else {
      lines.push_back("BenchmarkElementAmt" + std::to_string(field));
      lines.push_back(std::to_string(field++ % 60 + 1));
    }
  }
  lines.push_back("&eIRSBenchForm");
  return lines;
}

void BM_WriteDocuments(benchmark::State& state) {
  Console console(nullptr, false);
  RunContext ctx(console, [] { return 0; });
  FillPrintData(ctx);
  const std::vector<std::string> script = FormScript();
  ctx.xml.Create("/dev/null");
  for (auto _ : state) {
    for (long d = 1; d <= kDocuments; ++d) {
      ctx.state.currentRow = d;
      ctx.script.scriptName = ctx.docTable.rows[d].docName;
      ctx.script.scriptMode = kFormMode;
      std::copy(script.begin(), script.end(), ctx.script.lines.begin());
      ctx.script.lastScriptLine = static_cast<long>(script.size()) - 1;
      RunScript(ctx);
    }
  }
  ctx.xml.CloseQuietly();
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_WriteDocuments)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mefgen
