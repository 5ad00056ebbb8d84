// Reads schema files once per run and serves them to libxml2's loader.
#include "validator/schema_files.h"

#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>

#include <string_view>
#include <system_error>

#include "validator/file_bytes.h"

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

// The files libxml2's loader serves while a ScopedSchemaLoader is alive. The
// loader callback takes no data of ours, hence this one binding.
SchemaFiles* g_loader_files = nullptr;
xmlExternalEntityLoader g_previous_loader = nullptr;

std::string KeyOf(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

// The local path a URL names: a plain path, or a file: URL. Empty for anything
// else (http, ftp, ...), which is left to the no-network loader to refuse.
std::string LocalPathOf(std::string_view url) {
  for (std::string_view prefix : {"file://localhost/", "file:///"}) {
    if (url.substr(0, prefix.size()) == prefix) return "/" + std::string(url.substr(prefix.size()));
  }
  if (!url.empty() && url.front() == '/') return std::string(url);
  return "";
}

xmlParserInputPtr LoadThroughSchemaFiles(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  std::string path = url != nullptr && g_loader_files != nullptr ? LocalPathOf(url) : "";
  const std::string* bytes = nullptr;
  std::string problem;
  if (!path.empty()) bytes = ReadSchemaFile(*g_loader_files, path, &problem);
  if (bytes == nullptr && !path.empty()) {
    // An include written with %-escapes names the unescaped file.
    char* unescaped = xmlURIUnescapeString(path.c_str(), 0, nullptr);
    if (unescaped != nullptr) {
      path = unescaped;
      xmlFree(unescaped);
      bytes = ReadSchemaFile(*g_loader_files, path, &problem);
    }
  }
  // What cannot be served from here gets libxml2's own handling and messages:
  // network URLs are refused, missing files are reported as missing.
  if (bytes == nullptr) return xmlNoNetExternalEntityLoader(url, id, ctxt);
  xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateMem(
      bytes->data(), static_cast<int>(bytes->size()), XML_CHAR_ENCODING_NONE);
  if (buffer == nullptr) return nullptr;
  xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
  if (input == nullptr) {
    xmlFreeParserInputBuffer(buffer);
    return nullptr;
  }
  // The file's name is the base its own includes are resolved against.
  input->filename = reinterpret_cast<char*>(xmlStrdup(BAD_CAST path.c_str()));
  return input;
}

}  // namespace

const std::string* ReadSchemaFile(SchemaFiles& files, const fs::path& path, std::string* problem) {
  std::string key = KeyOf(path);
  auto found = files.bytes_by_path.find(key);
  if (found != files.bytes_by_path.end()) return &found->second;
  ++files.disk_reads;
  std::optional<std::string> bytes = ReadSmallFile(key, kMaxSchemaFileBytes, problem);
  if (!bytes.has_value()) return nullptr;
  return &files.bytes_by_path.emplace(key, std::move(*bytes)).first->second;
}

ScopedSchemaLoader::ScopedSchemaLoader(SchemaFiles* files) {
  g_loader_files = files;
  g_previous_loader = xmlGetExternalEntityLoader();
  xmlSetExternalEntityLoader(&LoadThroughSchemaFiles);
}

ScopedSchemaLoader::~ScopedSchemaLoader() {
  xmlSetExternalEntityLoader(g_previous_loader);
  g_loader_files = nullptr;
}

}  // namespace mefvalidate
