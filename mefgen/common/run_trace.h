// Where the output of a run comes from. A run may carry an observer that the
// value lookups, the statement walker, the XML writer and the error screen
// tell, as they work, which print-data line and which script line a value
// came from and which XML line they finished. A normal run carries none and
// pays one pointer test at each of these places.
#ifndef MEFGEN_COMMON_RUN_TRACE_H_
#define MEFGEN_COMMON_RUN_TRACE_H_

#include <string>
#include <string_view>

namespace mefgen {

// A field line looked up by its number among a document's lines.
struct FieldLookup {
  long scriptLine;         // the line of the loaded script that asked for it
  float field;             // the field number asked for
  long firstLine;          // the lines searched: those after firstLine ...
  long lastLine;           // ... up to lastLine
  long slot;               // the print-data slot found; -1 when no line carries it
  long valueStart;         // the 1-based character where the value begins
  std::string_view value;  // the value as it came out
};

// Characters of a statement's data line read for a field or checkbox entry.
struct ColumnRead {
  long entry;                 // the entry's first script line (its element name)
  long firstChar;             // the 1-based characters read; for a checkbox the
  long lastChar;              // characters of its "true" and its "false" box
  bool checkBox;              // a checkbox entry
  std::string_view dataLine;  // the line read
  std::string_view value;     // the value as it came out
};

class RunTrace {
 public:
  virtual ~RunTrace() = default;

  virtual void FieldLookedUp(const FieldLookup& lookup) = 0;
  virtual void ColumnsRead(
      const ColumnRead& read) = 0;  // The statement data line in `slot` is walked next.
  virtual void DataLineWalked(
      long slot) = 0;  // Between these two, reads only decide whether a group or container is
  // written; they write nothing themselves.
  virtual void ProbeStarted() = 0;
  virtual void
  ProbeEnded() = 0;  // An XML line is complete, as it goes to the file (without its line end).
  virtual void XmlLineWritten(
      std::string_view line) = 0;  // The walk cannot go on at this line of the loaded script.
  virtual void ScriptLineRefused(long line) = 0;  // The error screen shows `message`.
  virtual void ErrorScreenShown(const std::string& message) = 0;
};  // Marks the reads of one group or container probe.
class TracedProbe {
 public:
  explicit TracedProbe(RunTrace* trace) : trace_(trace) {
    if (trace_ != nullptr) trace_->ProbeStarted();
  }
  ~TracedProbe() {
    if (trace_ != nullptr) trace_->ProbeEnded();
  }
  TracedProbe(const TracedProbe&) = delete;
  TracedProbe& operator=(const TracedProbe&) = delete;

 private:
  RunTrace* trace_;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_RUN_TRACE_H_
