// Return-header rules: the captures that the end of the run needs (primary
// SSN, name control, IP address), the in-care-of prefix, and the filing
// status that decides the qualifying-person elements of Form 1040.
#ifndef MEFGEN_VALUES_HEADER_RULES_H_
#define MEFGEN_VALUES_HEADER_RULES_H_

#include <string>
#include <string_view>

#include "mefgen/common/run_context.h"

namespace mefgen {

// Whether CaptureHeaderField looks at a value found under `key` at all:
// only four element names are of interest, and most keys are none of them.
inline bool MayCaptureHeaderField(std::string_view key) {
  return !key.empty() && (key[0] == 'P' || key[0] == 'I');
}

// Looks at the raw current value found for the element named `key` (the
// script line before the value spec); called only for a non-empty value.
void CaptureHeaderField(RunContext& ctx, std::string_view key);

// The rules for the simple element at LinePos of Form 1040 with a value.
void ApplyFilingStatusRules(RunContext& ctx);

// Adjusts the current value of the top-level element at LinePos of the
// RET1040 document, and may rename the element line in ScriptLines. Inline:
// it is asked of every top-level element, and nearly all are turned away.
inline void ApplyReturnHeaderRules(RunContext& ctx, long span) {
  if (span != 1 || ctx.state.currentValue.empty()) return;
  if (ctx.docTable.NameOf(ctx.state.currentRow) != "RET1040") return;
  ApplyFilingStatusRules(ctx);
}

}  // namespace mefgen

#endif  // MEFGEN_VALUES_HEADER_RULES_H_
