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

  std::optional<std::filesystem::path> folder = LocateSchemaFolder(
      invocation.schema_folder_variable, invocation.invoked_as, invocation.executable, report);
  if (!folder.has_value()) return report;
  AddNote(report, "Schema folder: " + ShownPath(*folder));
  SchemaIndex index = ScanSchemaFolder(*folder, report);
  if (!report.errors.empty()) return report;
  if (std::optional<std::filesystem::path> envelope = EnvelopeSchema(index)) {
    CheckWholeReturn(*envelope, doc.get(), report);
  } else {
    CheckEachDocument(index, doc.get(), report);
  }
  return report;
}

}  // namespace mefvalidate
