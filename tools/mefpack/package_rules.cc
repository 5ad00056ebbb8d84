// Checks the return header, the EFIN, the manifest and the entry names against
// the package rules.
#include "tools/mefpack/package_rules.h"

#include <cstring>

#include "tools/mefpack/processing_date.h"
#include "tools/mefpack/submission_id.h"

namespace {

// Searched with strchr, which would also match the terminating NUL; EntryNameProblem has already
// refused a NUL byte by then.
constexpr char kForbiddenInNames[] = ";|[]<>^`&\"':?*";
// Counted in bytes, not characters.
constexpr size_t kLongestShownValue = 40;

// Accepts 1000 to 9999; "0999" and "20200" are refused. The length test inside IsDigits comes
// first, which makes text[0] valid.
bool IsYear(std::string_view text) { return IsDigits(text, 4) && text[0] != '0'; }

// "tax period 2020-02-01 to 2021-01-31 is not the calendar year 2020" or empty.
std::string CalendarYearProblem(const std::string& what, const std::string& begin,
                                const std::string& end, const std::string& year) {
  // Compares text, not dates: for year "2020" only "2020-01-01" and "2020-12-31" pass, and another
  // spelling of the same day fails. Callers check `year` with IsYear first, which is why it goes
  // into the message without Shown.
  if (begin == year + "-01-01" && end == year + "-12-31") return "";
  return what + " " + Shown(begin) + " to " + Shown(end) + " is not the calendar year " + year +
         " (" + year + "-01-01 to " + year + "-12-31)";
}

// "manifest TIN 400011234 differs from PrimarySSN 400011235" or empty.
std::string Agreement(const char* manifest_element, const std::string& manifest_value,
                      const std::string& header_element,
                      const std::optional<std::string>& header_value) {
  // A missing header value never equals a text, so it falls through to the message below instead
  // of passing.
  if (header_value == manifest_value) return "";
  std::string problem = std::string("manifest ") + manifest_element + " " + Shown(manifest_value) +
                        " differs from " + header_element;
  if (!header_value.has_value()) return problem + ", which the return header lacks";
  return problem + " " + Shown(*header_value);
}

}  // namespace

// A value of 45 bytes comes out as its first 40 and "...". Bytes from 0x80 up pass unchanged, so
// UTF-8 text stays readable, though the cut may fall inside a character.
std::string Shown(std::string_view value) {
  std::string shown;
  for (char c : value.substr(0, kLongestShownValue)) {
    // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and count
    // as a control character.
    auto byte = static_cast<unsigned char>(c);
    shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  if (value.size() > kLongestShownValue) shown += "...";
  return shown;
}

// The quotes make an empty or blank value visible in the message. Quotes inside the value are not
// escaped.
std::string Quoted(std::string_view value) { return "'" + Shown(value) + "'"; }

// The order matters: presence is settled first because every later test dereferences the
// optionals, and the year is checked before the period that is compared with it. originator_efin
// is left to ChooseEfin, since it may be missing.
std::string ReturnHeaderProblem(const ReturnHeaderFacts& header) {
  // Holds pointers so that no value is copied. When several are missing, the first in this order
  // is reported.
  const std::pair<const char*, const std::optional<std::string>*> required[] = {
      {"ReturnTypeCd", &header.return_type},      {"TaxYr", &header.tax_year},
      {"TaxPeriodBeginDt", &header.period_begin}, {"TaxPeriodEndDt", &header.period_end},
      {"Filer/PrimarySSN", &header.primary_ssn},
  };
  for (const auto& [name, value] : required)
    if (!value->has_value()) return std::string("the return header has no ") + name;
  if (!IsYear(*header.tax_year))
    return "return header TaxYr " + Quoted(*header.tax_year) + " is not a year of four digits";
  std::string period = CalendarYearProblem("return header tax period", *header.period_begin,
                                           *header.period_end, *header.tax_year);
  if (!period.empty()) return period;
  if (!IsDigits(*header.primary_ssn, 9))
    return "return header PrimarySSN " + Quoted(*header.primary_ssn) + " is not nine digits";
  return "";
}

// Both sources are checked for form before they are compared, so a malformed --efin is refused
// even when the header has a good EFIN of its own.
std::optional<std::string> ChooseEfin(const ReturnHeaderFacts& header,
                                      const std::optional<std::string>& given,
                                      std::string* problem) {
  if (given.has_value() && !IsDigits(*given, 6)) {
    *problem = "--efin " + Quoted(*given) + " is not six digits";
    return std::nullopt;
  }
  const std::optional<std::string>& own = header.originator_efin;
  if (own.has_value() && !IsDigits(*own, 6)) {
    *problem = "return header EFIN " + Quoted(*own) + " is not six digits";
    return std::nullopt;
  }
  // Both values are known to be six digits here, so they are shown without Quoted.
  if (own.has_value() && given.has_value() && *own != *given) {
    *problem = "--efin " + *given + " differs from the return header's EFIN " + *own;
    return std::nullopt;
  }
  if (own.has_value()) return own;
  if (given.has_value()) return given;
  *problem = "no EFIN: the return header has no OriginatorGrp/EFIN; give one with --efin";
  return std::nullopt;
}

// Checks the manifest's own values first and then compares them with the header. RunPack reaches
// it twice: with a placeholder ID before the folder is opened, and with the real ID before it is
// recorded.
std::string ManifestProblem(const Manifest& m, const ReturnHeaderFacts& header) {
  if (!IsSubmissionId(m.submission_id))
    return "manifest SubmissionId " + Quoted(m.submission_id) + " does not match " +
           kSubmissionIdPattern;
  if (!IsDigits(m.efin, 6)) return "manifest EFIN " + Quoted(m.efin) + " is not six digits";
  // m.efin is exactly six characters after the check above, so this compares it with the whole
  // EFIN part of the ID.
  if (m.submission_id.compare(0, 6, m.efin) != 0)
    return "manifest SubmissionId " + m.submission_id + " does not begin with its EFIN " + m.efin;
  // A header without an EFIN is no conflict, because the manifest's EFIN then came from --efin.
  // Agreement is called only to word the difference.
  if (header.originator_efin.has_value() && *header.originator_efin != m.efin)
    return Agreement("EFIN", m.efin, "the return header's EFIN", header.originator_efin);
  if (!IsYear(m.tax_year))
    return "manifest TaxYr " + Quoted(m.tax_year) + " is not a year of four digits";
  if (m.government != "IRS") return "manifest GovernmentCd " + Quoted(m.government) + " is not IRS";
  if (m.submission_type != "1040")
    return "manifest FederalSubmissionTypeCd " + Quoted(m.submission_type) + " is not 1040";
  if (!IsDigits(m.tin, 9)) return "manifest TIN " + Quoted(m.tin) + " is not nine digits";
  // All the texts are built before the loop starts, and the first non-empty one in list order is
  // returned.
  for (std::string problem : {
           // submission_type is known to be "1040" by now, so this also requires the header's
           // ReturnTypeCd to be exactly "1040".
           Agreement("FederalSubmissionTypeCd", m.submission_type, "ReturnTypeCd",
                     header.return_type),
           Agreement("TaxYr", m.tax_year, "TaxYr", header.tax_year),
           Agreement("TaxPeriodBeginDt", m.period_begin, "TaxPeriodBeginDt", header.period_begin),
           Agreement("TaxPeriodEndDt", m.period_end, "TaxPeriodEndDt", header.period_end),
           CalendarYearProblem("manifest tax period", m.period_begin, m.period_end, m.tax_year),
           Agreement("TIN", m.tin, "PrimarySSN", header.primary_ssn),
       })
    if (!problem.empty()) return problem;
  return "";
}

// Reports the first offending character from the left; the rules on ".." and on '/' look at the
// whole name afterwards.
std::string EntryNameProblem(std::string_view name) {
  std::string subject = "entry name " + Quoted(name);
  // Has to come before front() and back() below, which are undefined on an empty name.
  if (name.empty()) return "an entry name is empty";
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // Space is 0x20, so `<=` refuses it together with the control characters; `>=` refuses DEL and
    // every non-ASCII byte.
    if (byte <= 0x20 || byte >= 0x7F)
      return subject + " has a blank or a character that is not printable ASCII";
    if (c >= 'A' && c <= 'Z') return subject + " is not lower case";
    if (std::strchr(kForbiddenInNames, c) != nullptr)
      return subject + " contains '" + std::string(1, c) + "'";
  }
  // Two dots are refused anywhere, so "a..b" fails as well as "../a".
  if (name.find("..") != std::string_view::npos) return subject + " contains '..'";
  // Catches "/a", "a/" and "a//b".
  if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string_view::npos)
    return subject + " has an empty part between its '/' separators";
  return "";
}

std::string AttachmentNameProblem(std::string_view name) {
  // The limit applies to the name without "attachment/": 64 bytes pass, 65 do not. Quoted shortens
  // the name, so its real length is added in brackets.
  if (name.size() > kMaxAttachmentNameBytes)
    return "attachment name " + Quoted(name) + " is longer than " +
           std::to_string(kMaxAttachmentNameBytes) + " bytes (" + std::to_string(name.size()) + ")";
  // Caught here for a clear message; as "attachment/" it would be reported as an empty part.
  if (name.empty()) return "an attachment name is empty";
  // EntryNameProblem accepts '/' as a separator, so a name like "a/b" has to be stopped here.
  if (name.find('/') != std::string_view::npos)
    return "attachment name " + Quoted(name) + " contains '/'";
  return EntryNameProblem("attachment/" + std::string(name));
}
