// The preliminary XML file, written strictly front to back. Every line is
// made well-formed UTF-8 as the declaration promises: windows-1252 bytes are
// transcoded and control bytes blanked; attribute values get their double
// quotes as character references.
#ifndef MEFGEN_MAPPING_XML_OUTPUT_H_
#define MEFGEN_MAPPING_XML_OUTPUT_H_

#include <functional>
#include <string>
#include <string_view>

#include "mefgen/platform/text_file.h"

namespace mefgen {

// The UTF-8 form of one line of 8-bit text: well-formed UTF-8 sequences pass
// unchanged, any other byte of 0x80 or above stands for its windows-1252
// character, and bytes below 32 other than tab become blanks.
std::string XmlLineText(std::string_view bytes);

class XmlOutput {
 public:
  // Called when a write, flush or close fails; it ends the run.
  using FailureHandler = std::function<void()>;

  bool Create(const std::string& fs_path);
  bool is_open() const { return file_.is_open(); }
  void SetFailureHandler(FailureHandler handler) { on_failure_ = std::move(handler); }

  void Write(std::string_view text) { line_.append(text); }
  // An attribute value: a double quote in it becomes "&#34;".
  void WriteAttributeValue(std::string_view value);
  void EndLine();
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }

  // Writes what is left of the current line and closes the file; a failure
  // goes to the failure handler.
  void Close();
  // The same, for the error screen: failures are ignored.
  void CloseQuietly();

 private:
  void Flush(bool line_end);

  LineWriter file_;
  std::string line_;
  FailureHandler on_failure_;
};

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_XML_OUTPUT_H_
