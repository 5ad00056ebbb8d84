// Clean-up of a printed value (see clean_value.h).
#include "mefgen/values/clean_value.h"

namespace mefgen {

namespace {

// Eleven and six zeros are what the host prints for an empty SSN or date.
bool IsZeroPlaceholder(const std::string& value) {
  return value == "00000000000" || value == "000000";
}

bool NeedsReference(char c) { return c == '&' || c == '\'' || c == '<'; }

}  // namespace

void CleanValue(std::string& value) {
  while (!value.empty() && value.back() == ' ') value.pop_back();

  // Every run of blanks inside the value becomes one blank.
  std::string single;
  single.reserve(value.size());
  for (char c : value) {
    if (c == ' ' && !single.empty() && single.back() == ' ') continue;
    single += c;
  }
  value.swap(single);

  for (;;) {
    if (value.empty()) return;
    if (IsZeroPlaceholder(value)) {
      value.clear();
      return;
    }
    if (value[0] != ' ') break;
    value.erase(0, 1);
  }

  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    if (NeedsReference(c)) {
      escaped += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
    } else {
      escaped += c;
    }
  }
  value.swap(escaped);

  if (value.size() > 1 && value[0] >= '0' && value[0] <= '9' && value.back() == '-') {
    value.pop_back();
    value.insert(value.begin(), '-');
  }
}

}  // namespace mefgen
