// Compiles schemas with libxml2 and validates the return or its documents.
#include "validator/schema_check.h"

#include <libxml/uri.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "validator/return_documents.h"
#include "validator/xml_errors.h"
#include "validator/xml_nodes.h"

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

// Compiles a schema from `parser` (null when it could not be set up), its
// errors reported as errors of `what`. Null after its errors were reported.
SchemaPtr Compile(xmlSchemaParserCtxt* raw_parser, const std::string& what, Report& report) {
  ErrorSink sink{&report, ErrorPlace::kSchema};
  ScopedErrorSink scoped(&sink);
  std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(raw_parser);
  if (parser == nullptr) {
    AddError(report, "Schema " + what + ": cannot be loaded");
    return nullptr;
  }
  xmlSchemaSetParserStructuredErrors(parser.get(), &CollectXmlError, &sink);
  SchemaPtr schema(xmlSchemaParse(parser.get()));
  if (schema != nullptr && sink.count == 0) return schema;
  if (sink.count == 0) AddError(report, "Schema " + what + ": cannot be compiled");
  return nullptr;
}

// A schema that includes each of `files` (all in the e-file namespace) by its
// absolute path. Compiled as one, the files they share (the common types) are
// read and compiled once, however many documents use them.
std::string CombinedSchema(const std::vector<fs::path>& files) {
  std::string text = std::string("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" ") +
                     "targetNamespace=\"" + kEfileNamespace + "\">\n";
  for (const fs::path& file : files) {
    xmlChar* escaped =
        xmlURIEscapeStr(BAD_CAST fs::absolute(file).lexically_normal().c_str(), BAD_CAST "/");
    text +=
        "<xs:include schemaLocation=\"" + std::string(reinterpret_cast<char*>(escaped)) + "\"/>\n";
    xmlFree(escaped);
  }
  return text + "</xs:schema>\n";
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

}  // namespace

void CheckWholeReturn(const fs::path& envelope, xmlDoc* doc, Report& report) {
  SchemaPtr schema = Compile(xmlSchemaNewParserCtxt(envelope.c_str()), envelope.string(), report);
  if (schema == nullptr) return;
  ValidateWithSchema(schema.get(), 0, "the return", report,
                     [doc](xmlSchemaValidCtxt* ctxt) { return xmlSchemaValidateDoc(ctxt, doc); });
}

void CheckEachDocument(const SchemaIndex& index, xmlDoc* doc, Report& report) {
  std::vector<xmlNode*> declared;
  std::vector<fs::path> declaring_files;
  std::set<std::string> without_schema;
  for (xmlNode* document : FindReturnDocuments(doc, report)) {
    std::string name = NameOf(document);
    auto found = index.declared_in.find(name);
    if (found == index.declared_in.end()) {
      // One line per kind of document, at its first place.
      if (without_schema.insert(name).second) {
        AddLineError(report, LineOf(document),
                     "no schema declares the document '" + name + "'; it was not checked");
      }
      continue;
    }
    declared.push_back(document);
    if (std::find(declaring_files.begin(), declaring_files.end(), found->second) ==
        declaring_files.end()) {
      declaring_files.push_back(found->second);
    }
  }
  if (declared.empty()) return;
  // Only the schemas of the documents present are compiled, all in one go.
  const std::string combined = CombinedSchema(declaring_files);
  SchemaPtr schema =
      Compile(xmlSchemaNewMemParserCtxt(combined.data(), static_cast<int>(combined.size())),
              "of the documents", report);
  if (schema == nullptr) return;
  for (xmlNode* document : declared) {
    ValidateWithSchema(schema.get(), LineOf(document), NameOf(document), report,
                       [document](xmlSchemaValidCtxt* ctxt) {
                         return xmlSchemaValidateOneElement(ctxt, document);
                       });
  }
}

}  // namespace mefvalidate
