// Finds the documents of a return and checks the envelope that holds them.
#include "validator/return_documents.h"

#include <string_view>

#include "validator/xml_nodes.h"

namespace mefvalidate {

namespace {

bool InEfileNamespace(const xmlNode* node) {
  return node->ns != nullptr && xmlStrEqual(node->ns->href, BAD_CAST kEfileNamespace);
}

bool IsEfileElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && InEfileNamespace(node) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

// The name as libxml2 writes it in its messages: '{namespace}name'.
std::string QualifiedName(const xmlNode* node) {
  std::string name = NameOf(node);
  if (node->ns == nullptr || node->ns->href == nullptr) return name;
  return "{" + std::string(reinterpret_cast<const char*>(node->ns->href)) + "}" + name;
}

bool IsBlankText(const xmlNode* node) {
  if (node->content == nullptr) return true;
  std::string_view text(reinterpret_cast<const char*>(node->content));
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Sorts the children of Return or ReturnData: e-file elements go to
// `documents` (ReturnData itself, the first one under Return, to `*return_data`
// when that is given); anything else that is not blank or a comment is an error.
void SortChildren(xmlNode* parent, xmlNode** return_data, std::vector<xmlNode*>& documents,
                  Report& report) {
  const std::string parent_name = NameOf(parent);
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (!IsBlankText(child)) {
        AddLineError(report, LineOf(child),
                     "text directly inside " + parent_name + " belongs to no document");
      }
      continue;
    }
    if (child->type != XML_ELEMENT_NODE) continue;
    if (!InEfileNamespace(child)) {
      AddLineError(report, LineOf(child),
                   "element '" + QualifiedName(child) + "' inside " + parent_name +
                       " is not in the namespace " + kEfileNamespace + "; it was not checked");
      continue;
    }
    if (return_data != nullptr && *return_data == nullptr && IsEfileElement(child, "ReturnData")) {
      *return_data = child;
      continue;
    }
    documents.push_back(child);
  }
}

}  // namespace

std::vector<xmlNode*> FindReturnDocuments(xmlDoc* doc, Report& report) {
  std::vector<xmlNode*> documents;
  xmlNode* root = xmlDocGetRootElement(doc);
  if (root == nullptr || !IsEfileElement(root, kEnvelopeElement)) {
    AddLineError(
        report, root != nullptr ? LineOf(root) : 0,
        std::string("the root element is not 'Return' in the namespace ") + kEfileNamespace);
    return documents;
  }
  xmlNode* return_data = nullptr;
  SortChildren(root, &return_data, documents, report);
  bool has_header = false;
  for (const xmlNode* document : documents) {
    has_header = has_header || IsEfileElement(document, "ReturnHeader");
  }
  if (!has_header) AddLineError(report, LineOf(root), "Return has no ReturnHeader element");
  if (return_data == nullptr) {
    AddLineError(report, LineOf(root), "Return has no ReturnData element");
    return documents;
  }
  SortChildren(return_data, nullptr, documents, report);
  return documents;
}

}  // namespace mefvalidate
