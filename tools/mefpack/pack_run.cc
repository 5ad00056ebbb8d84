// The run sequence of mefpack.
#include "tools/mefpack/pack_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "tools/mefpack/attachments.h"
#include "tools/mefpack/id_journal.h"
#include "tools/mefpack/manifest.h"
#include "tools/mefpack/output_folder.h"
#include "tools/mefpack/package_rules.h"
#include "tools/mefpack/package_zip.h"
#include "tools/mefpack/return_header.h"

namespace {

// An empty submission_id beside a non-empty problem is what marks a failed run for the caller.
PackResult Failed(std::string problem) { return {"", std::move(problem)}; }

// Everything the package holds, checked: all that is left is to issue the ID.
struct CheckedInput {
  FinalOutput final_output;
  std::string efin;
  // This is options.date when it was given, else env.today. Its year and day of the year become
  // the digits after the EFIN in the ID.
  CalendarDate processing_date;
  // The attachments stay open from the check until WritePackage, so the bytes packed come from the
  // same files that were checked.
  std::vector<Attachment> attachments;
};

// Runs the checks from cheap to costly and stops at the first one that fails, with its text in
// *problem. It writes nothing, so RunPack can return on failure without undoing anything.
std::optional<CheckedInput> CheckInput(const PackOptions& options, const PackEnvironment& env,
                                       std::string* problem) {
  CheckedInput input;
  // env.today is taken as it stands; only a date from the options goes through ParseIsoDate.
  input.processing_date = env.today;
  if (options.date.has_value()) {
    std::optional<CalendarDate> date = ParseIsoDate(*options.date);
    if (!date.has_value()) {
      *problem = "--date " + Quoted(*options.date) + " is not a date written YYYY-MM-DD";
      return std::nullopt;
    }
    input.processing_date = *date;
  }
  std::optional<FinalOutput> final_output = ReadFinalOutput(options.final_output, problem);
  if (!final_output.has_value()) return std::nullopt;
  input.final_output = std::move(*final_output);
  // Refers into input, so it must be bound after final_output has been moved there, and it ends
  // with this function.
  const ReturnHeaderFacts& header = input.final_output.header;
  *problem = ReturnHeaderProblem(header);
  // The rule functions return an empty text when the rule holds, so *problem is also emptied here
  // on success.
  if (!problem->empty()) return std::nullopt;
  std::optional<std::string> efin = ChooseEfin(header, options.efin, problem);
  if (!efin.has_value()) return std::nullopt;
  input.efin = *efin;
  std::optional<std::vector<Attachment>> attachments =
      OpenAttachments(options.attachments, problem);
  if (!attachments.has_value()) return std::nullopt;
  input.attachments = std::move(*attachments);
  // The list includes the two fixed entry names as well as the attachments, so every name
  // WritePackage will use passes the same rule.
  for (const std::string& name : EntryNames(input.attachments)) {
    *problem = EntryNameProblem(name);
    if (!problem->empty()) return std::nullopt;
  }
  // The manifest with a stand-in for the random part, so that a rule it
  // breaks is found before the output folder is touched.
  std::string prefix = SubmissionIdPrefix(input.efin, input.processing_date);
  *problem = ManifestProblem(ManifestFor(header, input.efin, prefix + "0000000"), header);
  if (!problem->empty()) return std::nullopt;
  return input;
}

// "<problem>" when the ID could be taken back, else both problems.
std::string Withdraw(IdJournal& journal, const std::string& id, off_t size_before,
                     std::string problem) {
  std::string withdraw_problem;
  // On success the text in `problem` is the whole story; otherwise the caller also learns that the
  // ID is still in the journal.
  if (WithdrawId(journal, id, size_before, &withdraw_problem)) return problem;
  return problem + "; " + withdraw_problem;
}

}  // namespace

// Control runs one way: check, open the folder, take the journal, pick an ID, record it, write the
// package, announce. The ID is recorded before the package exists, so each later failure has to go
// through Withdraw. env.announce must be set, because calling an empty std::function throws.
PackResult RunPack(const PackOptions& options, const PackEnvironment& env) {
  std::string problem;
  std::optional<CheckedInput> input = CheckInput(options, env, &problem);
  if (!input.has_value()) return Failed(problem);
  const ReturnHeaderFacts& header = input->final_output.header;

  std::optional<UniqueFd> folder = OpenOutputFolder(options.output_folder, &problem);
  if (!folder.has_value()) return Failed(problem);
  // Held until the run ends: no other mefpack issues an ID in this folder
  // meanwhile, so a failed package can take its ID back.
  std::optional<IdJournal> journal = OpenIdJournal(folder->get(), &problem);
  if (!journal.has_value())
    return Failed("output folder " + options.output_folder + ": " + problem);
  std::string prefix = SubmissionIdPrefix(input->efin, input->processing_date);
  std::optional<std::string> id = PickFreshId(*journal, prefix, env.random, &problem);
  if (!id.has_value()) return Failed(problem);
  Manifest manifest = ManifestFor(header, input->efin, *id);
  problem = ManifestProblem(manifest, header);
  // Nothing has been recorded yet, so a plain return is enough; the same holds for the returns
  // above.
  if (!problem.empty()) return Failed(problem);

  // Must be read before RecordId, since Withdraw needs the size the journal had without this ID.
  off_t journal_size = journal->size;
  if (!RecordId(*journal, *id, &problem))
    return Failed("output folder " + options.output_folder + ": " + problem);
  std::string manifest_xml = ManifestXml(manifest);
  // PackageContents holds references only, so manifest_xml is a named variable that outlives the
  // WritePackage call.
  PackageContents contents{manifest_xml, input->final_output.bytes, input->attachments};
  if (!WritePackage(folder->get(), *id, contents, &problem))
    return Failed(Withdraw(*journal, *id, journal_size, problem));
  if (!env.announce(*id)) {
    // SystemProblem reads errno, so the text is made before unlinkat and fsync can overwrite it.
    problem = SystemProblem("cannot write the Submission ID to standard output");
    // The package goes first and the folder is flushed, and only then is the ID withdrawn, so that
    // a free ID does not sit beside a package bearing its name.
    unlinkat(folder->get(), PackageName(*id).c_str(), 0);
    fsync(folder->get());
    return Failed(Withdraw(*journal, *id, journal_size, problem));
  }
  return {*id, ""};
}
