// Routes libxml2's error reports into the validator's report and sets up libxml2.
#include "validator/xml_errors.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <string>

namespace mefvalidate {

void CollectXmlError(void* sink_data, XmlErrorArg error) {
  auto* sink = static_cast<ErrorSink*>(sink_data);
  if (sink == nullptr || sink->report == nullptr || error == nullptr) return;
  if (error->level == XML_ERR_NONE || error->level == XML_ERR_WARNING) return;
  std::string message = error->message != nullptr ? error->message : "unknown libxml2 error";
  ++sink->count;
  if (sink->place == ErrorPlace::kReturn) {
    AddLineError(*sink->report, error->line, message);
    return;
  }
  std::string where = sink->place == ErrorPlace::kSchema ? "Schema" : "Rules";
  if (error->file != nullptr) {
    where += std::string(" ") + error->file;
  } else if (!sink->file.empty()) {
    where += " " + sink->file;
  }
  if (error->line > 0) where += " line " + std::to_string(error->line);
  if (error->domain == XML_FROM_XPATH) message = "XPath error: " + message;
  AddError(*sink->report, where + ": " + message);
}

ScopedErrorSink::ScopedErrorSink(ErrorSink* sink) {
  xmlSetStructuredErrorFunc(sink, &CollectXmlError);
}

ScopedErrorSink::~ScopedErrorSink() { xmlSetStructuredErrorFunc(nullptr, nullptr); }

namespace {

void DropGenericError(void*, const char*, ...) {}

}  // namespace

void PrepareXmlLibrary() {
  xmlInitParser();
  xmlSetGenericErrorFunc(nullptr, &DropGenericError);
  // Refuses http:// and ftp:// before anything is fetched; local files load
  // through libxml2's ordinary loader.
  xmlSetExternalEntityLoader(&xmlNoNetExternalEntityLoader);
}

}  // namespace mefvalidate
