// Indexes the global element declarations of the schema folder's e-file
// schemas, through the stored index when it is still true.
#include "validator/schema_index.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <system_error>
#include <vector>

#include "validator/index_file.h"
#include "validator/return_documents.h"
#include "validator/return_file.h"
#include "validator/schema_folder.h"
#include "validator/xml_errors.h"
#include "validator/xml_nodes.h"

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

constexpr char kXsdNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr int kSchemaScanOptions = XML_PARSE_NONET;

bool IsXsdElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, BAD_CAST kXsdNamespace) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The .xsd files under `folder` with their stamps (links to files followed, as
// libxml2 follows them), sorted by path so that the choice between duplicate
// declarations does not depend on directory order.
std::vector<IndexedFile> ListSchemaFiles(const fs::path& folder, Report& report) {
  std::vector<std::pair<fs::path, FileStamp>> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    struct stat info {};
    if (it->path().extension() != ".xsd" || !it->is_regular_file(type_ec) ||
        stat(it->path().c_str(), &info) != 0) {
      continue;
    }
    found.emplace_back(
        it->path().lexically_relative(folder),
        FileStamp{static_cast<std::uint64_t>(info.st_size), Nanoseconds(info.st_mtim),
                  Nanoseconds(info.st_ctim), static_cast<std::uint64_t>(info.st_ino)});
  }
  if (ec) AddError(report, "cannot read schema folder '" + folder.string() + "': " + ec.message());
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<IndexedFile> files;
  for (auto& [path, stamp] : found) files.push_back({path.generic_string(), stamp, {}});
  return files;
}

bool SameFiles(const std::vector<IndexedFile>& stored, const std::vector<IndexedFile>& listed) {
  return std::equal(stored.begin(), stored.end(), listed.begin(), listed.end(),
                    [](const IndexedFile& a, const IndexedFile& b) {
                      return a.relative_path == b.relative_path && a.stamp == b.stamp;
                    });
}

// Fills in the e-file elements `file` declares, parsing it. False after adding
// its error lines.
bool ReadDeclarations(const fs::path& folder, IndexedFile& file, SchemaFiles& files,
                      Report& report) {
  const fs::path path = folder / file.relative_path;
  std::string problem;
  const std::string* bytes = ReadSchemaFile(files, path, &problem);
  if (bytes == nullptr || bytes->size() > INT_MAX) {
    AddError(report, "Schema " + path.string() + ": cannot be read: " + problem);
    return false;
  }
  ErrorSink sink{&report, ErrorPlace::kSchema};
  ScopedErrorSink scoped(&sink);
  XmlDocPtr doc(xmlReadMemory(bytes->data(), static_cast<int>(bytes->size()), path.c_str(), nullptr,
                              kSchemaScanOptions));
  if (doc == nullptr || sink.count > 0) {
    if (sink.count == 0) AddError(report, "Schema " + path.string() + ": cannot be read");
    return false;
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr || !IsXsdElement(root, "schema")) return true;
  if (AttributeOf(root, "targetNamespace") != kEfileNamespace) return true;
  for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
    if (!IsXsdElement(child, "element")) continue;
    std::string name = AttributeOf(child, "name");
    if (!name.empty()) file.elements.push_back(name);
  }
  return true;
}

}  // namespace

SchemaIndex IndexSchemaFolder(const fs::path& folder, SchemaFiles& files, Report& report) {
  std::vector<IndexedFile> listed = ListSchemaFiles(folder, report);
  if (!report.errors.empty()) return {};
  if (listed.empty()) {
    AddError(report, "schema folder '" + ShownPath(folder) +
                         "' holds no schema (.xsd) files: the return was not checked against a "
                         "schema");
    return {};
  }
  std::optional<std::vector<IndexedFile>> stored = ReadIndexFile(folder);
  if (stored.has_value() && SameFiles(*stored, listed)) {
    listed = std::move(*stored);
  } else {
    bool all_read = true;
    for (IndexedFile& file : listed)
      all_read = ReadDeclarations(folder, file, files, report) && all_read;
    // Without an index the next run parses the whole folder again, which is
    // slow but never wrong; an index with a file left out would be wrong.
    if (all_read) WriteIndexFile(folder, listed);
  }
  SchemaIndex index;
  for (const IndexedFile& file : listed) {
    for (const std::string& element : file.elements) {
      index.declared_in.emplace(element, folder / file.relative_path);  // first one wins
    }
  }
  return index;
}

std::optional<fs::path> EnvelopeSchema(const SchemaIndex& index) {
  auto found = index.declared_in.find(kEnvelopeElement);
  if (found == index.declared_in.end()) return std::nullopt;
  return found->second;
}

std::optional<fs::path> OtherDocumentSchema(const SchemaIndex& index, xmlDoc* doc) {
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (root == nullptr || root->ns == nullptr ||
      !xmlStrEqual(root->ns->href, BAD_CAST kEfileNamespace) ||
      xmlStrEqual(root->name, BAD_CAST kEnvelopeElement)) {
    return std::nullopt;
  }
  auto declared = index.declared_in.find(NameOf(root));
  if (declared == index.declared_in.end()) return std::nullopt;
  return declared->second;
}

}  // namespace mefvalidate
