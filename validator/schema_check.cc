// Compiles schemas with libxml2 and validates the return or its documents.
#include "validator/schema_check.h"

#include <libxml/xmlschemas.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "validator/xml_errors.h"

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

struct SchemaFree {
  void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
using SchemaPtr = std::unique_ptr<xmlSchema, SchemaFree>;

struct SchemaParserFree {
  void operator()(xmlSchemaParserCtxt* ctxt) const { xmlSchemaFreeParserCtxt(ctxt); }
};

struct ValidCtxtFree {
  void operator()(xmlSchemaValidCtxt* ctxt) const { xmlSchemaFreeValidCtxt(ctxt); }
};
using ValidCtxtPtr = std::unique_ptr<xmlSchemaValidCtxt, ValidCtxtFree>;

// Compiles one schema file with its includes and imports (network loads are
// refused process-wide). Null after its errors were reported.
SchemaPtr CompileSchema(const fs::path& file, Report& report) {
  ErrorSink sink{&report, ErrorPlace::kSchema};
  ScopedErrorSink scoped(&sink);
  std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(
      xmlSchemaNewParserCtxt(file.c_str()));
  if (parser == nullptr) {
    AddError(report, "Schema " + file.string() + ": cannot be loaded");
    return nullptr;
  }
  xmlSchemaSetParserStructuredErrors(parser.get(), &CollectXmlError, &sink);
  SchemaPtr schema(xmlSchemaParse(parser.get()));
  if (schema != nullptr && sink.count == 0) return schema;
  if (sink.count == 0) AddError(report, "Schema " + file.string() + ": cannot be compiled");
  return nullptr;
}

// Runs `validate` with a validation context on `schema`, its errors located in
// the return. A failure libxml2 did not explain is still reported, so that it
// cannot read as a pass.
template <typename Validate>
void ValidateWithSchema(xmlSchema* schema, int line, const std::string& what, Report& report,
                        Validate validate) {
  ErrorSink sink{&report, ErrorPlace::kReturn};
  ScopedErrorSink scoped(&sink);
  ValidCtxtPtr ctxt(xmlSchemaNewValidCtxt(schema));
  if (ctxt == nullptr) {
    AddLineError(report, line, "cannot set up schema validation of " + what);
    return;
  }
  xmlSchemaSetValidStructuredErrors(ctxt.get(), &CollectXmlError, &sink);
  int result = validate(ctxt.get());
  if (result != 0 && sink.count == 0) {
    AddLineError(report, line,
                 what + " could not be validated (libxml2 code " + std::to_string(result) + ")");
  }
}

bool InEfileNamespace(const xmlNode* node) {
  return node->ns != nullptr && xmlStrEqual(node->ns->href, BAD_CAST kEfileNamespace);
}

bool IsEfileElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && InEfileNamespace(node) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

std::string NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

int LineOf(const xmlNode* node) { return static_cast<int>(xmlGetLineNo(node)); }

// The document elements of a return: the children of Return other than
// ReturnData (the return header), then the children of ReturnData.
std::vector<xmlNode*> DocumentElements(xmlNode* root, xmlNode** return_data) {
  std::vector<xmlNode*> documents;
  *return_data = nullptr;
  for (xmlNode* child = root->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (IsEfileElement(child, "ReturnData") && *return_data == nullptr) {
      *return_data = child;
      continue;
    }
    documents.push_back(child);
  }
  if (*return_data == nullptr) return documents;
  for (xmlNode* child = (*return_data)->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) documents.push_back(child);
  }
  return documents;
}

}  // namespace

void CheckWholeReturn(const fs::path& envelope, xmlDoc* doc, Report& report) {
  SchemaPtr schema = CompileSchema(envelope, report);
  if (schema == nullptr) return;
  ValidateWithSchema(schema.get(), 0, "the return", report,
                     [doc](xmlSchemaValidCtxt* ctxt) { return xmlSchemaValidateDoc(ctxt, doc); });
}

void CheckEachDocument(const SchemaIndex& index, xmlDoc* doc, Report& report) {
  xmlNode* root = xmlDocGetRootElement(doc);
  if (root == nullptr || !IsEfileElement(root, kEnvelopeElement)) {
    AddLineError(
        report, root != nullptr ? LineOf(root) : 0,
        std::string("the root element is not 'Return' in the namespace ") + kEfileNamespace);
    return;
  }
  xmlNode* return_data = nullptr;
  std::vector<xmlNode*> documents = DocumentElements(root, &return_data);
  if (return_data == nullptr) {
    AddLineError(report, LineOf(root), "Return has no ReturnData element");
  }

  // Each schema is compiled once, however many documents it declares; a schema
  // that failed to compile stays null and its documents go unvalidated (its
  // errors are already in the report).
  std::map<fs::path, SchemaPtr> compiled;
  std::vector<std::string> without_schema;
  for (xmlNode* document : documents) {
    std::string name = NameOf(document);
    auto declared = index.declared_in.find(name);
    if (!InEfileNamespace(document) || declared == index.declared_in.end()) {
      if (std::find(without_schema.begin(), without_schema.end(), name) == without_schema.end()) {
        without_schema.push_back(name);
      }
      continue;
    }
    auto [slot, is_new] = compiled.try_emplace(declared->second);
    if (is_new) slot->second = CompileSchema(declared->second, report);
    if (slot->second == nullptr) continue;
    ValidateWithSchema(slot->second.get(), LineOf(document), name, report,
                       [document](xmlSchemaValidCtxt* ctxt) {
                         return xmlSchemaValidateOneElement(ctxt, document);
                       });
  }
  if (without_schema.empty()) return;
  std::string note = "No schema found for:";
  for (size_t i = 0; i < without_schema.size(); ++i) {
    note += (i == 0 ? " " : ", ") + without_schema[i];
  }
  AddNote(report, note + " (not checked against a schema)");
}

}  // namespace mefvalidate
