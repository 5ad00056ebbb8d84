// A script's text made from its lines, for the tests of the script cache and
// of loading scripts over the lines in place.
#ifndef MEFGEN_TESTS_COMMON_SCRIPT_TEXT_OF_H_
#define MEFGEN_TESTS_COMMON_SCRIPT_TEXT_OF_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mefgen/common/script_text.h"

namespace mefgen {

inline SharedScriptText ScriptTextOf(const std::vector<std::string>& lines) {
  ScriptText text;
  for (const std::string& line : lines) text.Add(line);
  text.Compact();  // as a script read from its file is kept
  return std::make_shared<const ScriptText>(std::move(text));
}

}  // namespace mefgen

#endif  // MEFGEN_TESTS_COMMON_SCRIPT_TEXT_OF_H_
