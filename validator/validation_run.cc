// Runs the checks of one validation in order and collects them into the report.
#include "validator/validation_run.h"

#include <charconv>
#include <optional>
#include <vector>

#include "validator/return_file.h"
#include "validator/rule_check.h"
#include "validator/rules_folder.h"
#include "validator/schema_check.h"
#include "validator/schema_files.h"
#include "validator/schema_folder.h"
#include "validator/schema_index.h"
#include "validator/xml_errors.h"

namespace mefvalidate {

namespace {

// Whether the whole return is checked against the envelope schema (true) or
// each document against its own (false): the whole return when a schema
// declares Return, unless the variable asks for documents. Nothing after an
// error line for a value that cannot be followed.
std::optional<bool> ChecksWholeReturn(const std::optional<std::string>& variable_value,
                                      const std::optional<std::filesystem::path>& envelope,
                                      Report& report) {
  std::string asked = variable_value.value_or("");
  if (asked.empty()) return envelope.has_value();
  if (asked == kCheckDocuments) return false;
  if (asked == kCheckReturn && envelope.has_value()) return true;
  if (asked == kCheckReturn) {
    AddError(report, std::string(kCheckVariable) + " asks for '" + kCheckReturn +
                         "' but no schema declares Return");
  } else {
    AddError(report, std::string(kCheckVariable) + " is '" + asked + "'; it must be '" +
                         kCheckDocuments + "' or '" + kCheckReturn + "'");
  }
  return std::nullopt;
}

// Checks the return against the schemas of `folder`, each schema file read
// from disk at most once.
void CheckSchemas(const std::filesystem::path& folder, const std::optional<std::string>& check,
                  xmlDoc* doc, Report& report) {
  SchemaFiles files;
  ScopedSchemaLoader loader(&files);
  SchemaIndex index = IndexSchemaFolder(folder, files, report);
  if (!report.errors.empty()) return;
  // A file that is not a return (a submission manifest) is checked whole
  // against the schema of its root, whatever the mode.
  if (std::optional<std::filesystem::path> own = OtherDocumentSchema(index, doc)) {
    CheckWholeReturn(*own, doc, report);
    return;
  }
  std::optional<std::filesystem::path> envelope = EnvelopeSchema(index);
  std::optional<bool> whole_return = ChecksWholeReturn(check, envelope, report);
  if (!whole_return.has_value()) return;
  if (*whole_return) {
    CheckWholeReturn(*envelope, doc, report);
  } else {
    CheckEachDocument(index, doc, report);
  }
}

// The seconds all rules files together may take; nothing after an error line
// for a value that is not a whole number of seconds from 1 to 86400.
std::optional<int> RulesSeconds(const std::optional<std::string>& variable_value, Report& report) {
  if (!variable_value.has_value() || variable_value->empty()) return kDefaultRulesSeconds;
  const std::string& text = *variable_value;
  int seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error == std::errc() && end == text.data() + text.size() && seconds >= 1 &&
      seconds <= 86400) {
    return seconds;
  }
  AddError(report, std::string(kRulesTimeoutVariable) + " is '" + text +
                       "'; it must be a number of seconds from 1 to 86400");
  return std::nullopt;
}

}  // namespace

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
  CheckSchemas(*folder, invocation.check_variable, doc.get(), report);
  if (!report.errors.empty()) return report;

  std::optional<int> seconds = RulesSeconds(invocation.rules_timeout_variable, report);
  if (!seconds.has_value()) return report;
  std::optional<std::vector<std::filesystem::path>> rule_files =
      FindRuleFiles(invocation.rules_folder_variable, *folder, report);
  if (rule_files.has_value()) CheckBusinessRules(*rule_files, doc.get(), *seconds, report);
  return report;
}

}  // namespace mefvalidate
