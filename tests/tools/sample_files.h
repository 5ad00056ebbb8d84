// Inputs for mefpack's tests: final outputs with a chosen return header, and
// PDF files of a chosen size.
#ifndef MEFGEN_TESTS_TOOLS_SAMPLE_FILES_H_
#define MEFGEN_TESTS_TOOLS_SAMPLE_FILES_H_

#include <cstddef>
#include <optional>
#include <string>

// clang-format off
struct SampleHeader {
  std::string return_type = "1040";
  std::string tax_year = "2020";
  std::string period_begin = "2020-01-01";
  std::string period_end = "2020-12-31";
  std::string primary_ssn = "400011234";
  std::optional<std::string> efin;  // OriginatorGrp/EFIN, left out when not set
};
// clang-format on

// A small final output as the generator writes it (CR LF lines, UTF-8).
std::string SampleFinalOutput(const SampleHeader& header = {});

// `text` without the line that holds `<element>`.
std::string WithoutElement(const std::string& text, const std::string& element);

// `text` with the first `from` replaced by `to`.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to);

// "%PDF-1.4\n" followed by bytes that do not compress, `size` bytes in all;
// `seed` makes different files.
std::string PdfBytes(size_t size, unsigned seed = 1);

// True when `id` matches the Submission ID pattern [0-9]{13}[a-z0-9]{7}
// (written out here, apart from mefpack's own check).
bool MatchesIdPattern(const std::string& id);

#endif  // MEFGEN_TESTS_TOOLS_SAMPLE_FILES_H_
