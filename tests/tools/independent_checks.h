// Checks of mefpack's output by means that share nothing with mefpack: the
// package read back by Python's zipfile (read_package.py), and the manifest
// validated by libxml2 against the IRS's own manifest schema when it is here.
#ifndef MEFGEN_TESTS_TOOLS_INDEPENDENT_CHECKS_H_
#define MEFGEN_TESTS_TOOLS_INDEPENDENT_CHECKS_H_

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// One entry as the reader saw it: the central directory's values, the local
// header's (local_*), and the CRC and size of the data read back (data_*).
struct ReadEntry {
  std::string name;
  std::map<std::string, std::string> fields;
};

struct ReadBack {
  std::string problem;  // empty when the reader read the whole package
  std::vector<ReadEntry> entries;
};

// Reads `package` with Python and extracts its entries into `extract_dir`.
ReadBack ReadPackageBack(const fs::path& package, const fs::path& extract_dir);

// ../shared/mef-data/schemas/2015v3.0/Common/efileAttachments.xsd beside the
// checkout, which declares IRSSubmissionManifest; it may be absent.
fs::path IrsAttachmentsSchema();

// libxml2's errors validating `document` against `schema`, one a line; empty
// when it is valid.
std::string SchemaErrors(const fs::path& document, const fs::path& schema);

#endif  // MEFGEN_TESTS_TOOLS_INDEPENDENT_CHECKS_H_
