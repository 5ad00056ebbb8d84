// build/mefpack end to end: the package of a final output, read back by Python's
// zipfile, entry by entry against what went in, local headers included, and its
// manifest validated by build/mefvalidate (and by libxml2 against the IRS's own
// manifest schema when that file is beside the checkout).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/independent_checks.h"
#include "tests/tools/sample_files.h"
#include "tests/tools/tool_runner.h"

namespace {

// Drives the packager on final outputs in a scratch folder and compares what it leaves behind with
// text built here. Pack runs the program and hands back the ID it printed. That ID then names the
// zip, the journal line and the folder the package is extracted to, and it is also part of the
// manifest, so the expected manifest can only be built after the run. ExpectPackageHolds compares
// that manifest byte for byte, including indentation. The tax period is derived from the year, so
// only calendar-year returns fit. PublicSampleTest reuses the same fixture for a table of returns
// that are either packaged or refused.
std::string ExpectedManifest(const std::string& id, const std::string& efin,
                             const std::string& year, const std::string& ssn) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<IRSSubmissionManifest xmlns=\"http://www.irs.gov/efile\" "
         "xmlns:efile=\"http://www.irs.gov/efile\">\n"
         "  <SubmissionId>" +
         id + "</SubmissionId>\n  <EFIN>" + efin + "</EFIN>\n  <TaxYr>" + year +
         "</TaxYr>\n  <GovernmentCd>IRS</GovernmentCd>\n"
         "  <FederalSubmissionTypeCd>1040</FederalSubmissionTypeCd>\n"
         "  <TaxPeriodBeginDt>" +
         year + "-01-01</TaxPeriodBeginDt>\n  <TaxPeriodEndDt>" + year +
         "-12-31</TaxPeriodEndDt>\n  <TIN>" + ssn + "</TIN>\n</IRSSubmissionManifest>\n";
}

// Lists one level only and returns a set, so a comparison is exact but ignores directory order. A
// temporary file left behind by a run would show up as an extra name.
std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Uses lstat so that a symbolic link is not followed to its target. If the call fails, the zeroed
// struct yields mode 0, which can't pass for 0600. The mask 07777 keeps the setuid, setgid and
// sticky bits, so a stray one fails the comparison too.
unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// googletest builds a new fixture object for each test, so no test sees another's journal or
// packages. Inputs sit beside the output folder, not in it, which lets tests compare the output
// folder's whole contents.
class PackageTest : public ::testing::Test {
 protected:
  fs::path In(const std::string& name) const { return scratch_.path / name; }
  fs::path Out() const { return scratch_.path / "out"; }

  void SetUp() override { fs::create_directory(Out()); }

  // Runs mefpack and expects a success: one line on standard output, the ID.
  std::string Pack(const std::vector<std::string>& args) {
    ToolRun run = RunMefpack(args);
    // EXPECT is used here because googletest's ASSERT macros need a function returning void, and
    // this one returns the ID. A failed run therefore goes on and may return an empty string.
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = Lines(run.out);
    EXPECT_EQ(lines.size(), 1u) << run.out;
    return lines.empty() ? "" : lines.front();
  }

  // Reads the package back and checks every entry against `expected` (name ->
  // bytes, in entry order): sizes and CRC-32 alike in the central directory,
  // the local header and the data read back; no data descriptors.
  void ExpectPackageHolds(const std::string& id,
                          const std::vector<std::pair<std::string, std::string>>& expected) {
    // Extracted beside the output folder under a name holding the ID, so several packages in one
    // test don't mix and the output folder's listing stays unchanged.
    fs::path extracted = In("extracted-" + id);
    ReadBack read = ReadPackageBack(Out() / (id + ".zip"), extracted);
    ASSERT_EQ(read.problem, "");
    // Must stop here on a mismatch, because the loop indexes both lists with the same i. ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(read.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const auto& [name, bytes] = expected[i];
      const ReadEntry& entry = read.entries[i];
      SCOPED_TRACE(name);
      // Copied because operator[] on a map can insert and so can't be used through the const
      // entry. A field that was not reported reads as an empty string.
      std::map<std::string, std::string> f = entry.fields;
      EXPECT_EQ(entry.name, name);
      EXPECT_EQ(f["local_signature"], "04034b50");
      EXPECT_EQ(f["local_name"], name);
      // Bit 3 (value 8) of a zip entry's flags says that sizes and CRC follow the data instead of
      // standing in the local header, which would make the local comparisons below meaningless.
      EXPECT_EQ(std::stoi(f["flags"]) & 8, 0) << "data descriptor used";
      EXPECT_EQ(f["local_flags"], f["flags"]);
      EXPECT_EQ(f["size"], std::to_string(bytes.size()));
      EXPECT_EQ(f["data_size"], f["size"]);
      EXPECT_EQ(f["local_size"], f["size"]);
      EXPECT_EQ(f["local_compressed"], f["compressed"]);
      EXPECT_EQ(f["local_extra"], "0") << "no Zip64 or other extra field expected";
      EXPECT_EQ(f["data_crc"], f["crc"]);
      EXPECT_EQ(f["local_crc"], f["crc"]);
      // EXPECT_TRUE on a comparison keeps a mismatch from printing both contents, which can be
      // hundreds of kilobytes of binary data.
      EXPECT_TRUE(ReadFile(extracted / name) == bytes) << "content differs";
    }
  }

  ScratchFolder scratch_;
};

// The first sample's final output: what mefgen writes for it is its expected.xml.
TEST_F(PackageTest, SampleFinalOutputWithAttachmentsReadsBackIntact) {
  std::string final_output =
      ReadFile(SourceDir() / "demo" / "returns" / "head-of-household" / "expected.xml");
  // ReadFile returns an empty string for a file it can't open, so this is what catches a missing
  // sample.
  ASSERT_FALSE(final_output.empty());
  WriteFile(In("E-FILE/OKAF2345.IRS"), final_output);
  std::string scan = PdfBytes(300 * 1024, 7);  // incompressible: stored larger than 64 KB
  std::string letter = PdfBytes(2000, 8);
  WriteFile(In("scan-1.pdf"), scan);
  WriteFile(In("docs/letter_2020.pdf"), letter);

  // The header's EFIN, 391447, is the package's.
  std::string id = Pack({"--date", "2021-02-15", "--attach", In("scan-1.pdf"), "--attach",
                         In("docs/letter_2020.pdf"), In("E-FILE/OKAF2345.IRS"), Out()});
  ASSERT_TRUE(MatchesIdPattern(id)) << id;
  // The rest of the ID, seven characters, is not predictable here; only its pattern is checked
  // above.
  EXPECT_EQ(id.substr(0, 13), "3914472021046");  // EFIN, 2021, 15 February = day 46

  EXPECT_EQ(FolderNames(Out()), (std::set<std::string>{id + ".zip", "submission-ids.txt"}));
  EXPECT_EQ(ReadFile(Out() / "submission-ids.txt"), id + "\n");
  EXPECT_EQ(ModeOf(Out() / (id + ".zip")), 0600u);
  EXPECT_EQ(ModeOf(Out() / "submission-ids.txt"), 0600u);

  // The year here is the return's tax year, 2020, while the ID carries 2021 from the processing
  // date. The two are independent.
  std::string manifest = ExpectedManifest(id, "391447", "2020", "400012345");
  // Order matters: manifest, return, then the attachments in the order of their --attach options.
  // An attachment keeps only its file name, so docs/letter_2020.pdf is expected as
  // attachment/letter_2020.pdf.
  ExpectPackageHolds(id, {{"manifest/manifest.xml", manifest},
                          {"xml/submission.xml", final_output},
                          {"attachment/scan-1.pdf", scan},
                          {"attachment/letter_2020.pdf", letter}});

  fs::path extracted_manifest = In("extracted-" + id) / "manifest" / "manifest.xml";
  ToolRun report = RunMefvalidate(extracted_manifest, SourceDir() / "tools/mefpack/schemas");
  EXPECT_EQ(report.exit_status, 0);
  // at(0) throws when the validator printed nothing, which googletest reports as a failure of this
  // test.
  EXPECT_EQ(Lines(report.out).at(0), "Completed with 0 errors") << report.out;

  if (!fs::exists(IrsAttachmentsSchema())) return;  // the IRS schema is an extra check
  EXPECT_EQ(SchemaErrors(extracted_manifest, IrsAttachmentsSchema()), "");
}

// Every header value differs from the SampleHeader default, so a manifest filled with fixed values
// would not pass. The period must stay the full tax year, since ExpectedManifest derives both
// dates from the year.
TEST_F(PackageTest, ManifestTakesTheHeaderEfinAndValues) {
  SampleHeader header;
  header.efin = "654321";
  header.tax_year = "2021";
  header.period_begin = "2021-01-01";
  header.period_end = "2021-12-31";
  header.primary_ssn = "400011299";
  WriteFile(In("final.IRS"), SampleFinalOutput(header));
  // --efin may repeat the header's EFIN.
  for (const std::vector<std::string>& efin_option :
       {std::vector<std::string>{}, std::vector<std::string>{"--efin", "654321"}}) {
    // Both passes write to the same output folder, and each gets its own ID and its own expected
    // manifest.
    std::vector<std::string> args = efin_option;
    args.insert(args.end(), {"--date", "2022-12-31", In("final.IRS").string(), Out().string()});
    std::string id = Pack(args);
    // 2022 is not a leap year, so 31 December is day 365.
    EXPECT_EQ(id.substr(0, 13), "6543212022365");
    ExpectPackageHolds(
        id, {{"manifest/manifest.xml", ExpectedManifest(id, "654321", "2021", "400011299")},
             {"xml/submission.xml", SampleFinalOutput(header)}});
  }
}

// The date is taken before and after the run, so a run that crosses midnight may carry either day
// without failing.
TEST_F(PackageTest, ProcessingDateIsTodayWithoutDate) {
  WriteFile(In("final.IRS"), SampleFinalOutput());
  auto today = [] {
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // Exactly fits four digits of year, three of day and the terminating null: "2021046" needs 8
    // bytes.
    char text[8];
    strftime(text, sizeof text, "%Y%j", &local);
    return std::string(text);
  };
  std::string before = today();
  std::string id = Pack({"--efin", "123456", In("final.IRS"), Out()});
  // Skips the six EFIN digits: "1234562021046..." gives "2021046".
  std::string year_and_day = id.substr(6, 7);
  EXPECT_TRUE(year_and_day == before || year_and_day == today()) << id;
}

// EFIN and date are the same in all three runs, so the first 13 characters are equal and only the
// last seven can tell the IDs apart.
TEST_F(PackageTest, EveryRunIssuesANewIdAndJournalsItInOrder) {
  WriteFile(In("final.IRS"), SampleFinalOutput());
  std::vector<std::string> ids;
  for (int run = 0; run < 3; ++run)
    ids.push_back(Pack({"--efin", "123456", "--date", "2021-02-15", In("final.IRS"), Out()}));
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
  // Compared as a list, not a set: the runs follow one another, so the journal must show their
  // order.
  EXPECT_EQ(Lines(ReadFile(Out() / "submission-ids.txt")), ids);
  for (const std::string& id : ids) EXPECT_TRUE(fs::exists(Out() / (id + ".zip"))) << id;
}

TEST_F(PackageTest, FilesAre0600WhateverTheUmask) {
  WriteFile(In("final.IRS"), SampleFinalOutput());
  // The umask is process-wide and inherited by the child. With 0 nothing is masked, so 0600 can
  // only come from the mode the tool itself sets. It is restored straight after the run so that
  // later tests keep the usual one.
  mode_t saved = umask(0);
  std::string id = Pack({"--efin", "123456", In("final.IRS"), Out()});
  umask(saved);
  EXPECT_EQ(ModeOf(Out() / (id + ".zip")), 0600u);
  EXPECT_EQ(ModeOf(Out() / "submission-ids.txt"), 0600u);
}

// The public sample returns (MeF returns of other years), where they are: the
// header's values reach the manifest, or the run is refused with the reason.
struct PublicSample {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* file;
  const char* efin_option;      // "" for none
  // Thirteen characters: EFIN, year and day of year. The first six also serve as the EFIN expected
  // in the manifest.
  const char* expected_prefix;  // of the ID on success, empty on refusal
  const char* expected_year;
  const char* expected_ssn;
  // Chooses the branch: when it is not empty the run must be refused, and the prefix, year and SSN
  // are not looked at.
  const char* expected_error;  // part of the error line on refusal
};

// Failures name the case, not its bytes.
void PrintTo(const PublicSample& c, std::ostream* os) { *os << c.name; }

class PublicSampleTest : public PackageTest, public ::testing::WithParamInterface<PublicSample> {};

TEST_P(PublicSampleTest, PackagesOrRefuses) {
  const PublicSample& sample = GetParam();
  fs::path file = SourceDir().parent_path() / "shared" / "mef-data" / "samples" / sample.file;
  // The samples lie in a folder next to the checkout; without them the case is skipped, not
  // failed.
  if (!fs::exists(file)) GTEST_SKIP() << file << " is not on this machine";
  std::vector<std::string> args = {"--date", "2025-03-01"};
  if (*sample.efin_option != '\0') args.insert(args.end(), {"--efin", sample.efin_option});
  args.insert(args.end(), {file.string(), Out().string()});
  if (*sample.expected_error != '\0') {
    // Calls the tool directly, because Pack would record a failure for the nonzero exit this case
    // wants.
    ToolRun run = RunMefpack(args);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find(sample.expected_error), std::string::npos) << run.err;
    return;
  }
  std::string id = Pack(args);
  // 1 March 2025 is day 31 + 28 + 1 = 60, hence the "2025060" that ends the prefixes in the table.
  EXPECT_EQ(id.substr(0, 13), sample.expected_prefix);
  ExpectPackageHolds(
      id, {{"manifest/manifest.xml", ExpectedManifest(id, std::string(sample.expected_prefix, 6),
                                                      sample.expected_year, sample.expected_ssn)},
           {"xml/submission.xml", ReadFile(file)}});
}

// clang-format off
const PublicSample kPublicSamples[] = {
    {"HeaderEfin",        "ty2022-2022v5.2-df_return_sample.xml", "",       "1111112025060", "2022", "555002222", ""},
    {"EfinGivenNoneInHeader", "ty2023-2023v5.0-hoh-ben.xml",      "123456", "1234562025060", "2024", "400000081", ""},
    {"EfinDisagrees",     "ty2022-2022v5.2-df_return_sample.xml", "222222", "", "", "", "--efin 222222 differs from the return header's EFIN 111111"},
    {"MaskedHeaderEfin",  "ty2023-2023v5.0-mfj-zeus_two_w2s.xml", "123456", "", "", "", "return header EFIN '******' is not six digits"},
    {"ExemptOrgReturn",   "990-2014v5.0-valid.xml",               "123456", "", "", "", "the return header has no Filer/PrimarySSN"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Samples, PublicSampleTest, ::testing::ValuesIn(kPublicSamples),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
