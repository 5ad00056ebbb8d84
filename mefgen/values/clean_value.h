// Clean-up of a printed value: blanks normalised, all-zero place-holders
// dropped, the three characters that XML text cannot carry as they are
// written as character references, and a trailing minus moved to the front.
#ifndef MEFGEN_VALUES_CLEAN_VALUE_H_
#define MEFGEN_VALUES_CLEAN_VALUE_H_

#include <string>
#include <string_view>

namespace mefgen {

// Cleans `value` where it is.
void CleanValue(std::string& value);

// Puts the cleaned form of `printed` in `value`; `printed` is either a view
// of all of `value` or of none of it.
void AssignCleanValue(std::string& value, std::string_view printed);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_CLEAN_VALUE_H_
