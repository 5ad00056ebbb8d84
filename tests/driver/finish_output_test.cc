// Finishing a run: the backup log, the IP-address check, the validator's
// verdict on the screen, the final output in E-FILE or the refusal, and the
// files each ending leaves. Each story runs build/mefgen on the simple return
// (tests/data/driver/simple_return) with a validator written for the story.
#include "mefgen/driver/finish_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mefgen/platform/text_file.h"
#include "tests/driver/run_stories.h"

namespace mefgen {
namespace {

using testing::BuildDir;
using testing::CopyStory;
using testing::CrLf;
using testing::ExpectGoldenScreen;
using testing::FolderNames;
using testing::ReadTestData;
using testing::RunFolder;
using testing::RunProgram;
using testing::ScreenRow;
using testing::WriteValidatorScript;

// These are paths on the host, with forward slashes. The screen and the backup log show the same
// files with backslashes. The XML and the result file take their stem R0001 from the print data
// file.
const std::string kXml = "E-FBAK/R0001.XML";
const std::string kResult = "E-FBAK/R0001.TXT";
const std::string kLog = "E-FBAK/EFLOG20.DAT";
const std::string kFinal = "E-FILE/SMIT6789.IRS";
const std::string kPrintData = "PRDATA/R0001.TXT";
// The run writes this line itself when the validator gives no usable report. It appears on row 6
// of the screen and becomes the content of the result file.
const std::string kNoReport = "Schema validator did not run or wrote no report.";
const std::string kRefusedRow21 =
    "Final e-file output for E-FILE folder will NOT be generated!If you need help,";
const std::string kRefusedRow22 = "send files E-FBAK\\R0001.TXT and E-FBAK\\R0001.XML to Quarnby.";
const std::string kRefusedRow24 = "Press any key to exit e-file and return to Main Window.";

// The simple return with its return-header section replaced.
void WriteHeaderSection(const RunFolder& folder, const std::vector<std::string>& fields) {
  // Call this after CopyStory, since it writes over the print data that the story brought. F30
  // holds the SSN, F32 the name control and F40 the IP address; leaving a field out of the list
  // makes a return without it.
  std::vector<std::string> lines = {"E-FILE RETURN HEADER"};
  lines.insert(lines.end(), fields.begin(), fields.end());
  // The "#" closes the header section. The records after it are the same for every caller, so the
  // stories differ in their header fields alone.
  lines.insert(lines.end(), {"#", "00000001RET   1040     1           1", "F1   1", "#",
                             "00000001SUM            1           1", "#"});
  folder.Write(kPrintData, CrLf(lines));
}

// A validator whose report is the given lines.
void WriteReport(const RunFolder& folder, const std::vector<std::string>& lines) {
  // The quoted 'REPORT' keeps the shell from expanding anything in the lines. A report line that
  // is exactly REPORT would end the report early. The lines end in LF, not CR LF.
  std::string body = "cat <<'REPORT'\n";
  for (const std::string& line : lines) body += line + "\n";
  WriteValidatorScript(folder, body + "REPORT\n");
}

TEST(FinishOutputTest, APassWritesTheFinalOutputAsACopyOfTheXml) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WriteReport(folder, {"Completed with 0 errors", "No schema folder: only well-formedness"});
  folder.MakeFolder("E-FBAK");
  // The log starts with the line of an earlier run, so that the check below can tell appending
  // from overwriting.
  folder.Write(kLog, "111111111 E-FBAK\\R0000.XML E-FILE\\SMIT1111.IRS\r\n");

  auto run = RunProgram(folder);
  EXPECT_EQ(0, run.exit_status);
  ExpectGoldenScreen("driver/pass/screen.txt", run.screen);
  const std::string xml = folder.Read(kXml);
  // rfind with position 0 matches only at the very start. It also shows that the XML has content,
  // since two empty files would pass the comparison that follows.
  EXPECT_EQ(0u, xml.rfind("<?xml", 0));
  EXPECT_EQ(xml, folder.Read(kFinal));
  EXPECT_FALSE(folder.Exists(kPrintData));
  EXPECT_EQ(
      "111111111 E-FBAK\\R0000.XML E-FILE\\SMIT1111.IRS\r\n"
      "123456789 E-FBAK\\R0001.XML E-FILE\\SMIT6789.IRS\r\n",
      folder.Read(kLog));
  // The result file holds the whole report with its LF ends, although the pass was decided by the
  // first line alone.
  EXPECT_EQ("Completed with 0 errors\nNo schema folder: only well-formedness\n",
            folder.Read(kResult));
}

TEST(FinishOutputTest, OnlyAFirstLineStartingWithCompletedWithNoErrorsPasses) {
  struct Case {
    std::vector<std::string> report;
    std::string row4;
    bool passes;
  };
  const std::string prompt = "Pre-transmission error-checking: ";
  // On a pass, row 4 shows the first report line with a period added, so a line that has its own
  // period shows two. "Completed with 10 errors" contains "0 errors" but does not start with
  // "Completed with 0 errors", and a passing line in second place comes too late.
  const Case cases[] = {
      {{"Completed with 0 errors"}, prompt + "Completed with 0 errors.", true},
      {{"Completed with 0 errors."}, prompt + "Completed with 0 errors..", true},
      {{"Completed with 0 errors, 2 warnings", "x"},
       prompt + "Completed with 0 errors, 2 warnings.",
       true},
      {{"Note: no schema", "Completed with 0 errors"}, prompt + "Error(s) found:", false},
      {{"Completed with 0 error"}, prompt + "Error(s) found:", false},
      {{"completed with 0 errors"}, prompt + "Error(s) found:", false},
      {{"Completed with 10 errors"}, prompt + "Error(s) found:", false},
      {{""}, prompt + "Error(s) found:", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report.front());
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WriteReport(folder, c.report);
    auto run = RunProgram(folder);
    EXPECT_EQ(c.row4, ScreenRow(run.screen, 4));
    EXPECT_EQ(c.passes, folder.Exists(kFinal));
    // The prompt on row 24 belongs to the refusal; after a pass that row stays blank.
    EXPECT_EQ(c.passes ? "" : kRefusedRow24, ScreenRow(run.screen, 24));
  }
}

TEST(FinishOutputTest, ALongReportFillsThirteenRowsAndPointsToTheResultFile) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // The line ends at the end of the text are taken off, so that the result file can be compared
  // below with the report plus exactly one LF.
  std::string report = ReadTestData("driver/refused/report.txt");
  while (!report.empty() && (report.back() == '\n' || report.back() == '\r')) report.pop_back();
  folder.WriteValidator(report);
  // A final output of an earlier run of this return must not survive.
  folder.Write(kFinal, "an earlier final output");

  auto run = RunProgram(folder);
  EXPECT_EQ(0, run.exit_status);
  ExpectGoldenScreen("driver/refused/screen.txt", run.screen);
  EXPECT_FALSE(folder.Exists(kFinal));
  EXPECT_FALSE(folder.Exists(kPrintData));
  EXPECT_TRUE(folder.Exists(kXml));
  EXPECT_EQ(report + "\n", folder.Read(kResult));  // kept as the validator wrote it
  // The log line is written for a refused return too, and it names the final output even though
  // that file does not exist.
  EXPECT_EQ("123456789 E-FBAK\\R0001.XML E-FILE\\SMIT6789.IRS\r\n", folder.Read(kLog));
}

TEST(FinishOutputTest, ReportLinesTakeTheRowsTheyWrapOver) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  const std::string wide(200, 'w');
  // The report starts on row 6. The 200 characters wrap into 80, 80 and 40 and take rows 7 to 9,
  // so the empty line falls on row 10. The "Completed with" line ends the display, and what
  // follows it is not shown.
  WriteReport(folder, {"first", wide, "", "after", "Completed with 3 errors", "never shown"});
  auto run = RunProgram(folder);
  EXPECT_EQ("first", ScreenRow(run.screen, 6));
  EXPECT_EQ(std::string(80, 'w'), ScreenRow(run.screen, 7));
  EXPECT_EQ(std::string(80, 'w'), ScreenRow(run.screen, 8));
  EXPECT_EQ(std::string(40, 'w'), ScreenRow(run.screen, 9));
  EXPECT_EQ("", ScreenRow(run.screen, 10));  // an empty line takes a row
  EXPECT_EQ("after", ScreenRow(run.screen, 11));
  EXPECT_EQ("Completed with 3 errors", ScreenRow(run.screen, 12));
  EXPECT_EQ("", ScreenRow(run.screen, 13));
  EXPECT_EQ(kRefusedRow21, ScreenRow(run.screen, 21));
}

TEST(FinishOutputTest, ALineThatWouldPassRow18GivesWayToTheMoreLine) {
  // Twelve one-row lines, then one of two rows: it would end on row 19.
  std::vector<std::string> report;
  // The twelve lines fill rows 6 to 17, which leaves row 18 as the last row for the report.
  for (int i = 1; i <= 12; ++i) report.push_back("error " + std::to_string(i));
  // One character more than a row holds makes this line two rows high, so it would need rows 18
  // and 19.
  report.push_back(std::string(81, 'x'));
  report.push_back("Completed with 13 errors");
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WriteReport(folder, report);
  auto run = RunProgram(folder);
  EXPECT_EQ("error 12", ScreenRow(run.screen, 17));
  EXPECT_EQ("... and more! View or print file E-FBAK\\R0001.TXT for complete message.",
            ScreenRow(run.screen, 18));
  // The long line is left out as a whole: its first 80 characters do not appear on row 18, nor its
  // last one on row 19.
  EXPECT_EQ("", ScreenRow(run.screen, 19));
}

TEST(FinishOutputTest, WithoutAnIpAddressTheValidatorDoesNotRun) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"no address", {"F30  123456789", "F32  SMIT"}},
      {"an address of 7 characters", {"F30  123456789", "F32  SMIT", "F40  1.2.3.4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WriteHeaderSection(folder, c.fields);
    // The mark file shows whether the validator was started. Its report would pass the return, so
    // a skipped IP check would also show up as a final output.
    WriteValidatorScript(folder, "touch VALIDATOR-RAN\necho 'Completed with 0 errors'\n");
    folder.Write(kFinal, "an earlier final output");
    auto run = RunProgram(folder);
    EXPECT_EQ(0, run.exit_status);
    ExpectGoldenScreen("driver/ip_missing/screen.txt", run.screen);
    EXPECT_FALSE(folder.Exists("VALIDATOR-RAN"));
    // The run writes this text in place of a validator's report, with a CR LF end like its other
    // own lines.
    EXPECT_EQ("IP Address Error! Check internet connection.\r\n", folder.Read(kResult));
    // The final output of the earlier run has to go even though this run stops before the
    // validator.
    EXPECT_FALSE(folder.Exists(kFinal));
    EXPECT_TRUE(folder.Exists(kXml));
    EXPECT_EQ("123456789 E-FBAK\\R0001.XML E-FILE\\SMIT6789.IRS\r\n", folder.Read(kLog));
  }
}

TEST(FinishOutputTest, AValidatorThatGivesNoReportRefusesTheReturn) {
  struct Case {
    const char* name;
    const char* program;  // the validator file; none when null
    std::filesystem::perms perms;
  };
  using std::filesystem::perms;
  // Three of the programs would print a passing line. The one killed by a signal does print it,
  // yet it counts as giving no report, so the way the validator ended matters as well as what it
  // wrote.
  const Case cases[] = {
      {"silent", "#!/bin/sh\nexit 0\n", perms::owner_all},
      {"missing", nullptr, perms::none},
      {"not executable", "#!/bin/sh\necho 'Completed with 0 errors'\n",
       perms::owner_read | perms::owner_write},
      {"killed by a signal", "#!/bin/sh\necho 'Completed with 0 errors'\nkill -9 $$\n",
       perms::owner_all},
      {"its interpreter missing", "#!/no/such/shell\necho 'Completed with 0 errors'\n",
       perms::owner_all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    // A report left by an earlier run must not be taken for this run's. The check of the result
    // file below expects it to be replaced.
    folder.Write(kResult, "a report of an earlier run\n");
    if (c.program != nullptr) {
      const std::string validator = "XUS2020/XMLSchemaValidator.exe";
      folder.Write(validator, c.program);
      // The permissions are set exactly as given, replacing those the file was created with.
      // Without any execute bit not even root can start it.
      std::filesystem::permissions(folder.path() + "/" + validator, c.perms);
    }
    auto run = RunProgram(folder);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ("Pre-transmission error-checking: Error(s) found:", ScreenRow(run.screen, 4));
    EXPECT_EQ(kNoReport, ScreenRow(run.screen, 6));
    EXPECT_EQ(kRefusedRow21, ScreenRow(run.screen, 21));
    EXPECT_EQ(kRefusedRow22, ScreenRow(run.screen, 22));
    EXPECT_EQ(kRefusedRow24, ScreenRow(run.screen, 24));
    EXPECT_EQ(kNoReport + "\r\n", folder.Read(kResult));
    EXPECT_FALSE(folder.Exists(kFinal));
  }
}

TEST(FinishOutputTest, TheBackupLogLineWithoutAnSsnStartsWithNineBlanks) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WriteHeaderSection(folder, {"F32  SMIT", "F40  192.168.10.20"});
  WriteReport(folder, {"Completed with 0 errors"});
  auto run = RunProgram(folder);
  EXPECT_EQ("Generating final output E-FILE\\SMIT    .IRS.", ScreenRow(run.screen, 6));
  // The missing SSN gives nine blanks, and one more separates it from the XML path, so the line
  // starts with ten. The last four of the nine blanks go into the file name.
  EXPECT_EQ("          E-FBAK\\R0001.XML E-FILE\\SMIT    .IRS\r\n", folder.Read(kLog));
  EXPECT_TRUE(folder.Exists("E-FILE/SMIT    .IRS"));
}

TEST(FinishOutputTest, TheFinalOutputNameCannotLeaveEFile) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // The SSN is the nine characters 12345/\89. Its last four, /\89, become __89, and the name
  // control ../ becomes .._ so the name is ..___89.IRS and has no separator left.
  WriteHeaderSection(folder, {"F30  12345/\\89", "F32  ../", "F40  192.168.10.20"});
  WriteReport(folder, {"Completed with 0 errors"});
  auto run = RunProgram(folder);
  EXPECT_EQ("Generating final output E-FILE\\..___89.IRS.", ScreenRow(run.screen, 6));
  EXPECT_TRUE(folder.Exists("E-FILE/..___89.IRS"));
  // The SSN of the log line and the XML keep what the return says.
  EXPECT_EQ("12345/\\89 E-FBAK\\R0001.XML E-FILE\\..___89.IRS\r\n", folder.Read(kLog));
  // The replacement is made for the file name only; the XML still has the slash of the name
  // control.
  EXPECT_NE(std::string::npos, folder.Read(kXml).find("<PrimaryNameControlTxt>../<"));
}

TEST(IrsPathTest, CapturedCharactersThatCouldLeaveTheFolderBecomeUnderscores) {
  struct Case {
    std::string name_control;
    std::string ssn;
    std::string irs_path;
  };
  // The name takes the last four characters of the SSN, however long it is: the 8 characters
  // 12345, tab, CR and \x7f give 5__\x7f. Slashes, backslashes and control characters below the
  // blank become underscores. Dots, blanks, \x7f and \xe9 stay as they are.
  const Case cases[] = {
      {"SMIT", "123456789", "E-FILE\\SMIT6789.IRS"},
      {"", "         ", "E-FILE\\    .IRS"},
      {"SMIT", "", "E-FILE\\SMIT.IRS"},
      {"A/B", "12345\\789", "E-FILE\\A_B_789.IRS"},
      {"..", "1234/../x", "E-FILE\\...._x.IRS"},
      {std::string("A\nB\x1f", 4), std::string("12345\t\r\x7f", 8), "E-FILE\\A_B_5__\x7f.IRS"},
      {"O'NE", "12345678\xe9", "E-FILE\\O'NE678\xe9.IRS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.irs_path);
    EXPECT_EQ(c.irs_path, IrsPathFor(c.name_control, c.ssn));
  }
}

TEST(ReportLineRowsTest, EightyCharactersARow) {
  // clang-format off
  const std::pair<uint64_t, uint64_t> cases[] = {
      {0, 1}, {1, 1}, {80, 1}, {81, 2}, {160, 2}, {161, 3}, {200, 3}, {1040, 13}, {1041, 14},
      // Lines too long for a 32-bit count must not come out as no rows.
      {(uint64_t{1} << 32) - 80, 53687091}, {uint64_t{1} << 32, 53687092},
      {~uint64_t{0}, ~uint64_t{0} / 80 + 1},
  };
  // clang-format on
  for (const auto& [length, rows] : cases) {
    SCOPED_TRACE(length);
    // An empty line takes one row, and a started row counts in full, so 81 characters take 2. For
    // the largest length, adding 79 before dividing by 80 would overflow and give 0 rows.
    EXPECT_EQ(rows, ReportLineRows(length));
  }
}

// However long a report line, it takes its rows: a first line of 2^32-80
// characters fills far more than 13 rows and refuses the return.
TEST(ShowReportTest, AnEndlessFirstLineRefusesTheReturn) {
  // 13 rows hold 1040 characters, so 1041 is the shortest line that no longer fits.
  for (uint64_t length : {uint64_t{1041}, (uint64_t{1} << 32) - 80}) {
    SCOPED_TRACE(length);
    RunFolder folder;
    testing::TestRun run(folder);
    // ShowReport is called directly here, without the run that normally comes before it, so the
    // test supplies the path that the "more" line shows.
    run.ctx().resultPath = "E-FBAK\\R0001.TXT";
    testing::LongLineSource report(length, 'e', "\r\nCompleted with 1 errors\r\n");
    LineReader reader;
    reader.Attach(report);
    // The verdict is written where the cursor stands. With no prompt printed first, row 4 holds
    // only "Error(s) found:".
    run.console().Locate(4, 1);
    // The result counts the rows the line would need, not the rows shown: 14 for 1041 characters,
    // although only the "more" line appears, on row 6.
    EXPECT_EQ(ReportLineRows(length), ShowReport(run.ctx(), reader));
    EXPECT_EQ("Error(s) found:", run.console().Row(4));
    EXPECT_EQ("... and more! View or print file E-FBAK\\R0001.TXT for complete message.",
              run.console().Row(6));
  }
}

TEST(ValidatorTimeLimitTest, ComesFromTheVariableOrIs300Seconds) {
  struct Case {
    const char* text;
    int seconds;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, 300}, {"", 300}, {"30", 30}, {"1", 1}, {"0", 300}, {"-5", 300}, {"+5", 300},
      {" 5", 300}, {"5s", 300}, {"abc", 300}, {"2147483647", 2147483647},
      {"2147483648", 300}, {"99999999999999999999", 300},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The label tells an unset variable from an empty one, and keeps the null pointer out of the
    // message.
    SCOPED_TRACE(c.text == nullptr ? "(unset)" : c.text);
    // Only plain digits from 1 up to the largest 32-bit int are taken. A sign, a blank, a unit,
    // zero or 2147483648 gives the default of 300.
    EXPECT_EQ(c.seconds, ValidatorTimeLimitFrom(c.text));
  }
}

// A validator past its time limit is stopped with everything it started,
// and its silence refuses the return.
TEST(FinishOutputTest, AValidatorPastItsTimeLimitRefusesTheReturn) {
  struct Case {
    const char* limit;
    std::string line;
  };
  const Case cases[] = {
      {"1", "Schema validator did not finish within 1 second."},
      {"2", "Schema validator did not finish within 2 seconds."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    // The script leaves a sleep in the background and notes its process number, prints a passing
    // line and then sleeps itself. The line it printed in time does not count once the limit is
    // over.
    WriteValidatorScript(folder,
                         "sleep 100 &\necho $! > LEFT.PID\necho 'Completed with 0 errors'\n"
                         "sleep 100\n");
    testing::ProgramSettings timed;
    timed.environment = std::string("MEFGEN_VALIDATOR_TIMEOUT=") + c.limit;
    auto run = RunProgram(folder, "", timed);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ("Pre-transmission error-checking: Error(s) found:", ScreenRow(run.screen, 4));
    EXPECT_EQ(c.line, ScreenRow(run.screen, 6));
    EXPECT_EQ(kRefusedRow21, ScreenRow(run.screen, 21));
    EXPECT_EQ(c.line + "\r\n", folder.Read(kResult));
    EXPECT_FALSE(folder.Exists(kFinal));
    std::string left = folder.Read("LEFT.PID");
    // This takes off the LF that echo wrote after the number. The file must not be empty, as
    // pop_back on an empty string is undefined.
    left.pop_back();
    // The background sleep would last 100 seconds if only the script itself were stopped.
    EXPECT_TRUE(testing::ProcessEnds(left));
  }
}

TEST(FinishOutputTest, ShellCharactersInTheFileNameRunNothing) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // A shell that read this name as part of a command would run the touch commands in it and leave
  // files behind.
  const std::string name = "R;touch PWNED;$(touch PWNED2)`touch PWNED3`|x&.TXT";
  // CURFILE.TXT tells the run which print data file to read, so the odd name enters the run here.
  // The next line puts the story's data under that name.
  folder.Write("CURFILE.TXT", "PRDATA\\" + name + "\r\n");
  folder.Write("PRDATA/" + name, folder.Read(kPrintData));
  // printf adds no line end, so ARGUMENT holds exactly what the validator got as its first
  // argument.
  WriteValidatorScript(folder, "printf '%s' \"$1\" > ARGUMENT\necho 'Completed with 0 errors'\n");
  auto run = RunProgram(folder);
  EXPECT_EQ("Generating final output E-FILE\\SMIT6789.IRS.", ScreenRow(run.screen, 6));
  EXPECT_EQ("E-FBAK/R;touch PWNED;$(touch PWNED2)`touch PWNED3`|x&.XML", folder.Read("ARGUMENT"));
  for (const char* stray : {"PWNED", "PWNED2", "PWNED3", "x", "E-FBAK/PWNED"}) {
    EXPECT_FALSE(folder.Exists(stray)) << stray;
  }
}

// Write failures end on the error screen with code 61; which file the key
// removes depends on whether the XML was complete. A file-size limit makes
// the writes fail: set before the run, or lowered by the validator while the
// run waits for it. The run must not die of SIGXFSZ on the way.
TEST(FinishOutputTest, WriteFailuresAreReported) {
  if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "no prlimit";
  // clang-format off
  struct Case {
    const char* name;
    long limit_blocks;          // of 512 bytes, from the start; the XML has 549 bytes
    std::string validator;      // a validator body
    const char* message;
    bool xml_kept;
    bool print_data_kept;
  };
  // clang-format on
  const std::string lower_limit = "prlimit --pid $PPID --fsize=10\n";  // on the run
  // One block is 512 bytes, too few for the XML's 549. Two blocks hold the XML, but the log is
  // already 1024 bytes long and cannot grow. The lowered limit of 10 bytes applies to the run and
  // not to the validator it has already started, which can still write its report.
  const Case cases[] = {
      {"the XML", 1, "echo 'Completed with 0 errors'\n", "Report Error  61/Line  41 to Quarnby.",
       false, true},
      // The log already holds 1024 bytes.
      {"the backup log", 2, "echo 'Completed with 0 errors'\n",
       "Report Error  61/Line  51 to Quarnby.", true, false},
      {"the result file of a silent validator", 0, lower_limit,
       "Report Error  61/Line  61 to Quarnby.", true, false},
      {"the final output", 0, lower_limit + "echo 'Completed with 0 errors'\n",
       "Report Error  61/Line  71 to Quarnby.", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    folder.MakeFolder("E-FBAK");
    // 1022 letters and the CR LF make the 1024 bytes that the second case needs.
    folder.Write(kLog, std::string(1022, 'L') + "\r\n");
    WriteValidatorScript(folder, c.validator);
    testing::ProgramSettings limited;
    // The cases with 0 start without a limit: their XML is written in full before the validator
    // lowers it.
    limited.file_size_blocks = c.limit_blocks;
    auto run = RunProgram(folder, "", limited);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ(std::string(19, ' ') + c.message, ScreenRow(run.screen, 10));
    EXPECT_EQ(c.xml_kept, folder.Exists(kXml));
    EXPECT_EQ(c.print_data_kept, folder.Exists(kPrintData));
    EXPECT_FALSE(folder.Exists(kFinal));
    // A final output that was begun and could not be completed must not stay in E-FILE under any
    // name.
    EXPECT_EQ((std::vector<std::string>{}), FolderNames(folder, "E-FILE"));
  }
}

TEST(FinishOutputTest, CtrlDAfterTheXmlIsCompleteKeepsTheFinalOutput) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WriteValidatorScript(folder,
                       "ln -s /dev/full E-FILE/SMIT6789.IRS\necho 'Completed with 0 errors'\n");
  auto run = RunProgram(folder, "\x04");
  EXPECT_EQ(std::string(19, ' ') + "Report Error  2/Line  70 to Quarnby.",
            ScreenRow(run.screen, 10));
  // is_symlink looks at the link itself and not at the device it points to, so this shows that the
  // run left the link in place.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() + "/" + kFinal));
  EXPECT_TRUE(folder.Exists(kXml));
}

TEST(FinishOutputTest, AnXmlThatCannotBeReopenedTakesTheNewFinalOutputWithIt) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // The validator passes the return and leaves a folder where the XML was.
  WriteValidatorScript(folder,
                       "mv \"$1\" saved.xml\nmkdir \"$1\"\necho 'Completed with 0 errors'\n");
  auto run = RunProgram(folder);
  EXPECT_EQ(std::string(19, ' ') + "Report Error  2/Line  72 to Quarnby.",
            ScreenRow(run.screen, 10));
  EXPECT_FALSE(folder.Exists(kFinal));
  // The report had passed and is kept, so the result file alone does not tell that a final output
  // was made.
  EXPECT_EQ("Completed with 0 errors\n", folder.Read(kResult));
  EXPECT_TRUE(folder.Exists("saved.xml"));
}

TEST(FinishOutputTest, TheProjectsValidatorWithoutSchemasRefusesTheSimpleReturn) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // copy_file throws if the target exists, so this relies on CopyStory leaving no validator
  // behind. It also throws if mefvalidate has not been built.
  std::filesystem::copy_file(BuildDir() + "/mefvalidate",
                             folder.path() + "/XUS2020/XMLSchemaValidator.exe");
  auto run = RunProgram(folder);
  // A return nobody checked against a schema never passes.
  EXPECT_EQ("Pre-transmission error-checking: Error(s) found:", ScreenRow(run.screen, 4));
  // Only the first 25 characters are compared, up to the opening parenthesis; the text after it is
  // left open.
  EXPECT_EQ("Error: no schema folder (", ScreenRow(run.screen, 6).substr(0, 25));
  EXPECT_EQ("Final e-file output for E-FILE folder will NOT be generated!If you need help,",
            ScreenRow(run.screen, 21));
  EXPECT_FALSE(folder.Exists(kFinal));
}

}  // namespace
}  // namespace mefgen
