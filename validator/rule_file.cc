// Prepares one Schematron rules file, runs it with libxml2 and turns its failed
// assertions into report lines.
#include "validator/rule_file.h"

#include <libxml/parser.h>
#include <libxml/pattern.h>
#include <libxml/schematron.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "validator/file_bytes.h"
#include "validator/return_file.h"
#include "validator/xml_errors.h"
#include "validator/xml_nodes.h"

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

constexpr int kRuleParseOptions = XML_PARSE_NONET;
// Put before the text of each rule so that a failure, which libxml2 reports
// with the rule's text only, can be traced back to the rule: "\x1f<n>\x1f".
constexpr char kMarker = '\x1f';

enum class Severity { kReject, kAlert };

struct RuleTest {
  std::string id;
  Severity severity;
};

// What the walk over the rules file collects.
struct RulesOutline {
  std::vector<RuleTest> tests;                          // by marker number
  std::vector<std::pair<std::string, int>> contexts;    // rule context, its line
  std::vector<std::pair<std::string, std::string>> ns;  // prefix, namespace
};

struct PatternFree {
  void operator()(xmlPattern* pattern) const { xmlFreePattern(pattern); }
};
struct SchematronFree {
  void operator()(xmlSchematron* schema) const { xmlSchematronFree(schema); }
};
struct SchematronParserFree {
  void operator()(xmlSchematronParserCtxt* ctxt) const { xmlSchematronFreeParserCtxt(ctxt); }
};
struct SchematronValidFree {
  void operator()(xmlSchematronValidCtxt* ctxt) const { xmlSchematronFreeValidCtxt(ctxt); }
};

std::string Where(const fs::path& file, int line) {
  return "Rules " + file.string() + (line > 0 ? " line " + std::to_string(line) : "") + ": ";
}

bool IsSchematron(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, BAD_CAST kSchematronNamespace);
}

// Runs of blanks and line ends become one blank; none at either end.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blank) {
      line.push_back(c);
    } else if (!line.empty() && line.back() != ' ') {
      line.push_back(' ');
    }
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::optional<std::string> ReadRuleFile(const fs::path& file, Report& report) {
  std::string problem;
  std::optional<std::string> bytes = ReadSmallFile(file, kMaxRuleFileBytes, &problem);
  if (!bytes.has_value()) AddError(report, Where(file, 0) + "cannot be read: " + problem);
  return bytes;
}

// Walks the Schematron elements of the file: refuses what would read other
// files or lacks what a rule needs, notes rule contexts and namespaces, and
// marks the text of each assert and report with its number.
void Outline(xmlNode* node, const fs::path& file, RulesOutline& outline, Report& report) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (!IsSchematron(child)) continue;
    const int line = LineOf(child);
    const std::string name = NameOf(child);
    if (name == "include" || name == "extends") {
      AddError(report, Where(file, line) + "'" + name +
                           "' would read another file; a rules file must stand alone");
      continue;
    }
    // libxml2 passes over a pattern without a name, rules and all, in silence.
    if (name == "pattern" && AttributeOf(child, "id").empty() &&
        AttributeOf(child, "name").empty()) {
      AddError(report, Where(file, line) + "each pattern needs an id");
      continue;
    }
    if (name == "ns")
      outline.ns.emplace_back(AttributeOf(child, "prefix"), AttributeOf(child, "uri"));
    if (name == "rule") outline.contexts.emplace_back(AttributeOf(child, "context"), line);
    if (name == "assert" || name == "report") {
      const std::string id = AttributeOf(child, "id");
      const std::string role = AttributeOf(child, "role");
      xmlChar* content = xmlNodeGetContent(child);
      const bool has_text =
          content != nullptr && !OneLine(reinterpret_cast<const char*>(content)).empty();
      xmlFree(content);
      if (id.empty() || (role != "reject" && role != "alert") || !has_text) {
        AddError(report, Where(file, line) + "each " + name +
                             " needs an id, a role of 'reject' or 'alert', and its text");
        continue;
      }
      const std::string marker =
          std::string(1, kMarker) + std::to_string(outline.tests.size()) + std::string(1, kMarker);
      xmlNode* text = xmlNewText(BAD_CAST marker.c_str());
      if (child->children != nullptr) {
        xmlAddPrevSibling(child->children, text);
      } else {
        xmlAddChild(child, text);
      }
      outline.tests.push_back({id, role == "reject" ? Severity::kReject : Severity::kAlert});
      continue;
    }
    Outline(child, file, outline, report);
  }
}

// The nodes from `node` on (its following siblings and everything under them)
// that `pattern` matches, as libxml2 visits them when it runs the rules;
// counting stops past `limit`.
int CountMatches(xmlPattern* pattern, xmlNode* node, int limit) {
  int count = 0;
  for (xmlNode* child = node; child != nullptr && count <= limit; child = child->next) {
    if (xmlPatternMatch(pattern, child) == 1) ++count;
    if (child->type == XML_ELEMENT_NODE) {
      count += CountMatches(pattern, child->children, limit - count);
    }
  }
  return count;
}

// False after an error line for a rule context that matches too many elements.
bool ContextsWithinLimit(const RulesOutline& outline, const fs::path& file, xmlDoc* doc,
                         Report& report) {
  std::vector<const xmlChar*> namespaces;  // uri, prefix, ..., null, null as libxml2 wants
  for (const auto& [prefix, uri] : outline.ns) {
    namespaces.push_back(BAD_CAST uri.c_str());
    namespaces.push_back(BAD_CAST prefix.c_str());
  }
  namespaces.push_back(nullptr);
  namespaces.push_back(nullptr);
  bool within = true;
  for (const auto& [context, line] : outline.contexts) {
    // A context that does not compile is reported when the file is compiled.
    std::unique_ptr<xmlPattern, PatternFree> pattern(
        xmlPatterncompile(BAD_CAST context.c_str(), nullptr, XML_PATTERN_XPATH, namespaces.data()));
    if (pattern == nullptr) continue;
    if (CountMatches(pattern.get(), xmlDocGetRootElement(doc), kMaxRuleMatches) > kMaxRuleMatches) {
      AddError(report, Where(file, line) + "the rule context '" + context + "' matches more than " +
                           std::to_string(kMaxRuleMatches) +
                           " elements of the return; the rules of this file were not checked");
      within = false;
    }
  }
  return within;
}

// Receives libxml2's report of each failed assert (and each report that fired).
struct FindingSink {
  const RulesOutline* outline;
  const fs::path* file;
  Report* report;
  int listed = 0;
  int unlisted_rejections = 0;
  int unlisted_alerts = 0;
};

void CollectFinding(void* data, XmlErrorArg error) {
  auto* sink = static_cast<FindingSink*>(data);
  if (error == nullptr || error->domain != XML_FROM_SCHEMATRONV) {
    // Anything else met while the rules run (an XPath that fails) is the
    // rules file's fault.
    ErrorSink errors{sink->report, ErrorPlace::kRules, 0, sink->file->string()};
    CollectXmlError(&errors, error);
    return;
  }
  std::string text = error->str3 != nullptr ? error->str3 : "";
  size_t open = text.find(kMarker);
  size_t close = open == std::string::npos ? open : text.find(kMarker, open + 1);
  size_t number = sink->outline->tests.size();
  if (close != std::string::npos) {
    number = std::strtoul(text.substr(open + 1, close - open - 1).c_str(), nullptr, 10);
    text.erase(open, close - open + 1);
  }
  if (number >= sink->outline->tests.size()) {
    AddError(*sink->report,
             Where(*sink->file, 0) + "a failed rule could not be told apart: " + OneLine(text));
    return;
  }
  const RuleTest& test = sink->outline->tests[number];
  if (sink->listed >= kMaxListedFindings) {
    ++(test.severity == Severity::kReject ? sink->unlisted_rejections : sink->unlisted_alerts);
    return;
  }
  ++sink->listed;
  // Without a line (a node that has none), the file names the place; no line
  // of the report may begin like the count line.
  const std::string line_text =
      (error->line > 0 ? "" : Where(*sink->file, 0)) + test.id + ": " + OneLine(text);
  if (test.severity == Severity::kReject) {
    AddLineError(*sink->report, error->line, line_text);
  } else {
    AddLineNote(*sink->report, error->line, line_text);
  }
}

void RunRules(xmlDoc* rules_doc, const RulesOutline& outline, const fs::path& file, xmlDoc* doc,
              Report& report) {
  ErrorSink errors{&report, ErrorPlace::kRules, 0, file.string()};
  ScopedErrorSink scoped(&errors);
  std::unique_ptr<xmlSchematronParserCtxt, SchematronParserFree> parser(
      xmlSchematronNewDocParserCtxt(rules_doc));
  std::unique_ptr<xmlSchematron, SchematronFree> schema(
      parser != nullptr ? xmlSchematronParse(parser.get()) : nullptr);
  if (schema == nullptr || errors.count > 0) {
    if (errors.count == 0) AddError(report, Where(file, 0) + "cannot be compiled");
    return;
  }
  std::unique_ptr<xmlSchematronValidCtxt, SchematronValidFree> ctxt(
      xmlSchematronNewValidCtxt(schema.get(), XML_SCHEMATRON_OUT_ERROR));
  if (ctxt == nullptr) {
    AddError(report, Where(file, 0) + "cannot be run");
    return;
  }
  FindingSink findings{&outline, &file, &report};
  xmlSchematronSetValidStructuredErrors(ctxt.get(), &CollectFinding, &findings);
  if (xmlSchematronValidateDoc(ctxt.get(), doc) < 0) {
    AddError(report, Where(file, 0) + "the rules could not be run on the return");
  }
  const int unlisted = findings.unlisted_rejections + findings.unlisted_alerts;
  if (unlisted == 0) return;
  const std::string more = Where(file, 0) + std::to_string(unlisted) + " more failed rules (" +
                           std::to_string(findings.unlisted_rejections) +
                           " of them rejections) are not listed";
  if (findings.unlisted_rejections > 0) {
    AddError(report, more);
  } else {
    AddNote(report, more);
  }
}

// Refuses every load of another file or URL while the rules are read and run
// (nothing in a sound rules file asks for one).
xmlParserInputPtr LoadNothing(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

struct ScopedNoLoads {
  ScopedNoLoads() : previous(xmlGetExternalEntityLoader()) {
    xmlSetExternalEntityLoader(&LoadNothing);
  }
  ~ScopedNoLoads() { xmlSetExternalEntityLoader(previous); }
  xmlExternalEntityLoader previous;
};

}  // namespace

Report CheckRuleFile(const fs::path& file, xmlDoc* doc) {
  Report report;
  ScopedNoLoads no_loads;
  std::optional<std::string> bytes = ReadRuleFile(file, report);
  if (!bytes.has_value()) return report;
  XmlDocPtr rules_doc;
  {
    ErrorSink errors{&report, ErrorPlace::kRules, 0, file.string()};
    ScopedErrorSink scoped(&errors);
    rules_doc.reset(xmlReadMemory(bytes->data(), static_cast<int>(bytes->size()), file.c_str(),
                                  nullptr, kRuleParseOptions));
    if (rules_doc == nullptr || errors.count > 0) {
      if (errors.count == 0) AddError(report, Where(file, 0) + "is not well-formed XML");
      return report;
    }
  }
  // Entities could name other files; a rules file has no use for them.
  if (rules_doc->intSubset != nullptr || rules_doc->extSubset != nullptr) {
    AddError(report, Where(file, 0) + "a document type declaration is not allowed in rules");
    return report;
  }
  xmlNode* root = xmlDocGetRootElement(rules_doc.get());
  if (root == nullptr || !IsSchematron(root) || !xmlStrEqual(root->name, BAD_CAST "schema")) {
    AddError(report, Where(file, 0) + "is not a Schematron schema (its root must be 'schema' in " +
                         kSchematronNamespace + ")");
    return report;
  }
  RulesOutline outline;
  Outline(root, file, outline, report);
  if (!report.errors.empty()) return report;
  if (!ContextsWithinLimit(outline, file, doc, report)) return report;
  RunRules(rules_doc.get(), outline, file, doc, report);
  return report;
}

}  // namespace mefvalidate
