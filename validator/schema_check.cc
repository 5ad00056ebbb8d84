// Compiles schemas with libxml2 and validates the return or its documents.
#include "validator/schema_check.h"

#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "validator/return_documents.h"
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

}  // namespace

void CheckWholeReturn(const fs::path& envelope, xmlDoc* doc, Report& report) {
  SchemaPtr schema = CompileSchema(envelope, report);
  if (schema == nullptr) return;
  ValidateWithSchema(schema.get(), 0, "the return", report,
                     [doc](xmlSchemaValidCtxt* ctxt) { return xmlSchemaValidateDoc(ctxt, doc); });
}

void CheckEachDocument(const SchemaIndex& index, xmlDoc* doc, Report& report) {
  // Each schema is compiled once, however many documents it declares; a schema
  // that failed to compile stays null and its documents go unvalidated (its
  // errors are already in the report).
  std::map<fs::path, SchemaPtr> compiled;
  std::set<std::string> without_schema;
  for (xmlNode* document : FindReturnDocuments(doc, report)) {
    std::string name = NameOf(document);
    auto declared = index.declared_in.find(name);
    if (declared == index.declared_in.end()) {
      // One line per kind of document, at its first place.
      if (without_schema.insert(name).second) {
        AddLineError(report, LineOf(document),
                     "no schema declares the document '" + name + "'; it was not checked");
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
}

}  // namespace mefvalidate
