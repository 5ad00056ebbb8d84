// The documents of a return as the per-document check sees them: the return
// header and every child of ReturnData, after the envelope around them has been
// checked, since no schema checks the envelope in that mode.
#ifndef MEFGEN_VALIDATOR_RETURN_DOCUMENTS_H_
#define MEFGEN_VALIDATOR_RETURN_DOCUMENTS_H_

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "validator/report.h"

namespace mefvalidate {

inline constexpr char kEfileNamespace[] = "http://www.irs.gov/efile";
inline constexpr char kEnvelopeElement[] = "Return";

// The e-file elements under Return other than its ReturnData (the return header
// first, as the generator writes it), then the e-file children of ReturnData.
// Adds an error line for each fault of the envelope: a root that is not Return
// in the e-file namespace, no ReturnHeader, no ReturnData, an element under
// Return or ReturnData outside the e-file namespace, text directly inside them.
std::vector<xmlNode*> FindReturnDocuments(xmlDoc* doc, Report& report);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_RETURN_DOCUMENTS_H_
