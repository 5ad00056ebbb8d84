// What only a whole MEF2020 folder shows (see folder_check.h).
#include "tools/hsscheck/folder_check.h"

#include <set>

#include "mefgen/common/doc_table.h"
#include "mefgen/common/failure.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/mapping/script_loader.h"

namespace mefgen::hsscheck {

namespace {

// Works out which scripts a run could load and compares them with the folder and the statement
// kinds. ReachedScripts starts from the names a run may ask for directly and follows include
// entries until no new name turns up. CheckFolderReach then reports a missing header script as an
// error, and unreached scripts and statement kinds without a script as warnings. A reached name
// need not have a script in the folder.
std::set<std::string> ReachedScripts(const std::vector<FolderScript>& scripts,
                                     const std::vector<StatementKind>& kinds) {
  std::set<std::string> reached;
  std::vector<std::string> pending;
  // Only a name that is new to the set is queued, so scripts that include each other cannot keep
  // the loop below running.
  auto reach = [&](const std::string& name) {
    if (reached.insert(name).second) pending.push_back(name);
  };
  reach(std::string(kReturnHeaderName));
  for (const std::string& name : FederalDocumentNames()) reach(name);
  // A payment record is a document of its own whose script is named by its
  // record class (attachments and the summary page are no documents).
  reach("PMT");
  for (const StatementKind& kind : kinds) {
    if (kind.ownDocument) reach(kind.id);
  }
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    // A name without a script in the folder matches nothing here and adds no further names.
    for (const FolderScript& script : scripts) {
      if (script.name != name) continue;
      for (const IncludeUse& use : script.includes) {
        if (use.literal) {
          // A statement's script is named by its record id, which the host
          // prints equal to its statement id.
          if (IncludedKindOf(use.name) != IncludedKind::kNothing) reach(use.name);
          continue;
        }
        for (const StatementKind& kind : kinds) reach(kind.id);
        reach(std::string(kSubScriptName));
      }
    }
  }
  return reached;
}

}  // namespace

void CheckFolderReach(const std::string& folder, const std::vector<FolderScript>& scripts,
                      const std::vector<StatementKind>& kinds, std::vector<Finding>& findings) {
  std::set<std::string> present;
  for (const FolderScript& script : scripts) present.insert(script.name);

  if (!present.contains(std::string(kReturnHeaderName))) {
    const std::string name(kReturnHeaderName);
    findings.push_back({folder + "/" + ScriptFileName(name), 1, Severity::kError,
                        "the folder has no script for the return header: every run ends with \"" +
                            MissingScriptMessage(name) + "\""});
  }

  const std::set<std::string> reached = ReachedScripts(scripts, kinds);
  // Scripts that include only each other are reported too: an include counts only when its own
  // script is reached.
  for (const FolderScript& script : scripts) {
    if (reached.contains(script.name)) continue;
    findings.push_back(
        {script.file, 1, Severity::kWarning,
         "nothing reaches this script: it is no document kind of the record-id "
         "table or the payment record, no statement kind written as a document of its own, and no "
         "include of a reached script brings it in"});
  }

  // This goes by the kind table, not by the reached set, so a kind that no include names is still
  // reported.
  for (const StatementKind& kind : kinds) {
    if (present.contains(kind.id)) continue;
    const std::string title = "statement kind " + kind.id + " (" + kind.schemaName +
                              ") of the statement header table has no script: ";
    const std::string ending = "\"" + MissingScriptMessage(kind.id) + "\"";
    findings.push_back({folder + "/" + ScriptFileName(kind.id), 1, Severity::kWarning,
                        kind.ownDocument
                            ? title + "a return with this statement ends with " + ending
                            : title + "an include that brings it in ends the run with " + ending});
  }
}

}  // namespace mefgen::hsscheck
