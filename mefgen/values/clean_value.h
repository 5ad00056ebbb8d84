// Clean-up of a printed value: blanks normalised, all-zero place-holders
// dropped, the three characters that XML text cannot carry as they are
// written as character references, and a trailing minus moved to the front.
#ifndef MEFGEN_VALUES_CLEAN_VALUE_H_
#define MEFGEN_VALUES_CLEAN_VALUE_H_

#include <string>

namespace mefgen {

void CleanValue(std::string& value);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_CLEAN_VALUE_H_
