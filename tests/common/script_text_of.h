// A script's text made from its lines, for the tests of the script cache and
// of loading scripts over the lines in place.
#ifndef MEFGEN_TESTS_COMMON_SCRIPT_TEXT_OF_H_
#define MEFGEN_TESTS_COMMON_SCRIPT_TEXT_OF_H_

#include <string>
#include <vector>

#include "mefgen/common/script_cache.h"

namespace mefgen {

inline ScriptText ScriptTextOf(const std::vector<std::string>& lines) {
  ScriptText text;
  for (const std::string& line : lines) text.Add(line);
  return text;
}

}  // namespace mefgen

#endif  // MEFGEN_TESTS_COMMON_SCRIPT_TEXT_OF_H_
