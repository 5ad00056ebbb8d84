// The submission manifest (manifest/manifest.xml): the IRSSubmissionManifest
// element of the e-file namespace with its eight elements in schema order.
#ifndef MEFGEN_TOOLS_MEFPACK_MANIFEST_H_
#define MEFGEN_TOOLS_MEFPACK_MANIFEST_H_

#include <string>

#include "tools/mefpack/return_header.h"

// clang-format off
struct Manifest {
  std::string submission_id;        // SubmissionId
  std::string efin;                 // EFIN
  std::string tax_year;             // TaxYr
  std::string government = "IRS";   // GovernmentCd
  std::string submission_type = "1040";  // FederalSubmissionTypeCd
  std::string period_begin;         // TaxPeriodBeginDt
  std::string period_end;           // TaxPeriodEndDt
  std::string tin;                  // TIN: the primary SSN
};
// clang-format on

// The manifest of a return: its values taken from the return header.
Manifest ManifestFor(const ReturnHeaderFacts& header, const std::string& efin,
                     const std::string& submission_id);

// The manifest document, UTF-8. The values go in as they are: the package
// rules admit only digits, lower-case letters, '-' and "IRS" in them.
std::string ManifestXml(const Manifest& manifest);

#endif  // MEFGEN_TOOLS_MEFPACK_MANIFEST_H_
