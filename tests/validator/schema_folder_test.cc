// Where the validator finds its schema folder when installed as the host
// installs it (XUS2020/XMLSchemaValidator.exe, started from the run folder with
// a relative path, possibly a link to the real program elsewhere), and that no
// usable folder is an error, never a pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/validator/validator_runner.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// What a folder holds: nothing (absent), an empty folder, or a copy of one of
// the test schema folders (the envelope one with the form schemas it includes).
enum class Holds { kAbsent, kEmpty, kForms, kEnvelope, kFormsWithoutHeader };

struct FolderCase {
  const char* name;
  bool linked;           // XUS2020/XMLSchemaValidator.exe is a link to bin/mefvalidate
  Holds beside_link;     // XUS2020/schemas
  Holds beside_program;  // bin/schemas
  const char* variable;  // MEFVALIDATE_SCHEMAS relative to the run folder; null: unset
  const char* used;      // the folder the report names; null: none is used
  Lines errors;          // error lines
};

// The report shows a folder as the program found it: beside the program as
// invoked, relative to the run folder; beside the executable file, absolute
// (BIN/ stands for the program's own folder).

// `line` with BIN/ replaced by the program's folder under `root`.
std::string Expand(std::string line, const fs::path& root) {
  const std::string folder = (root / "bin").string() + "/";
  for (size_t at = line.find("BIN/"); at != std::string::npos; at = line.find("BIN/")) {
    line.replace(at, 4, folder);
  }
  return line;
}

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class SchemaFolderLookup : public ::testing::TestWithParam<FolderCase> {
 protected:
  void Place(Holds holds, const fs::path& folder) {
    switch (holds) {
      case Holds::kAbsent:
        return;
      case Holds::kEmpty:
        fs::create_directories(folder);
        return;
      case Holds::kForms:
        fs::copy(TestSchemas() / "forms", folder, fs::copy_options::recursive);
        return;
      case Holds::kEnvelope:  // the envelope schema includes the form schemas beside it
        fs::copy(TestSchemas(), folder, fs::copy_options::recursive);
        return;
      case Holds::kFormsWithoutHeader:
        fs::copy(TestSchemas() / "forms", folder, fs::copy_options::recursive);
        fs::remove(folder / "ReturnHeader.xsd");
        return;
    }
  }
  TempFolder folder_;
};

TEST_P(SchemaFolderLookup, UsesTheFolderOfTheProgramAsInvoked) {
  const FolderCase& c = GetParam();
  const fs::path root = fs::canonical(folder_.path);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "run" / "XUS2020");
  fs::copy_file(BuiltValidator(), root / "bin" / "mefvalidate");
  const fs::path installed = root / "run" / "XUS2020" / "XMLSchemaValidator.exe";
  if (c.linked) {
    fs::create_symlink(root / "bin" / "mefvalidate", installed);
  } else {
    fs::copy_file(BuiltValidator(), installed);
  }
  Place(c.beside_link, root / "run" / "XUS2020" / "schemas");
  Place(c.beside_program, root / "bin" / "schemas");
  Place(Holds::kEnvelope, root / "run" / "envelope");
  Place(Holds::kEmpty, root / "run" / "empty");
  WriteFile(root / "run" / "E-FBAK" / "R0001.XML", SampleReturn("12345678"));

  RunOptions options{.working_folder = root / "run"};
  if (c.variable != nullptr) options.schemas = c.variable;
  ValidatorRun run = RunValidator("XUS2020/XMLSchemaValidator.exe", {"E-FBAK/R0001.XML"}, options);

  Lines expected;
  for (const std::string& line : c.errors) expected.push_back(Expand(line, root));
  if (c.used != nullptr) expected.push_back(Expand(std::string("Schema folder: ") + c.used, root));
  expected.push_back("Completed with " + std::to_string(c.errors.size()) + " errors");
  EXPECT_EQ(run.lines, expected) << run.output;
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.errors, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SchemaFolderLookup,
    ::testing::Values(
        FolderCase{"LinkUsesTheSchemasBesideTheLink",
                   true, Holds::kForms, Holds::kAbsent, nullptr,
                   "XUS2020/schemas", {kBadSsnError}},
        FolderCase{"LinkPrefersTheSchemasBesideTheLink",
                   true, Holds::kForms, Holds::kEmpty, nullptr,
                   "XUS2020/schemas", {kBadSsnError}},
        FolderCase{"LinkFallsBackToTheProgramsOwnFolder",
                   true, Holds::kAbsent, Holds::kEnvelope, nullptr,
                   "BIN/schemas", {kBadSsnError}},
        FolderCase{"CopyUsesItsOwnFolder",
                   false, Holds::kForms, Holds::kAbsent, nullptr,
                   "XUS2020/schemas", {kBadSsnError}},
        FolderCase{"VariableWins",
                   false, Holds::kForms, Holds::kAbsent, "envelope",
                   "envelope", {kBadSsnError}},
        FolderCase{"EmptyVariableCountsAsUnset",
                   false, Holds::kForms, Holds::kAbsent, "",
                   "XUS2020/schemas", {kBadSsnError}},
        FolderCase{"NoFolderAnywhere",
                   true, Holds::kAbsent, Holds::kAbsent, nullptr, nullptr,
                   {"Error: no schema folder (" "XUS2020/schemas, BIN/schemas" "): "
                    "the return was not checked against a schema"}},
        FolderCase{"EmptyFolder",
                   false, Holds::kEmpty, Holds::kAbsent, nullptr, "XUS2020/schemas",
                   {"Error: schema folder 'XUS2020/schemas' holds no schema (.xsd) files: "
                    "the return was not checked against a schema"}},
        FolderCase{"EmptyFolderNamedByTheVariable",
                   false, Holds::kForms, Holds::kAbsent, "empty", "empty",
                   {"Error: schema folder 'empty' holds no schema (.xsd) files: "
                    "the return was not checked against a schema"}},
        FolderCase{"MissingFolderNamedByTheVariable",
                   false, Holds::kForms, Holds::kAbsent, "nowhere", nullptr,
                   {"Error: schema folder 'nowhere' named by MEFVALIDATE_SCHEMAS does not exist"}},
        FolderCase{"FolderWithoutAHeaderSchema",
                   false, Holds::kFormsWithoutHeader, Holds::kAbsent, nullptr,
                   "XUS2020/schemas",
                   {"Line 3: no schema declares the document 'ReturnHeader'; it was not checked"}}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace mefvalidate::testing
