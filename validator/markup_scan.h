// Checks made on the raw bytes of a return before libxml2 parses them: the
// encoding announced by the first bytes, and the number of attributes per start
// tag (libxml2 compares each attribute with every earlier one, so an element
// with many thousands of attributes costs quadratic time before any callback
// of ours could refuse it).
#ifndef MEFGEN_VALIDATOR_MARKUP_SCAN_H_
#define MEFGEN_VALIDATOR_MARKUP_SCAN_H_

#include <optional>
#include <string>
#include <string_view>

namespace mefvalidate {

// A start tag with more attributes than this is refused; a return uses a handful.
inline constexpr int kMaxAttributesPerElement = 256;

// The name of the encoding announced by the first bytes when it is one that is
// not ASCII-based ("UTF-16", "UTF-32", "EBCDIC"), or nothing.
std::optional<std::string> WideEncodingOf(std::string_view bytes);

// The line of the first start tag with more than `max_attributes` attributes
// (namespace declarations included), or nothing. Reads ASCII-based bytes:
// comments, CDATA sections, processing instructions and quoted values are
// passed over, so a '>' or '=' inside them does not count.
std::optional<int> LineOfCrowdedStartTag(std::string_view bytes, int max_attributes);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_MARKUP_SCAN_H_
