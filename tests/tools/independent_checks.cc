// Reads packages back with Python and validates manifests with libxml2.
#include "tests/tools/independent_checks.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <sstream>

#include "tests/tools/tool_runner.h"

namespace {

// Gives the tests two outside readers: a Python script run as a child process, whose printed lines
// become ReadEntry values, and libxml2, whose messages are gathered into one string. This callback
// does the gathering: libxml2 passes it the target string as an untyped pointer and a printf
// format, and it appends the formatted text, cutting each message at 1023 characters.
void CollectError(void* errors, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char text[1024];
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  *static_cast<std::string*>(errors) += text;
}

}  // namespace

ReadBack ReadPackageBack(const fs::path& package, const fs::path& extract_dir) {
  ReadBack read;
  // Debian's own interpreter (scripts/install-deps.sh installs it) before any
  // other on PATH: version-manager shims start slowly.
  fs::path python =
      access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : FindOnPath("python3");
  if (python.empty()) {
    read.problem = "python3 is not installed (scripts/install-deps.sh installs it)";
    return read;
  }
  fs::path script = SourceDir() / "tests" / "tools" / "read_package.py";
  ToolRun run = RunTool({python.string(), script.string(), package.string(), extract_dir.string()});
  // Any failure returns with no entries and both output streams in problem, so a caller must look
  // at problem first.
  if (run.exit_status != 0) {
    read.problem =
        "read_package.py failed (" + std::to_string(run.exit_status) + "): " + run.out + run.err;
    return read;
  }
  for (const std::string& line : Lines(run.out)) {
    // A line is a kind, which is read and dropped, a name, then key=value words, split at white
    // space. The first '=' divides a word, so "a=b=c" stores "b=c" under "a".
    std::istringstream words(line);
    std::string kind, word;
    ReadEntry entry;
    words >> kind >> entry.name;
    while (words >> word) {
      size_t equals = word.find('=');
      entry.fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    read.entries.push_back(entry);
  }
  return read;
}

fs::path IrsAttachmentsSchema() {
  return SourceDir().parent_path() / "shared" / "mef-data" / "schemas" / "2015v3.0" / "Common" /
         "efileAttachments.xsd";
}

std::string SchemaErrors(const fs::path& document, const fs::path& schema) {
  std::string errors;
  // libxml2 keeps this handler and the address of the local string after the call, so the reset
  // before the return is required: a later message would otherwise write to a dead string.
  xmlSetGenericErrorFunc(&errors, &CollectError);
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schema.c_str());
  xmlSchemaPtr compiled = parser != nullptr ? xmlSchemaParse(parser) : nullptr;
  xmlDocPtr doc = xmlReadFile(document.c_str(), nullptr, XML_PARSE_NONET);
  if (compiled == nullptr || doc == nullptr) {
    errors += "cannot read " + (compiled == nullptr ? schema : document).string();
  } else {
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(compiled);
    xmlSchemaSetValidErrors(valid, &CollectError, &CollectError, &errors);
    // A nonzero result covers an invalid document and an internal failure alike. The fallback text
    // keeps the result from being empty, which callers read as valid, when no message came.
    if (xmlSchemaValidateDoc(valid, doc) != 0 && errors.empty()) errors = "not valid";
    xmlSchemaFreeValidCtxt(valid);
  }
  // These three calls accept null, so both branches can share them.
  xmlFreeDoc(doc);
  xmlSchemaFree(compiled);
  xmlSchemaFreeParserCtxt(parser);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  return errors;
}
