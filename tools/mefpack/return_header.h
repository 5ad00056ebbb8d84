// Reads the final output (the return XML) and takes from its return header the
// values the manifest repeats. The file is parsed as the validator parses a
// return: no network, no document type declaration, no entities, UTF-8 only.
#ifndef MEFGEN_TOOLS_MEFPACK_RETURN_HEADER_H_
#define MEFGEN_TOOLS_MEFPACK_RETURN_HEADER_H_

#include <optional>
#include <string>

// Each value is the element's text exactly as written; nothing when the
// element is missing.
struct ReturnHeaderFacts {
  std::optional<std::string> return_type;      // ReturnTypeCd
  std::optional<std::string> tax_year;         // TaxYr
  std::optional<std::string> period_begin;     // TaxPeriodBeginDt
  std::optional<std::string> period_end;       // TaxPeriodEndDt
  std::optional<std::string> primary_ssn;      // Filer/PrimarySSN
  std::optional<std::string> originator_efin;  // OriginatorGrp/EFIN
};

struct FinalOutput {
  std::string bytes;  // the file as read, packaged unchanged
  ReturnHeaderFacts header;
};

// The final output at `path`, or nothing with a one-line problem: the file
// cannot be read, is not well-formed UTF-8 XML, or is not a return (no
// `Return` root in the e-file namespace with a `ReturnHeader`).
std::optional<FinalOutput> ReadFinalOutput(const std::string& path, std::string* problem);

#endif  // MEFGEN_TOOLS_MEFPACK_RETURN_HEADER_H_
