// Builds the submission manifest from the return header and writes its XML.
#include "tools/mefpack/manifest.h"

#include <utility>
#include <vector>

// Makes the manifest in two steps: ManifestFor fills a Manifest, in which a value the header lacks
// becomes an empty string and the government and submission type keep their defaults, and
// ManifestXml then writes it out as text.
Manifest ManifestFor(const ReturnHeaderFacts& header, const std::string& efin,
                     const std::string& submission_id) {
  Manifest manifest;
  manifest.submission_id = submission_id;
  manifest.efin = efin;
  manifest.tax_year = header.tax_year.value_or("");
  manifest.period_begin = header.period_begin.value_or("");
  manifest.period_end = header.period_end.value_or("");
  manifest.tin = header.primary_ssn.value_or("");
  return manifest;
}

std::string ManifestXml(const Manifest& manifest) {
  // The pointers refer into `manifest`, so no value is copied, and the table's order is the order
  // of the elements in the document.
  const std::vector<std::pair<const char*, const std::string*>> elements = {
      {"SubmissionId", &manifest.submission_id},
      {"EFIN", &manifest.efin},
      {"TaxYr", &manifest.tax_year},
      {"GovernmentCd", &manifest.government},
      {"FederalSubmissionTypeCd", &manifest.submission_type},
      {"TaxPeriodBeginDt", &manifest.period_begin},
      {"TaxPeriodEndDt", &manifest.period_end},
      {"TIN", &manifest.tin},
  };
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<IRSSubmissionManifest xmlns=\"http://www.irs.gov/efile\" "
      "xmlns:efile=\"http://www.irs.gov/efile\">\n";
  // Tax year "2023" becomes <TaxYr>2023</TaxYr>; an empty value still gets its element.
  for (const auto& [name, value] : elements)
    xml += std::string("  <") + name + ">" + *value + "</" + name + ">\n";
  xml += "</IRSSubmissionManifest>\n";
  return xml;
}
