// build/mefpack on bad input, one case a row: each gets exit status 1, one line
// on standard error that names the problem, nothing on standard output, and
// leaves the output folder as it was: no package, no partial file, no new ID
// in the journal (which already holds one ID from an earlier run).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/mefpack/sample_files.h"
#include "tests/tools/mefpack/tool_runner.h"

namespace {

// Runs mefpack on one bad input after another and checks that it fails with one clear line and
// changes nothing. Cases() holds the table; each row may alter a good scratch folder through its
// setup and gives the arguments and a part of the expected error. The test writes the good files,
// applies the setup, takes a snapshot, runs the tool and compares a second snapshot with the
// first. That order matters, because the files a case adds must count as the state before the run.
// The ID here is written to the journal beforehand, so an added or lost line shows up in the
// comparison.
constexpr char kEarlierId[] = "1234562021001abcdefg";

// The scratch folder of one case: final.IRS (a good final output), good.pdf,
// out/ (the output folder, its journal holding kEarlierId) and whatever the
// case adds. Paths in the arguments are relative to the scratch folder.
struct BadInput {
  // Also becomes the GoogleTest case name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // May be null, which leaves the good files as they are; such rows put the fault in the arguments
  // or the options.
  std::function<void(const fs::path& scratch)> setup;  // changes the good input
  std::vector<std::string> args;                       // "@/" stands for the scratch folder
  // Searched for anywhere in the error line, after "@/" has been replaced here as well, so a
  // message that names a path can be written in full.
  const char* expected;                                // part of the error line
  ToolOptions options = {};
  bool needs_non_root = false;  // permissions do not stop root
};

// Failures name the case, not its bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

void Write(const fs::path& scratch, const std::string& name, const std::string& content) {
  WriteFile(scratch / name, content);
}

// The content is captured by value because the returned function runs long after this call has
// ended. It replaces the good final.IRS that the test has already written.
std::function<void(const fs::path&)> FinalOutputHolding(std::string content) {
  return [content](const fs::path& scratch) { Write(scratch, "final.IRS", content); };
}

// The plain sample header carries no EFIN, as the NoEfinAnywhere case shows, so cases about a
// masked or differing EFIN put one in here.
SampleHeader HeaderWithEfin(const char* efin) {
  SampleHeader header;
  header.efin = efin;
  return header;
}

// Cases edit copies of this text, mostly by replacing or dropping one element, so that a single
// fault remains for the tool to find.
const std::string kGood = SampleFinalOutput();
// Gives an EFIN because the sample header has none; without it the tool would stop for that reason
// and not for the fault under test.
const std::vector<std::string> kDefaultArgs = {"--efin",     "123456",      "--date",
                                               "2021-02-15", "@/final.IRS", "@/out"};

// Puts the options before the operands. Args({}) gives just the two operands, and a case about the
// output folder passes operands of its own.
std::vector<std::string> Args(std::vector<std::string> before_operands,
                              std::vector<std::string> operands = {"@/final.IRS", "@/out"}) {
  std::vector<std::string> args = before_operands;
  args.insert(args.end(), operands.begin(), operands.end());
  return args;
}

// Each file gets its own --attach, in the given order: two attachments give --efin 123456 --attach
// A --attach B, then the final output and the folder.
std::vector<std::string> WithAttachments(std::vector<std::string> attachments) {
  std::vector<std::string> args = {"--efin", "123456"};
  for (const std::string& attachment : attachments)
    args.insert(args.end(), {"--attach", attachment});
  return Args(args);
}

// Lets a write fail partway without a full disk: the DiskFull case allows 64 KiB while its
// attachment has 300 KiB.
ToolOptions FileSizeLimit(long long bytes) {
  ToolOptions options;
  options.file_size_limit = bytes;
  return options;
}

ToolOptions StdoutFull() {
  ToolOptions options;
  options.stdout_to_dev_full = true;
  return options;
}

// The table is built on the first call and kept. It uses kGood and kDefaultArgs, which therefore
// stand above it in the file.
const std::vector<BadInput>& Cases() {
  static const std::vector<BadInput> cases = {
      // The final output.
      {"FinalOutputMissing", [](const fs::path& s) { fs::remove(s / "final.IRS"); }, kDefaultArgs,
       "cannot open file"},
      {"FinalOutputNotXml", FinalOutputHolding(PdfBytes(500)), kDefaultArgs, "Start tag expected"},
      {"FinalOutputEmpty", FinalOutputHolding(""), kDefaultArgs, "is empty"},
      {"FinalOutputNotAReturn",
       FinalOutputHolding("<?xml version=\"1.0\"?>\n<IRSSubmissionManifest "
                          "xmlns=\"http://www.irs.gov/efile\"/>\n"),
       kDefaultArgs, "is not a return: its root element is not Return"},
      {"ReturnInNoNamespace",
       FinalOutputHolding(Replaced(kGood, " xmlns=\"http://www.irs.gov/efile\"", "")), kDefaultArgs,
       "is not a return"},
      {"ReturnWithoutHeader",
       FinalOutputHolding("<Return xmlns=\"http://www.irs.gov/efile\"><ReturnData/></Return>"),
       kDefaultArgs, "is not a return: it has no ReturnHeader"},
      {"DocumentTypeDeclaration",
       FinalOutputHolding(
           Replaced(kGood, "<Return ", "<!DOCTYPE Return [<!ENTITY x \"y\">]>\r\n<Return ")),
       kDefaultArgs, "document type declaration"},
      {"NotUtf8",
       FinalOutputHolding(Replaced(kGood, "encoding=\"utf-8\"", "encoding=\"ISO-8859-1\"")),
       kDefaultArgs, "must be encoded in UTF-8"},
      // The return header.
      {"NoPrimarySsn", FinalOutputHolding(WithoutElement(kGood, "PrimarySSN")), kDefaultArgs,
       "the return header has no Filer/PrimarySSN"},
      {"NoTaxPeriodBegin", FinalOutputHolding(WithoutElement(kGood, "TaxPeriodBeginDt")),
       kDefaultArgs, "the return header has no TaxPeriodBeginDt"},
      {"NoTaxPeriodEnd", FinalOutputHolding(WithoutElement(kGood, "TaxPeriodEndDt")), kDefaultArgs,
       "the return header has no TaxPeriodEndDt"},
      {"NoTaxYear", FinalOutputHolding(WithoutElement(kGood, "TaxYr")), kDefaultArgs,
       "the return header has no TaxYr"},
      {"NoReturnType", FinalOutputHolding(WithoutElement(kGood, "ReturnTypeCd")), kDefaultArgs,
       "the return header has no ReturnTypeCd"},
      {"FiscalYearPeriod",
       FinalOutputHolding(
           Replaced(Replaced(kGood, "2020-01-01", "2020-02-01"), "2020-12-31", "2021-01-31")),
       kDefaultArgs,
       "return header tax period 2020-02-01 to 2021-01-31 is not the calendar year 2020 "
       "(2020-01-01 to 2020-12-31)"},
      {"PeriodOfAnotherYear",
       FinalOutputHolding(
           Replaced(Replaced(kGood, "2020-01-01", "2019-01-01"), "2020-12-31", "2019-12-31")),
       kDefaultArgs,
       "return header tax period 2019-01-01 to 2019-12-31 is not the calendar year 2020"},
      {"TaxYearNotAYear", FinalOutputHolding(Replaced(kGood, "<TaxYr>2020", "<TaxYr>20X0")),
       kDefaultArgs, "return header TaxYr '20X0' is not a year of four digits"},
      {"SsnEightDigits", FinalOutputHolding(Replaced(kGood, "400011234", "40001123")), kDefaultArgs,
       "return header PrimarySSN '40001123' is not nine digits"},
      {"SsnWithBlank", FinalOutputHolding(Replaced(kGood, "400011234", "400011234 ")), kDefaultArgs,
       "return header PrimarySSN '400011234 ' is not nine digits"},
      {"ReturnTypeNot1040", FinalOutputHolding(Replaced(kGood, ">1040<", ">1040SS<")), kDefaultArgs,
       "manifest FederalSubmissionTypeCd 1040 differs from ReturnTypeCd 1040SS"},
      // The EFIN.
      {"EfinFiveDigits", nullptr, Args({"--efin", "12345"}), "--efin '12345' is not six digits"},
      {"EfinWithLetter", nullptr, Args({"--efin", "12345a"}), "--efin '12345a' is not six digits"},
      {"HeaderEfinMasked", FinalOutputHolding(SampleFinalOutput(HeaderWithEfin("******"))),
       Args({"--efin", "123456"}), "return header EFIN '******' is not six digits"},
      {"EfinDisagreesWithHeader", FinalOutputHolding(SampleFinalOutput(HeaderWithEfin("111111"))),
       Args({"--efin", "222222"}), "--efin 222222 differs from the return header's EFIN 111111"},
      {"NoEfinAnywhere", nullptr, Args({}),
       "no EFIN: the return header has no OriginatorGrp/EFIN; give one with --efin"},
      // The processing date.
      {"DateNotInCalendar", nullptr, Args({"--efin", "123456", "--date", "2021-02-29"}),
       "--date '2021-02-29' is not a date written YYYY-MM-DD"},
      {"DateOtherForm", nullptr, Args({"--efin", "123456", "--date", "15.02.2021"}),
       "--date '15.02.2021' is not a date"},
      // The attachments.
      {"AttachmentNotPdf", [](const fs::path& s) { Write(s, "notes.pdf", "plain text\n"); },
       WithAttachments({"@/good.pdf", "@/notes.pdf"}),
       "notes.pdf is not a PDF: it does not start with %PDF-"},
      {"AttachmentTooLarge",
       [](const fs::path& s) {
         // The PDF start is needed so that the size is the only thing wrong with the file.
         Write(s, "big.pdf", "%PDF-1.4\n");
         // 60 * 1024 * 1024 is 62914560, the largest size allowed, so one byte more gives the
         // 62914561 in the expected message.
         fs::resize_file(s / "big.pdf", 60 * 1024 * 1024 + 1);  // sparse
       },
       WithAttachments({"@/big.pdf"}),
       "big.pdf is larger than 60 MB (62914561 bytes; at most 62914560)"},
      {"AttachmentUpperCase", [](const fs::path& s) { Write(s, "Scan.pdf", PdfBytes(100)); },
       WithAttachments({"@/Scan.pdf"}), "entry name 'attachment/Scan.pdf' is not lower case"},
      {"AttachmentBlank", [](const fs::path& s) { Write(s, "my scan.pdf", PdfBytes(100)); },
       WithAttachments({"@/my scan.pdf"}), "entry name 'attachment/my scan.pdf' has a blank"},
      {"AttachmentAmpersand", [](const fs::path& s) { Write(s, "a&b.pdf", PdfBytes(100)); },
       WithAttachments({"@/a&b.pdf"}), "entry name 'attachment/a&b.pdf' contains '&'"},
      {"AttachmentQuote", [](const fs::path& s) { Write(s, "o'hara.pdf", PdfBytes(100)); },
       WithAttachments({"@/o'hara.pdf"}), "entry name 'attachment/o'hara.pdf' contains '''"},
      {"AttachmentDoubleDot", [](const fs::path& s) { Write(s, "scan..pdf", PdfBytes(100)); },
       WithAttachments({"@/scan..pdf"}), "entry name 'attachment/scan..pdf' contains '..'"},
      {"AttachmentNonAscii", [](const fs::path& s) { Write(s, "re\xC3\xA7u.pdf", PdfBytes(100)); },
       WithAttachments({"@/re\xC3\xA7u.pdf"}), "character that is not printable ASCII"},
      {"AttachmentNameTooLong",
       [](const fs::path& s) { Write(s, std::string(61, 'a') + ".pdf", PdfBytes(100)); },
       WithAttachments({"@/" + std::string(61, 'a') + ".pdf"}), "is longer than 64 bytes (65)"},
      {"AttachmentNamedTwice",
       [](const fs::path& s) {
         // The two files lie in different folders but share the name scan.pdf, and the name inside
         // the package leaves the folder out, so they collide.
         Write(s, "a/scan.pdf", PdfBytes(100, 1));
         Write(s, "b/scan.pdf", PdfBytes(100, 2));
       },
       WithAttachments({"@/a/scan.pdf", "@/b/scan.pdf"}),
       "attachment name scan.pdf is given twice"},
      {"AttachmentMissing", nullptr, WithAttachments({"@/gone.pdf"}),
       "gone.pdf: No such file or directory"},
      {"AttachmentIsFolder", [](const fs::path& s) { fs::create_directory(s / "folder.pdf"); },
       WithAttachments({"@/folder.pdf"}), "folder.pdf is not a regular file"},
      // The output folder.
      {"OutputFolderMissing", nullptr, Args({"--efin", "123456"}, {"@/final.IRS", "@/gone"}),
       "output folder @/gone: No such file or directory"},
      {"OutputFolderIsFile", nullptr, Args({"--efin", "123456"}, {"@/final.IRS", "@/final.IRS"}),
       "Not a directory"},
      {"OutputFolderReadOnly",
       [](const fs::path& s) {
         // Without write permission no file can be created in the folder, though it can still be
         // listed. Root is not held back by this, hence the true at the end of the row.
         fs::permissions(s / "out", fs::perms::owner_read | fs::perms::owner_exec);
       },
       kDefaultArgs,
       "Permission denied",
       {},
       true},
      // /sys takes no new files, not even from root.
      {"OutputFolderNobodyWrites", nullptr, Args({"--efin", "123456"}, {"@/final.IRS", "/sys"}),
       "output folder /sys: cannot open the ID journal submission-ids.txt"},
      {"JournalIsALink",
       [](const fs::path& s) {
         // The link's target lies inside the scratch folder, so the snapshot would also show a
         // write that went through the link.
         Write(s, "elsewhere.txt", "not a journal\n");
         // The test has already written a journal under this name, and create_symlink fails if the
         // name exists.
         fs::remove(s / "out" / "submission-ids.txt");
         // The link is a plain one, not a loop; the expected text is the system's message for
         // ELOOP, which open also gives when told not to follow a link.
         fs::create_symlink(s / "elsewhere.txt", s / "out" / "submission-ids.txt");
       },
       kDefaultArgs,
       "cannot open the ID journal submission-ids.txt: Too many levels of symbolic links"},
      {"DiskFull", [](const fs::path& s) { Write(s, "big.pdf", PdfBytes(300 * 1024)); },
       WithAttachments({"@/big.pdf"}), "cannot write the package", FileSizeLimit(64 * 1024)},
      {"IdCannotBePrinted", nullptr, kDefaultArgs,
       "cannot write the Submission ID to standard output", StdoutFull()},
      // The command line.
      {"NoArguments", nullptr, {}, "expected FINAL_OUTPUT and OUTDIR, got 0 arguments; usage:"},
      {"UnknownOption", nullptr, Args({"--zip"}), "unknown option --zip; usage:"},
      {"OptionWithoutValue", nullptr, {"@/final.IRS", "@/out", "--efin"}, "--efin needs a value"},
  };
  return cases;
}

// Turns "@/out" into "/tmp/x/out" when the scratch folder is /tmp/x. Text without "@/", such as
// /sys, comes back unchanged.
std::string InScratch(const std::string& text, const fs::path& scratch) {
  std::string result = text;
  // Only the "@" is replaced and the slash stays. Each search starts again at the front, so the
  // loop ends only if the scratch path itself holds no "@/".
  for (size_t at; (at = result.find("@/")) != std::string::npos;)
    result.replace(at, 1, scratch.string());
  return result;
}

// Every file under `folder` with its content (links as "-> target").
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Relative names keep the keys short and independent of where the scratch folder lies.
    std::string name = fs::relative(entry.path(), folder).string();
    // Links must be tested first, because is_regular_file follows a link and would record the
    // target's content under the link's name.
    if (entry.is_symlink())
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[name] = entry.file_size() <= 1024 * 1024 ? ReadFile(entry.path())
                                                     : "size " + std::to_string(entry.file_size());
  }
  // Folders themselves are not recorded, nor are permissions, so a changed mode does not count as
  // a difference. Files above 1 MiB are compared by size only, which spares reading the 60 MB
  // attachment twice.
  return files;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, OneLineExitOneNothingLeftBehind) {
  const BadInput& input = GetParam();
  // Skips before anything is created, since the run would succeed for root and the case would fail
  // for no fault of the tool.
  if (input.needs_non_root && geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  ScratchFolder scratch;
  const fs::path& s = scratch.path;
  WriteFile(s / "final.IRS", kGood);
  WriteFile(s / "good.pdf", PdfBytes(1000));
  WriteFile(s / "out" / "submission-ids.txt", std::string(kEarlierId) + "\n");
  // Runs after the good files are in place so that it can remove or overwrite them; an empty
  // function counts as false and is skipped.
  if (input.setup) input.setup(s);
  // Taken after the setup, so the case's own files are expected to be there after the run too.
  std::map<std::string, std::string> before = Snapshot(s);

  std::vector<std::string> args;
  for (const std::string& arg : input.args) args.push_back(InScratch(arg, s));
  ToolRun run = RunMefpack(args, input.options);

  EXPECT_EQ(run.exit_status, 1);
  // Standard output is where a Submission ID would be printed, so a failed run must not leave text
  // there that a caller could take for one.
  EXPECT_EQ(run.out, "");
  std::string expected = "mefpack: ";
  // Compares just the first nine characters with "mefpack: "; a shorter error text gives a nonzero
  // result and fails.
  EXPECT_EQ(run.err.compare(0, expected.size(), expected), 0) << run.err;
  EXPECT_NE(run.err.find(InScratch(input.expected, s)), std::string::npos) << run.err;
  // Guards the next check: on empty text find returns npos and size() - 1 wraps to the same value,
  // so the two would be equal and the check would pass.
  ASSERT_FALSE(run.err.empty());
  // The first newline must be the last character, which rules out both a second line and a missing
  // line end.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
  // Gives back the write permission that OutputFolderReadOnly took away, as entries in the folder
  // cannot be deleted without it.
  fs::permissions(s / "out", fs::perms::owner_all);
  // Equal maps mean no file was added, removed or altered anywhere in the scratch folder, inputs
  // and journal included.
  EXPECT_EQ(Snapshot(s), before) << "the run left files behind or changed them";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
