// Finds the return header's values in the parsed final output.
#include "tools/mefpack/return_header.h"

#include <libxml/tree.h>

#include <initializer_list>

#include "validator/report.h"
#include "validator/return_documents.h"
#include "validator/return_file.h"
#include "validator/xml_errors.h"

namespace {

using mefvalidate::kEfileNamespace;
using mefvalidate::Report;

// Matches by namespace URI, not by prefix, so the return may use any prefix or a default
// namespace. Elements without a namespace, text and comments do not match.
bool IsEfileElement(const xmlNode* node, const char* name) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, BAD_CAST kEfileNamespace) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

// Looks at direct children only, so an element of the same name deeper in the tree is not picked
// up.
const xmlNode* FirstChild(const xmlNode* parent, const char* name) {
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next)
    if (IsEfileElement(child, name)) return child;
  return nullptr;
}

// The text of the element at `path` below `parent` (first match at each step).
std::optional<std::string> TextAt(const xmlNode* parent, std::initializer_list<const char*> path) {
  const xmlNode* node = parent;
  for (const char* name : path) {
    // Follows only the first match and does not go back: if the first Filer lacks PrimarySSN, a
    // second Filer is not tried.
    node = FirstChild(node, name);
    if (node == nullptr) return std::nullopt;
  }
  // libxml2 returns a fresh copy that the caller must release with xmlFree.
  xmlChar* content = xmlNodeGetContent(node);
  // An element that is present but empty gives an empty text, not nullopt, so ReturnHeaderProblem
  // reports a bad value and not a missing one.
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

// The validator's first error line without its "Error: " mark.
std::string FirstError(const Report& report) {
  // Keeps the message meaningful when parsing failed without a recorded error.
  if (report.errors.empty()) return "cannot be read";
  std::string line = report.errors.front();
  const std::string mark = "Error: ";
  return line.compare(0, mark.size(), mark) == 0 ? line.substr(mark.size()) : line;
}

}  // namespace

// Only the shape of the document is judged here; the values are taken as written and left to
// ReturnHeaderProblem and ChooseEfin.
std::optional<FinalOutput> ReadFinalOutput(const std::string& path, std::string* problem) {
  mefvalidate::PrepareXmlLibrary();
  Report report;
  std::optional<std::string> bytes = mefvalidate::ReadReturnFile(path, report);
  mefvalidate::XmlDocPtr doc;
  if (bytes.has_value()) doc = mefvalidate::ParseReturn(path, *bytes, report);
  // doc is also null when the file could not be read, so this one test covers both failures, and
  // report holds the errors of whichever step failed.
  if (doc == nullptr) {
    *problem = "final output " + path + ": " + FirstError(report);
    return std::nullopt;
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!IsEfileElement(root, "Return")) {
    *problem = "final output " + path + " is not a return: its root element is not Return in " +
               kEfileNamespace;
    return std::nullopt;
  }
  const xmlNode* header = FirstChild(root, "ReturnHeader");
  if (header == nullptr) {
    *problem = "final output " + path + " is not a return: it has no ReturnHeader";
    return std::nullopt;
  }
  FinalOutput output;
  // The package gets these bytes and not a new serialization of the tree, which serves only for
  // looking up values.
  output.bytes = std::move(*bytes);
  output.header.return_type = TextAt(header, {"ReturnTypeCd"});
  output.header.tax_year = TextAt(header, {"TaxYr"});
  output.header.period_begin = TextAt(header, {"TaxPeriodBeginDt"});
  output.header.period_end = TextAt(header, {"TaxPeriodEndDt"});
  output.header.primary_ssn = TextAt(header, {"Filer", "PrimarySSN"});
  output.header.originator_efin = TextAt(header, {"OriginatorGrp", "EFIN"});
  return output;
}
