// Reads and parses the return file under the validator's safety limits.
#include "validator/return_file.h"

#include <fcntl.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "validator/markup_scan.h"
#include "validator/xml_errors.h"

namespace mefvalidate {

namespace {

// No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities stay
// unexpanded, no external subset is fetched and libxml2 keeps its own limits.
// Line numbers past 65535 need XML_PARSE_BIG_LINES to be kept.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

struct FdCloser {
  int fd;
  ~FdCloser() { close(fd); }
};

// Per-parse state, reached from the SAX callbacks through ctxt->_private.
struct ParseGuard {
  Report* report;
  startElementNsSAX2Func start_element;
  endElementNsSAX2Func end_element;
  int depth = 0;
  bool refused = false;
};

void Refuse(xmlParserCtxtPtr ctxt, const char* message) {
  auto* guard = static_cast<ParseGuard*>(ctxt->_private);
  AddLineError(*guard->report, xmlSAX2GetLineNumber(ctxt), message);
  guard->refused = true;
  xmlStopParser(ctxt);
}

// A return has no use for a document type declaration; refusing it before its
// internal subset is read means no entity is ever declared, let alone expanded
// or fetched from a file.
void RefuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  Refuse(static_cast<xmlParserCtxtPtr>(ctx),
         "a document type declaration (<!DOCTYPE ...>) is not allowed in a return; "
         "the file was not read further");
}

void StartElementBounded(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                         const xmlChar* uri, int nb_namespaces, const xmlChar** namespaces,
                         int nb_attributes, int nb_defaulted, const xmlChar** attributes) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* guard = static_cast<ParseGuard*>(ctxt->_private);
  if (++guard->depth > kMaxNestingDepth) {
    std::string message = "elements are nested more than " + std::to_string(kMaxNestingDepth) +
                          " levels deep; the file was not read further";
    Refuse(ctxt, message.c_str());
    return;
  }
  guard->start_element(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes,
                       nb_defaulted, attributes);
}

void EndElementBounded(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                       const xmlChar* uri) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* guard = static_cast<ParseGuard*>(ctxt->_private);
  --guard->depth;
  guard->end_element(ctx, localname, prefix, uri);
}

// The encoding problem of a parsed return, or an empty text. libxml2 has already
// refused bytes that do not fit the declared encoding, and files in an encoding
// that is not ASCII-based were refused before parsing; what is left is a file
// that is consistent but declares an encoding other than UTF-8.
std::string EncodingProblem(const xmlDoc& doc) {
  if (doc.encoding == nullptr) return "";
  const char* declared = reinterpret_cast<const char*>(doc.encoding);
  if (strcasecmp(declared, "UTF-8") == 0) return "";
  return std::string("the declared encoding is '") + declared +
         "'; a return must be encoded in UTF-8";
}

// Refuses, before libxml2 sees them, bytes that it would read in an encoding
// other than UTF-8 or that would cost it quadratic time. False after adding
// the error line.
bool PassesMarkupScan(const std::string& bytes, Report& report) {
  if (std::optional<std::string> encoding = WideEncodingOf(bytes)) {
    AddLineError(report, 1,
                 "the file is " + *encoding + " encoded; a return must be encoded in UTF-8");
    return false;
  }
  if (std::optional<int> line = LineOfCrowdedStartTag(bytes, kMaxAttributesPerElement)) {
    AddLineError(report, *line,
                 "an element has more than " + std::to_string(kMaxAttributesPerElement) +
                     " attributes; the file was not read further");
    return false;
  }
  return true;
}

}  // namespace

std::string FileSizeProblem(const std::string& path, std::uint64_t size) {
  if (size <= kMaxReturnBytes) return "";
  return "file '" + path + "' is larger than " + std::to_string(kMaxReturnBytes / (1024 * 1024)) +
         " MB (" + std::to_string(size) + " bytes); it was not checked";
}

std::optional<std::string> ReadReturnFile(const std::string& path, Report& report) {
  // O_NONBLOCK keeps a FIFO from hanging the run; it does not affect regular files.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    AddError(report, "cannot open file '" + path + "': " + std::strerror(errno));
    return std::nullopt;
  }
  FdCloser closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    AddError(report, "cannot read file '" + path + "': " + std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    AddError(report, "'" + path + "' is not a regular file");
    return std::nullopt;
  }
  std::string problem = FileSizeProblem(path, static_cast<std::uint64_t>(info.st_size));
  if (!problem.empty()) {
    AddError(report, problem);
    return std::nullopt;
  }
  // Reads at most one byte past the limit, so a file that grows meanwhile is
  // still refused rather than read without end.
  std::string bytes;
  char chunk[65536];
  while (bytes.size() <= kMaxReturnBytes) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      AddError(report, "cannot read file '" + path + "': " + std::strerror(errno));
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  AddError(report, FileSizeProblem(path, bytes.size()));
  return std::nullopt;
}

XmlDocPtr ParseReturn(const std::string& path, const std::string& bytes, Report& report) {
  if (bytes.empty()) {
    AddError(report, "file '" + path + "' is empty");
    return nullptr;
  }
  if (!PassesMarkupScan(bytes, report)) return nullptr;
  static_assert(kMaxReturnBytes <= INT_MAX, "libxml2 takes the buffer size as an int");
  ErrorSink sink{&report, ErrorPlace::kReturn};
  ScopedErrorSink scoped(&sink);
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
  if (ctxt == nullptr) {
    AddError(report, "cannot set up the XML parser for '" + path + "'");
    return nullptr;
  }
  xmlCtxtUseOptions(ctxt, kParseOptions);
  ParseGuard guard{&report, ctxt->sax->startElementNs, ctxt->sax->endElementNs};
  ctxt->_private = &guard;
  ctxt->sax->internalSubset = &RefuseDoctype;
  ctxt->sax->startElementNs = &StartElementBounded;
  ctxt->sax->endElementNs = &EndElementBounded;

  xmlParseDocument(ctxt);
  XmlDocPtr doc(ctxt->myDoc);
  ctxt->myDoc = nullptr;
  bool well_formed = ctxt->wellFormed != 0;
  xmlFreeParserCtxt(ctxt);

  if (guard.refused || sink.count > 0) return nullptr;
  if (!well_formed || doc == nullptr) {
    // libxml2 names the fault itself; this covers a failure it did not report.
    AddError(report, "file '" + path + "' is not well-formed XML");
    return nullptr;
  }
  std::string problem = EncodingProblem(*doc);
  if (!problem.empty()) {
    AddLineError(report, 1, problem);
    return nullptr;
  }
  return doc;
}

}  // namespace mefvalidate
