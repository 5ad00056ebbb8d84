// Small readers of libxml2 element nodes shared by the validator's checks.
#ifndef MEFGEN_VALIDATOR_XML_NODES_H_
#define MEFGEN_VALIDATOR_XML_NODES_H_

#include <libxml/tree.h>

#include <string>

namespace mefvalidate {

// The element's local name.
std::string NameOf(const xmlNode* node);

// The element's line in its document.
int LineOf(const xmlNode* node);

// The value of the element's attribute `name` (no namespace), or an empty text.
std::string AttributeOf(const xmlNode* node, const char* name);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_XML_NODES_H_
