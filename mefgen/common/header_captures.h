// What the field lookups keep of the return header for the end of the run:
// the primary SSN, the name control and whether an IP address was found;
// and the filing status that decides the qualifying-person elements.
#ifndef MEFGEN_COMMON_HEADER_CAPTURES_H_
#define MEFGEN_COMMON_HEADER_CAPTURES_H_

#include <string>

namespace mefgen {

struct HeaderCaptures {
  std::string primarySsn = std::string(9, ' ');  // always 9 characters
  bool ssnTaken = false;
  std::string nameControl;
  bool nameControlTaken = false;
  bool ipAddressFound = false;
  float filingStatus = 0;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_HEADER_CAPTURES_H_
