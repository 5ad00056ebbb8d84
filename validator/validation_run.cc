// Runs the checks of one validation in order and collects them into the report.
#include "validator/validation_run.h"

#include <optional>

#include "validator/return_file.h"
#include "validator/schema_check.h"
#include "validator/schema_folder.h"
#include "validator/xml_errors.h"

namespace mefvalidate {

Report ValidateReturn(const Invocation& invocation) {
  Report report;
  if (invocation.args.size() != 1) {
    AddError(report, invocation.args.empty()
                         ? "no return file named; usage: mefvalidate <return.xml>"
                         : "expected one return file, got " +
                               std::to_string(invocation.args.size()) +
                               " arguments; usage: mefvalidate <return.xml>");
    return report;
  }
  PrepareXmlLibrary();
  const std::string& path = invocation.args.front();
  std::optional<std::string> bytes = ReadReturnFile(path, report);
  if (!bytes.has_value()) return report;
  XmlDocPtr doc = ParseReturn(path, *bytes, report);
  if (doc == nullptr) return report;

  SchemaFolder folder =
      LocateSchemaFolder(invocation.schema_folder_variable, invocation.executable, report);
  if (!report.errors.empty()) return report;
  if (!folder.present) {
    std::string where = folder.path.empty() ? "" : " (" + folder.path.string() + ")";
    AddNote(report,
            "No schema folder" + where + ": only well-formedness and encoding were checked");
    return report;
  }
  SchemaIndex index = ScanSchemaFolder(folder.path, report);
  if (std::optional<std::filesystem::path> envelope = EnvelopeSchema(index)) {
    CheckWholeReturn(*envelope, doc.get(), report);
  } else {
    CheckEachDocument(index, doc.get(), report);
  }
  return report;
}

}  // namespace mefvalidate
