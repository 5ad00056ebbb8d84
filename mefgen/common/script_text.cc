// ScriptText (see script_text.h).
#include "mefgen/common/script_text.h"

namespace mefgen {

void ScriptText::Add(std::string_view line) {
  const size_t start = text_.size();
  text_.append(line);
  AddLine(start, text_.size());
}

void ScriptText::AddBytes(std::string_view bytes) {
  // A script usually comes in one piece: its room is then exactly its size.
  if (text_.empty()) text_.reserve(bytes.size());
  text_.append(bytes);
}

void ScriptText::Compact() {
  // Room left by reading ahead goes back when it is more than a third; less
  // is not worth a copy.
  if (text_.capacity() - text_.size() > text_.size() / 2) text_.shrink_to_fit();
  if (lines_.capacity() - lines_.size() > lines_.size() / 2) lines_.shrink_to_fit();
}

}  // namespace mefgen
