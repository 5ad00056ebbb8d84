// The final e-file output: a copy of the XML exactly as the run wrote it,
// made under a temporary name in E-FILE and renamed into place, or nothing.
#ifndef MEFGEN_DRIVER_FINAL_OUTPUT_H_
#define MEFGEN_DRIVER_FINAL_OUTPUT_H_

#include <cstddef>
#include <string_view>

#include "mefgen/platform/text_file.h"

namespace mefgen {

struct RunContext;

// Where the copy of the XML ends: after the first line that is exactly
// "</Return>" and its line end (lines end at CR LF, LF or a lone CR), with
// the file's blocks handed over in order.
class ReturnCopyEnd {
 public:
  // How many bytes at the front of the next block belong to the copy: all of
  // them until that line has ended, none after it.
  size_t Take(std::string_view block);
  // What the copy needs after the last block: a line end when the file ends
  // in a line that has none, as every line copied ends with one.
  std::string_view Tail() const;

 private:
  static constexpr std::string_view kLastLine = "</Return>";
  static constexpr size_t kLastLineKey = 2;  // its 'R', rare in XML

  // Adds a piece of the current line; only its start is kept.
  void AddToLine(std::string_view piece);

  LineEndFinder line_ends_;
  char line_[kLastLine.size() + 1] = {};  // the start of the current line
  size_t line_length_ = 0;                // of the current line so far, up to size(line_)
  bool line_open_ = false;                // the current line has bytes
  bool after_cr_ = false;                 // the last block ended with a CR ending a line
  bool found_ = false;                    // the last line has been read
  bool done_ = false;                     // the copy is complete
};

// Writes IrsPath from XmlPath, read back in large blocks; ends the run on the
// error screen, with no final output left, when the XML read back is not the
// XML the run wrote (its size and digest), or when a file fails.
void WriteFinalOutput(RunContext& ctx);

}  // namespace mefgen

#endif  // MEFGEN_DRIVER_FINAL_OUTPUT_H_
