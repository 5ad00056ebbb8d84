// Test helpers: run the built mefvalidate on a file, and make temporary folders
// and CR LF returns to run it on.
#ifndef MEFGEN_TESTS_VALIDATOR_VALIDATOR_RUNNER_H_
#define MEFGEN_TESTS_VALIDATOR_VALIDATOR_RUNNER_H_

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mefvalidate::testing {

struct ValidatorRun {
  int exit_status = -1;            // -1 when the program did not exit normally
  std::string output;              // standard output: the report
  std::string errors;              // standard error: should stay empty
  std::vector<std::string> lines;  // the report split at "\n"
};

// How a run is started. The validator's variables (MEFVALIDATE_...) are always
// removed from the environment first, so that the caller's shell cannot change
// a test.
struct RunOptions {
  std::optional<std::filesystem::path> schemas = std::nullopt;  // MEFVALIDATE_SCHEMAS, if given
  std::optional<std::string> check = std::nullopt;              // MEFVALIDATE_CHECK, if given
  std::optional<std::filesystem::path> rules = std::nullopt;    // MEFVALIDATE_RULES, if given
  std::optional<std::string> rules_timeout = std::nullopt;  // MEFVALIDATE_RULES_TIMEOUT, if given
  std::optional<std::filesystem::path> stdout_file = std::nullopt;     // the report goes here
  std::optional<std::filesystem::path> working_folder = std::nullopt;  // the current folder
};

// A fresh folder under the system temp folder, removed with everything in it.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

// $MEFGEN_BUILD_DIR/mefvalidate.
std::filesystem::path BuiltValidator();

// A copy of the built validator alone in a folder, so that no "schemas" folder
// sits beside it whatever the build folder holds.
std::filesystem::path BareValidator();

// The source tree ($MEFGEN_SOURCE_DIR, else the one this test was built from).
std::filesystem::path SourceDir();

// A copy, made once per test program, of the test schemas kept in the source
// tree ($MEFGEN_SOURCE_DIR/tests/validator/schemas).
std::filesystem::path TestSchemas();

// The project's business rules ($MEFGEN_SOURCE_DIR/validator/rules).
std::filesystem::path ProjectRules();

// The shared MeF data beside the checkout (../shared/mef-data from the source
// tree); tests that need it skip when it is absent.
std::filesystem::path SharedMefData();

// Runs `program` with `args`, standard input from /dev/null. The MEFVALIDATE_
// variables are removed from the environment; MEFVALIDATE_SCHEMAS is set to
// `schema_folder` when given.
ValidatorRun RunValidator(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::optional<std::filesystem::path>& schema_folder = std::nullopt);

// The same with every option; `program` is also the child's argv[0].
ValidatorRun RunValidator(const std::filesystem::path& program,
                          const std::vector<std::string>& args, const RunOptions& options);

void WriteFile(const std::filesystem::path& path, std::string_view content);

// The lines joined with CR LF, each line ended by it, as the generator writes.
std::string Crlf(std::initializer_list<std::string_view> lines);

// The report of a return that passes the schemas in `schemas` with no rules
// folder beside them.
std::vector<std::string> PassedWithoutRules(const std::filesystem::path& schemas);

// A small return as the generator writes it. Line 6 holds PrimarySSN, line 12
// WagesSalariesAndTipsAmt, line 14 the IRS8863 start tag.
std::string SampleReturn(std::string_view ssn = "123456789", std::string_view wages = "50000");

// The report's error line for SampleReturn("12345678"), checked against the
// project's schemas.
inline constexpr char kBadSsnError[] =
    "Line 6: Element '{http://www.irs.gov/efile}PrimarySSN': [facet 'pattern'] "
    "The value '12345678' is not accepted by the pattern '[0-9]{9}'.";

}  // namespace mefvalidate::testing

#endif  // MEFGEN_TESTS_VALIDATOR_VALIDATOR_RUNNER_H_
