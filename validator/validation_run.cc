// Runs the checks of one validation in order and collects them into the report.
#include "validator/validation_run.h"

#include <libxml/tree.h>

#include <optional>

#include "validator/return_file.h"
#include "validator/schema_check.h"
#include "validator/schema_folder.h"
#include "validator/xml_errors.h"

namespace {

// The schema of a file that is not a return but another e-file document that
// some schema declares, such as a submission manifest: it is checked whole
// against that schema. Nothing for a return, or for a root no schema declares.
std::optional<std::filesystem::path> OtherDocumentSchema(const SchemaIndex& index, xmlDoc* doc) {
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (root == nullptr || root->ns == nullptr ||
      !xmlStrEqual(root->ns->href, BAD_CAST kEfileNamespace) ||
      xmlStrEqual(root->name, BAD_CAST kEnvelopeElement))
    return std::nullopt;
  auto declared = index.declared_in.find(reinterpret_cast<const char*>(root->name));
  if (declared == index.declared_in.end()) return std::nullopt;
  return declared->second;
}

}  // namespace

Report RunValidation(const RunContext& context) {
  Report report;
  if (context.args.size() != 1) {
    AddError(report, context.args.empty()
                         ? "no return file named; usage: mefvalidate <return.xml>"
                         : "expected one return file, got " + std::to_string(context.args.size()) +
                               " arguments; usage: mefvalidate <return.xml>");
    return report;
  }
  PrepareXmlLibrary();
  const std::string& path = context.args.front();
  std::optional<std::string> bytes = ReadReturnFile(path, report);
  if (!bytes.has_value()) return report;
  XmlDocPtr doc = ParseReturn(path, *bytes, report);
  if (doc == nullptr) return report;

  SchemaFolder folder =
      LocateSchemaFolder(context.schema_folder_variable, context.executable, report);
  if (!report.errors.empty()) return report;
  if (!folder.present) {
    std::string where = folder.path.empty() ? "" : " (" + folder.path.string() + ")";
    AddNote(report,
            "No schema folder" + where + ": only well-formedness and encoding were checked");
    return report;
  }
  SchemaIndex index = ScanSchemaFolder(folder.path, report);
  if (std::optional<std::filesystem::path> own = OtherDocumentSchema(index, doc.get()))
    CheckWholeReturn(*own, doc.get(), report);
  else if (std::optional<std::filesystem::path> envelope = EnvelopeSchema(index))
    CheckWholeReturn(*envelope, doc.get(), report);
  else
    CheckEachDocument(index, doc.get(), report);
  return report;
}
