// Special-case conversions of statement fields (see special_fields.h).
#include "mefgen/values/special_fields.h"

#include "mefgen/driver/run_context.h"

namespace mefgen {

void UpcaseValue(std::string& value) {
  for (char& c : value) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u > 95) c = static_cast<char>(u - 32);
  }
}

void ConvertSpecialField(RunContext& ctx, long entry, long data_slot) {
  (void)ctx;
  (void)entry;
  (void)data_slot;
}

}  // namespace mefgen
