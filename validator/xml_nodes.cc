// Small readers of libxml2 element nodes.
#include "validator/xml_nodes.h"

namespace mefvalidate {

std::string NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

int LineOf(const xmlNode* node) { return static_cast<int>(xmlGetLineNo(node)); }

std::string AttributeOf(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
  if (value == nullptr) return "";
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

}  // namespace mefvalidate
