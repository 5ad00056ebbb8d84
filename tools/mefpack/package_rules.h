// The rules of a submission package that can be checked offline, each giving a
// one-line problem that names its subject ("manifest TIN 400011234 differs from
// PrimarySSN 400011235"), or an empty text when the rule holds.
#ifndef MEFGEN_TOOLS_MEFPACK_PACKAGE_RULES_H_
#define MEFGEN_TOOLS_MEFPACK_PACKAGE_RULES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/mefpack/manifest.h"
#include "tools/mefpack/return_header.h"

inline constexpr size_t kMaxAttachmentNameBytes = 64;
inline constexpr std::uint64_t kMaxAttachmentBytes = 60ull * 1024 * 1024;

// The return header holds ReturnTypeCd, TaxYr (four digits), a tax period that
// is the calendar year TaxYr, and a PrimarySSN of nine digits.
std::string ReturnHeaderProblem(const ReturnHeaderFacts& header);

// The package's EFIN: the header's OriginatorGrp/EFIN, or `given` (--efin) when
// the header has none. Both must be six digits and agree when both are there.
std::optional<std::string> ChooseEfin(const ReturnHeaderFacts& header,
                                      const std::optional<std::string>& given,
                                      std::string* problem);

// The manifest on its own (SubmissionId, EFIN, GovernmentCd, ...) and against
// the return header it was made from.
std::string ManifestProblem(const Manifest& manifest, const ReturnHeaderFacts& header);

// A ZIP entry name: lower case, parts separated by '/', printable ASCII without
// blanks, no "..", none of ;|[]<>^`&"':?*
std::string EntryNameProblem(std::string_view name);

// An attachment's own name (the part after "attachment/"): at most 64 bytes,
// and a good entry name as "attachment/<name>".
std::string AttachmentNameProblem(std::string_view name);

// `value` made safe to show in a one-line message: control characters become
// '?', and a long value is cut. Quoted() puts it between single quotes.
std::string Shown(std::string_view value);
std::string Quoted(std::string_view value);

#endif  // MEFGEN_TOOLS_MEFPACK_PACKAGE_RULES_H_
