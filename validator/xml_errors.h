// Routes libxml2's error reports into the validator's report, one line per error,
// and keeps libxml2 off the network and away from standard error.
#ifndef MEFGEN_VALIDATOR_XML_ERRORS_H_
#define MEFGEN_VALIDATOR_XML_ERRORS_H_

#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

#include <string>

#include "validator/report.h"

namespace mefvalidate {

#if LIBXML_VERSION >= 21200
using XmlErrorArg = const xmlError*;
#else
using XmlErrorArg = xmlError*;
#endif

// Where the errors being collected are located: in the return itself, or in a
// schema or rules file (whose line numbers must not be mistaken for lines of
// the return).
enum class ErrorPlace { kReturn, kSchema, kRules };

struct ErrorSink {
  Report* report = nullptr;
  ErrorPlace place = ErrorPlace::kReturn;
  int count = 0;          // errors collected through this sink
  std::string file = "";  // named when libxml2 names no file (its XPath errors)
};

// A libxml2 structured-error handler; `sink` is an ErrorSink. Warnings are not
// errors of the return and are dropped.
void CollectXmlError(void* sink, XmlErrorArg error);

// While alive, every libxml2 error not routed elsewhere goes to `sink`.
struct ScopedErrorSink {
  explicit ScopedErrorSink(ErrorSink* sink);
  ~ScopedErrorSink();
  ScopedErrorSink(const ScopedErrorSink&) = delete;
  ScopedErrorSink& operator=(const ScopedErrorSink&) = delete;
};

// Initialises libxml2 once for the run: silences its default printing to
// standard error and refuses every network load (http, ftp), for the return and
// for the schemas and their includes alike.
void PrepareXmlLibrary();

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_XML_ERRORS_H_
