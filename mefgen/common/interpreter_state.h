// The interpreter's shared positions and the current value. Every operation
// that walks a script reads and moves these; they are never reset between
// entries, groups or documents.
#ifndef MEFGEN_COMMON_INTERPRETER_STATE_H_
#define MEFGEN_COMMON_INTERPRETER_STATE_H_

#include <array>
#include <string>

namespace mefgen {

// Highest index of the group-name slots of the group probes.
constexpr int kNameStackCapacity = 200;

struct InterpreterState {
  long linePos = 0;      // the script line being interpreted
  long specPos = 0;      // the look-ahead line: a value spec, or where a group goes on
  long booleanLine = 0;  // the boolean element line being written; 0 when none
  int groupLevel = 0;    // 0 at the top level, 1 to 4 inside groups
  long currentRow = 0;   // the DocTable row being written
  // The one text that every value evaluation replaces; empty means "no value".
  std::string currentValue;
  // The element opened by the current document's start tag, and whether
  // the end tag of a Form 3800 credit group was withheld for a later copy
  // and is still owed.
  std::string documentElement;
  bool creditGroupOpen = false;
  // The name of the group each probe examines, one slot a level.
  std::array<std::string, kNameStackCapacity + 1> groupNames;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_INTERPRETER_STATE_H_
