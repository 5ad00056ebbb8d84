// The return XML envelope: the declaration, the Return element, the header
// document, ReturnData and one element per written document, with the copies
// of Forms 8863 and 3800 merged into one element.
#ifndef MEFGEN_MAPPING_ENVELOPE_H_
#define MEFGEN_MAPPING_ENVELOPE_H_

#include <string_view>

namespace mefgen {

struct RunContext;

// The IRS MeF e-file namespace, for both xmlns and xmlns:efile.
constexpr const char* kEfileNamespace = "http://www.irs.gov/efile";

// Creates XmlPath and writes the whole return into it.
void WriteReturn(RunContext& ctx);

// Line 0 of a document's script: the document's start tag (none for a
// continuation copy), and for a statement all its data lines.
void WriteDocumentStart(RunContext& ctx);

// A group end line met at the top level: "</name>", unless the next row is a
// further copy of Form 8863 or 3800 that continues the element.
void WriteTopLevelEndTag(RunContext& ctx, std::string_view name);

// Whether row r continues the element of the row before (merged copies).
bool IsContinuationCopy(const RunContext& ctx, long r);

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_ENVELOPE_H_
