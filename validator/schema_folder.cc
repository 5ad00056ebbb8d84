// Locates the schema folder and indexes the global element declarations of its
// e-file schemas.
#include "validator/schema_folder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "validator/return_file.h"
#include "validator/xml_errors.h"

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

constexpr char kXsdNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr int kSchemaScanOptions = XML_PARSE_NONET;

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsXsdElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, BAD_CAST kXsdNamespace) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
  if (value == nullptr) return "";
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The .xsd files under `folder`, sorted so that the report and the choice
// between duplicate declarations do not depend on directory order.
std::vector<fs::path> ListSchemaFiles(const fs::path& folder, Report& report) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->path().extension() == ".xsd" && it->is_regular_file(type_ec)) {
      files.push_back(it->path());
    }
  }
  if (ec) AddError(report, "cannot read schema folder '" + folder.string() + "': " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

void IndexSchemaFile(const fs::path& file, SchemaIndex& index, Report& report) {
  ErrorSink sink{&report, ErrorPlace::kSchema};
  ScopedErrorSink scoped(&sink);
  XmlDocPtr doc(xmlReadFile(file.c_str(), nullptr, kSchemaScanOptions));
  if (doc == nullptr) {
    if (sink.count == 0) AddError(report, "Schema " + file.string() + ": cannot be read");
    return;
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr || !IsXsdElement(root, "schema")) return;
  if (Attribute(root, "targetNamespace") != kEfileNamespace) return;
  for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
    if (!IsXsdElement(child, "element")) continue;
    std::string name = Attribute(child, "name");
    if (!name.empty()) index.declared_in.emplace(name, file);  // first one wins
  }
}

}  // namespace

std::optional<fs::path> LocateSchemaFolder(const std::optional<std::string>& variable_value,
                                           const fs::path& invoked_as, const fs::path& executable,
                                           Report& report) {
  if (variable_value.has_value() && !variable_value->empty()) {
    fs::path folder(*variable_value);
    if (IsDirectory(folder)) return folder;
    AddError(report, std::string("schema folder '") + *variable_value + "' named by " +
                         kSchemaFolderVariable + " does not exist");
    return std::nullopt;
  }
  // The program as invoked comes first: installed as a link, it uses the
  // schemas installed beside the link, not those beside the file linked to.
  // A bare name was found through PATH and says nothing about a folder.
  std::vector<fs::path> candidates;
  if (invoked_as.has_parent_path()) {
    candidates.push_back(invoked_as.parent_path() / kSchemaFolderName);
  }
  if (!executable.empty()) {
    fs::path beside_executable = executable.parent_path() / kSchemaFolderName;
    if (candidates.empty() || ShownPath(candidates.front()) != ShownPath(beside_executable)) {
      candidates.push_back(beside_executable);
    }
  }
  for (const fs::path& folder : candidates) {
    if (IsDirectory(folder)) return folder;
  }
  std::string looked_in;
  for (const fs::path& folder : candidates) {
    looked_in += (looked_in.empty() ? " (" : ", ") + ShownPath(folder);
  }
  AddError(report, "no schema folder" + (looked_in.empty() ? "" : looked_in + ")") +
                       ": the return was not checked against a schema");
  return std::nullopt;
}

std::string ShownPath(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

SchemaIndex ScanSchemaFolder(const fs::path& folder, Report& report) {
  SchemaIndex index;
  std::vector<fs::path> files = ListSchemaFiles(folder, report);
  if (files.empty() && report.errors.empty()) {
    AddError(report, "schema folder '" + ShownPath(folder) +
                         "' holds no schema (.xsd) files: the return was not checked against a "
                         "schema");
  }
  for (const fs::path& file : files) IndexSchemaFile(file, index, report);
  return index;
}

std::optional<fs::path> EnvelopeSchema(const SchemaIndex& index) {
  auto found = index.declared_in.find(kEnvelopeElement);
  if (found == index.declared_in.end()) return std::nullopt;
  return found->second;
}

}  // namespace mefvalidate
