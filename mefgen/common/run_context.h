// The run context: every store of one run (print data, document table,
// loaded script, interpreter positions, header captures) and the console it
// talks through. Every operation of the run takes it explicitly.
#ifndef MEFGEN_COMMON_RUN_CONTEXT_H_
#define MEFGEN_COMMON_RUN_CONTEXT_H_

#include <functional>
#include <string>

#include "mefgen/common/doc_table.h"
#include "mefgen/common/field_index.h"
#include "mefgen/common/header_captures.h"
#include "mefgen/common/interpreter_state.h"
#include "mefgen/common/print_lines.h"
#include "mefgen/common/run_trace.h"
#include "mefgen/common/script_cache.h"
#include "mefgen/common/script_lines.h"
#include "mefgen/common/script_read_ahead.h"
#include "mefgen/common/xml_output.h"
#include "mefgen/platform/console.h"

namespace mefgen {

// Written as the returnVersion attribute of the Return element.
constexpr const char* kReturnVersion = "2019v5.0";

// The schema validator's time limit unless MEFGEN_VALIDATOR_TIMEOUT says
// otherwise.
constexpr int kDefaultValidatorTimeLimitSeconds = 300;

struct RunContext {
  RunContext(Console& console_in, std::function<int()> wait_for_key)
      : console(console_in), waitForKey(std::move(wait_for_key)) {}

  Console& console;
  std::function<int()> waitForKey;

  // File names of the run, with backslashes as the run forms them.
  std::string printDataPath;
  std::string xmlPath;
  std::string resultPath;
  std::string irsPath;

  std::string lineMarker;    // the phase the run is in
  bool xmlComplete = false;  // which file the error screen deletes

  // How long the schema validator may run before it is stopped.
  int validatorTimeLimitSeconds = kDefaultValidatorTimeLimitSeconds;

  PrintLines printLines;
  DocTable docTable;
  ScriptLines script;
  ScriptCache scriptCache;
  ScriptReadAhead scriptReadAhead;
  InterpreterState state;
  HeaderCaptures captures;
  float seeW2Flag = 0;
  FieldIndex fieldIndex;
  XmlOutput xml;

  // Told where values and XML lines come from; null in a normal run.
  RunTrace* trace = nullptr;
  void SetTrace(RunTrace* observer) {
    trace = observer;
    xml.SetTrace(observer);
  }
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_RUN_CONTEXT_H_
