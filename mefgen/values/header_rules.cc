// Return-header rules (see header_rules.h).
#include "mefgen/values/header_rules.h"

#include "mefgen/common/run_context.h"
#include "mefgen/common/text_rules.h"

namespace mefgen {

namespace {

constexpr float kHeadOfHousehold = 4;
constexpr long kPersonNameWidth = 20;

// "MARY ANN SMITH" gives first name MARY and last name ANN SMITH; a value
// without an inner blank gives its first letter as the first name.
std::string QualifyingPersonName(const std::string& value) {
  size_t blank = value.find(' ');
  long p = blank == std::string::npos ? 0 : static_cast<long>(blank) + 1;
  std::string first;
  std::string last;
  if (p <= 1) {
    first = Left(value, 1);
    last = Left(value, kPersonNameWidth);
  } else {
    first = Left(Left(value, p - 1), kPersonNameWidth);
    last = Left(Mid(value, p + 1), kPersonNameWidth);
  }
  return "<PersonFirstNm>" + first + "</PersonFirstNm><PersonLastNm>" + last + "</PersonLastNm>";
}

}  // namespace

void CaptureHeaderField(RunContext& ctx, std::string_view key) {
  if (!MayCaptureHeaderField(key)) return;
  HeaderCaptures& captures = ctx.captures;
  std::string& value = ctx.state.currentValue;
  if (!captures.ssnTaken && key == "PrimarySSN") {
    captures.primarySsn = Left(value + std::string(9, ' '), 9);
    captures.ssnTaken = true;
  } else if (key == "InCareOfNm") {
    if (Left(value, 2) != "% ") value = "% " + value;
  } else if (!captures.nameControlTaken && key == "PrimaryNameControlTxt") {
    captures.nameControl = value;
    captures.nameControlTaken = true;
  } else if (!captures.ipAddressFound && key == "IPv4AddressTxt" && value.size() > 7) {
    captures.ipAddressFound = true;
  }
}

void ApplyFilingStatusRules(RunContext& ctx) {
  std::string& value = ctx.state.currentValue;
  const long at = ctx.state.linePos;
  const std::string element(ctx.script.Line(at));
  float& status = ctx.captures.filingStatus;
  // Until a filing status above 0 is known nothing else is decided.
  if (status <= 0) {
    if (element == "IndividualReturnFilingStatusCd") status = ReadNumber(value);
    return;
  }
  if (!StartsWith(element, "QualifyingHOH")) return;
  if (status == kHeadOfHousehold) return;
  if (status < kHeadOfHousehold) {
    value.clear();
    return;
  }
  if (Mid(element, 14) == "SSN") {
    ctx.script.Rewrite(at, "QualifyingPersonSSN");
    return;
  }
  ctx.script.Rewrite(at, "QualifyingPersonName");
  value = QualifyingPersonName(value);
}

}  // namespace mefgen
