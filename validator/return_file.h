// Reads the return file into memory and parses it as XML without trusting it:
// no network, no document type declaration, no entities, bounded size and depth.
#ifndef MEFGEN_VALIDATOR_RETURN_FILE_H_
#define MEFGEN_VALIDATOR_RETURN_FILE_H_

#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "validator/report.h"

namespace mefvalidate {

// A larger file is refused unread: a return is a few hundred kilobytes.
inline constexpr std::uint64_t kMaxReturnBytes = 50ull * 1024 * 1024;

// Elements nested deeper than this are refused; a return nests about ten deep.
inline constexpr int kMaxNestingDepth = 256;

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// The size problem of a file of `size` bytes, or an empty text when the size is
// acceptable.
std::string FileSizeProblem(const std::string& path, std::uint64_t size);

// The bytes of the return file, or nothing after adding one error line (missing,
// unreadable, not a regular file, over kMaxReturnBytes).
std::optional<std::string> ReadReturnFile(const std::string& path, Report& report);

// The parsed return, or null after adding its error lines. Well-formedness, the
// nesting depth and the declared encoding (UTF-8) are checked here.
XmlDocPtr ParseReturn(const std::string& path, const std::string& bytes, Report& report);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_RETURN_FILE_H_
