// The explainer's observer of a run: it keeps every value the run read from
// the print data, with the script line that asked for it, and gives every
// XML line the run writes its source: the script line that wrote it and the
// read whose value it carries.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_SOURCE_TRACE_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_SOURCE_TRACE_H_

#include <string>
#include <vector>

#include "mefgen/common/run_trace.h"

namespace mefgen {

struct RunContext;

namespace explain {

// One value the run read from the print data.
struct TracedRead {
  enum class Kind { kField, kColumns, kCheckBox };
  Kind kind = Kind::kField;
  std::string script;       // the script loaded when it was read
  long scriptLine = 0;      // the line that asked: a value spec, or a statement entry
  std::string elementName;  // the element (or "attribute name") it was read for
  long row = -1;            // the DocTable row whose lines were read
  long slot = -1;           // the print-data slot read; -1 for a field not printed
  float field = 0;          // the field number asked for (kField)
  long firstChar = 0;       // the characters of the slot's line read: a field's
  long lastChar = 0;        // printed value, a statement entry's columns, a checkbox's two boxes
  std::string value;        // the value that came out
  bool probe = false;       // read only to decide whether a group is written
  bool cutAtStart = false;  // the first character read continues a printed value
  bool cutAtEnd = false;    // the last character read is followed by more of one
  std::string printed;      // with a cut: the whole printed value, and its
  long printedFirst = 0;    // characters on the line
  long printedLast = 0;
};

// Where one XML line came from.
struct XmlLineSource {
  long number = 0;         // 1-based line of the XML file
  std::string text;        // the line as written
  std::string script;      // the script that wrote it; empty for the envelope
  long scriptLine = -1;    // the script line that wrote it; -1 when none names it
  std::string scriptText;  // that line's text when it was written
  std::string literal;     // a literal value spec of that line's entry, as written
  long read = -1;          // the read whose value the line carries (an index), or -1
  long row = 0;            // the DocTable row being written
};

class SourceTrace : public RunTrace {
 public:
  explicit SourceTrace(const RunContext& ctx) : ctx_(ctx) {}

  void FieldLookedUp(const FieldLookup& lookup) override;
  void ColumnsRead(const ColumnRead& read) override;
  void DataLineWalked(long slot) override { data_slot_ = slot; }
  void ProbeStarted() override { ++probe_depth_; }
  void ProbeEnded() override { --probe_depth_; }
  void XmlLineWritten(std::string_view line) override;
  void ScriptLineRefused(long line) override { refused_line_ = line; }
  void ErrorScreenShown(const std::string& message) override;

  const std::vector<TracedRead>& reads() const { return reads_; }
  const std::vector<XmlLineSource>& lines() const { return lines_; }
  bool errorScreen() const { return error_screen_; }
  const std::string& errorMessage() const { return error_message_; }
  // The script line the walk could not go on at (-1 when none was named).
  long refusedLine() const { return refused_line_; }
  // The form script whose document was written last (an include's home).
  const std::string& homeScript() const { return home_script_; }

 private:
  void Add(TracedRead read);

  const RunContext& ctx_;
  std::vector<TracedRead> reads_;
  std::vector<XmlLineSource> lines_;
  size_t line_reads_begin_ = 0;  // the reads since the last XML line
  int probe_depth_ = 0;
  long data_slot_ = -1;
  long refused_line_ = -1;
  bool error_screen_ = false;
  std::string error_message_;
  std::string home_script_;
};

// The tag an XML line begins with: its element name, and whether the line
// is an end tag. Empty for the declaration.
struct LineTag {
  std::string name;
  bool end = false;
};
LineTag TagOf(std::string_view line);

}  // namespace explain
}  // namespace mefgen

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_SOURCE_TRACE_H_
