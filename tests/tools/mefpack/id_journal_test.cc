// Submission IDs and the journal of issued IDs, in-process: the ID's form, the
// evenly drawn random part, 10,000 IDs that never repeat, an ID never issued
// twice whatever the random source says or a crash left behind, and two
// processes that take turns on one journal.
#include "tools/mefpack/id_journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/mefpack/sample_files.h"
#include "tests/tools/mefpack/tool_runner.h"
#include "tools/mefpack/output_folder.h"
#include "tools/mefpack/processing_date.h"
#include "tools/mefpack/submission_id.h"

namespace {

struct PrefixCase {
  const char* name;
  const char* date;
  const char* prefix;
};

// Failures name the case, not its bytes.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class SubmissionIdPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(SubmissionIdPrefixTest, IsEfinYearAndDayOfYear) {
  std::optional<CalendarDate> date = ParseIsoDate(GetParam().date);
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(SubmissionIdPrefix("123456", *date), GetParam().prefix);
}

// clang-format off
const PrefixCase kPrefixes[] = {
    {"FirstDay",          "2021-01-01", "1234562021001"},
    {"MidFebruary",       "2021-02-15", "1234562021046"},
    {"MarchInLeapYear",   "2024-03-01", "1234562024061"},
    {"MarchInCommonYear", "2021-03-01", "1234562021060"},
    {"LastDayLeapYear",   "2020-12-31", "1234562020366"},
    {"LastDayCommonYear", "2021-12-31", "1234562021365"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Dates, SubmissionIdPrefixTest, ::testing::ValuesIn(kPrefixes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessingDate, OnlyRealDatesWrittenYyyyMmDd) {
  for (const char* good : {"2020-02-29", "2021-12-31", "1000-01-01", "9999-12-31"})
    EXPECT_TRUE(ParseIsoDate(good).has_value()) << good;
  for (const char* bad : {"2021-02-29", "2021-13-01", "2021-00-10", "2021-04-31", "0999-01-01",
                          "2021-1-01", "2021-01-01 ", "2021/01/01", "", "20210101"})
    EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
}

TEST(SubmissionIdForm, MatchesTheSchemaPatternOnly) {
  for (const char* good : {"1234562021046abcdefg", "00000000000000000000", "9999999999999zzzz999"})
    EXPECT_TRUE(IsSubmissionId(good)) << good;
  for (const char* bad : {"1234562021046abcdefG", "1234562021046abcdef", "1234562021046abcdefgh",
                          "123456202104aabcdefg", "1234562021046abc-efg", ""})
    EXPECT_FALSE(IsSubmissionId(bad)) << bad;
}

// A random source that hands out the given bytes, then zeros.
RandomSource Scripted(std::vector<unsigned char> bytes) {
  auto position = std::make_shared<size_t>(0);
  return [bytes, position](unsigned char* out, size_t size) {
    for (size_t i = 0; i < size; ++i) out[i] = *position < bytes.size() ? bytes[(*position)++] : 0;
    return true;
  };
}

TEST(RandomPart, EveryCharacterEquallyLikelyBytesFrom252Redrawn) {
  // 252..255 would favour a..d; they are skipped. 0 -> a, 25 -> z, 26 -> 0,
  // 35 -> 9, 36 -> a again, 251 -> 9, 100 -> 2.
  std::optional<std::string> id = RandomSubmissionId(
      "1234562021046", Scripted({252, 0, 255, 25, 26, 253, 35, 36, 254, 251, 100}));
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(*id, "1234562021046az09a92");
}

TEST(RandomPart, FailingSourceGivesNoId) {
  RandomSource broken = [](unsigned char*, size_t) { return false; };
  EXPECT_FALSE(RandomSubmissionId("1234562021046", broken).has_value());
}

// A random source that repeats: the IDs it gives are the ones of `suffixes`,
// in turn, one per draw.
RandomSource Repeating(std::vector<std::string> suffixes) {
  auto draw = std::make_shared<size_t>(0);
  return [suffixes, draw](unsigned char* out, size_t size) {
    const std::string& suffix = suffixes[std::min(*draw, suffixes.size() - 1)];
    ++*draw;
    for (size_t i = 0; i < size; ++i) {
      char c = i < suffix.size() ? suffix[i] : 'a';
      out[i] = static_cast<unsigned char>(c >= 'a' ? c - 'a' : c - '0' + 26);
    }
    return true;
  };
}

class JournalTest : public ::testing::Test {
 protected:
  JournalTest() = default;
  explicit JournalTest(const fs::path& base) : scratch_(base) {}

  void SetUp() override {
    std::string problem;
    std::optional<UniqueFd> folder = OpenOutputFolder(scratch_.path.string(), &problem);
    ASSERT_TRUE(folder.has_value()) << problem;
    folder_ = std::move(*folder);
  }

  IdJournal Open() {
    std::string problem;
    std::optional<IdJournal> journal = OpenIdJournal(folder_.get(), &problem);
    EXPECT_TRUE(journal.has_value()) << problem;
    return journal.has_value() ? std::move(*journal) : IdJournal{};
  }

  // Picks and records one ID.
  std::string Issue(IdJournal& journal, const RandomSource& random) {
    std::string problem;
    std::optional<std::string> id = PickFreshId(journal, kPrefix, random, &problem);
    EXPECT_TRUE(id.has_value()) << problem;
    if (!id.has_value()) return "";
    EXPECT_TRUE(RecordId(journal, *id, &problem)) << problem;
    return *id;
  }

  std::string JournalText() const { return ReadFile(scratch_.path / kJournalName); }

  static constexpr char kPrefix[] = "1234562021046";
  ScratchFolder scratch_;
  UniqueFd folder_;
};

class TenThousandIdsTest : public JournalTest {
 protected:
  // 10,000 flushes of the journal cost nothing on a folder in memory.
  TenThousandIdsTest() : JournalTest(MemoryBackedTemp()) {}
};

TEST_F(TenThousandIdsTest, AreDistinctMatchThePatternAndAreAllJournaled) {
  IdJournal journal = Open();
  std::vector<std::string> ids;
  for (int i = 0; i < 10000; ++i) ids.push_back(Issue(journal, &SystemRandomBytes));
  std::set<std::string> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), 10000u);
  for (const std::string& id : ids) {
    ASSERT_TRUE(MatchesIdPattern(id)) << id;
    ASSERT_EQ(id.substr(0, 13), kPrefix);
  }
  EXPECT_EQ(Lines(JournalText()), ids);
  journal = IdJournal{};
  EXPECT_EQ(Open().issued, distinct);
}

TEST_F(JournalTest, ARepeatingRandomSourceNeverRepeatsAnId) {
  IdJournal journal = Open();
  RandomSource random = Repeating({"aaaaaaa", "aaaaaaa", "aaaaaaa", "bbbbbbb"});
  EXPECT_EQ(Issue(journal, random), "1234562021046aaaaaaa");
  EXPECT_EQ(Issue(journal, random), "1234562021046bbbbbbb");
  EXPECT_EQ(JournalText(), "1234562021046aaaaaaa\n1234562021046bbbbbbb\n");
}

TEST_F(JournalTest, AnIdRecordedBeforeACrashIsNeverIssuedAgain) {
  {
    IdJournal journal = Open();
    Issue(journal, Repeating({"aaaaaaa"}));
  }  // the run ends here without its package, as in a crash
  IdJournal journal = Open();
  EXPECT_EQ(Issue(journal, Repeating({"aaaaaaa", "ccccccc"})), "1234562021046ccccccc");
}

TEST_F(JournalTest, APackageInTheFolderBlocksItsIdEvenWithoutTheJournal) {
  WriteFile(scratch_.path / "1234562021046aaaaaaa.zip", "");
  WriteFile(scratch_.path / "1234562021046bbbbbbb.zip.partial", "");
  IdJournal journal = Open();
  EXPECT_EQ(Issue(journal, Repeating({"aaaaaaa", "bbbbbbb", "ccccccc"})), "1234562021046ccccccc");
}

TEST_F(JournalTest, ALineCutShortByACrashIsEndedBeforeTheNextId) {
  WriteFile(scratch_.path / kJournalName, "1234562021046aaaaaaa\n1234562021046bb");
  IdJournal journal = Open();
  EXPECT_EQ(journal.issued, (std::set<std::string>{"1234562021046aaaaaaa"}));
  Issue(journal, Repeating({"ccccccc"}));
  EXPECT_EQ(JournalText(), "1234562021046aaaaaaa\n1234562021046bb\n1234562021046ccccccc\n");
}

TEST_F(JournalTest, AWithdrawnIdLeavesTheJournalAsItWas) {
  const std::string before = "1234562021046aaaaaaa\n1234562021046bb";
  WriteFile(scratch_.path / kJournalName, before);
  IdJournal journal = Open();
  off_t size = journal.size;
  std::string id = Issue(journal, Repeating({"ccccccc"}));
  std::string problem;
  ASSERT_TRUE(WithdrawId(journal, id, size, &problem)) << problem;
  EXPECT_EQ(JournalText(), before);
  EXPECT_EQ(journal.issued.count(id), 0u);
  // The next ID still starts on a line of its own.
  Issue(journal, Repeating({"ddddddd"}));
  EXPECT_EQ(JournalText(), before + "\n1234562021046ddddddd\n");
}

// Two processes issue IDs in one folder at the same time, from random sources
// that give both of them the same sequence: only the lock keeps them from
// issuing the same IDs. A process that starts after the other finished must
// draw past all of the other's IDs, so both together issue fewer IDs than
// one pick may draw (100).
TEST_F(JournalTest, TwoProcessesOnOneJournalTakeTurns) {
  constexpr int kIdsEach = 45;
  StartGate gate;
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(gate.fds[1]);
      char byte;
      while (read(gate.fds[0], &byte, 1) < 0 && errno == EINTR) {
      }
      auto counter = std::make_shared<unsigned>(0);
      RandomSource same_sequence = [counter](unsigned char* out, size_t size) {
        unsigned n = (*counter)++;
        for (size_t i = 0; i < size; ++i) {
          out[i] = static_cast<unsigned char>(n % 36);
          n /= 36;
        }
        return true;
      };
      for (int i = 0; i < kIdsEach; ++i) {
        std::string problem;
        std::optional<IdJournal> journal = OpenIdJournal(folder_.get(), &problem);
        if (!journal.has_value()) _exit(2);
        std::optional<std::string> id = PickFreshId(*journal, kPrefix, same_sequence, &problem);
        if (!id.has_value() || !RecordId(*journal, *id, &problem)) _exit(3);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  gate.Open();
  for (pid_t pid : children) EXPECT_EQ(WaitForExit(pid, 120), 0);
  std::vector<std::string> lines = Lines(JournalText());
  EXPECT_EQ(lines.size(), 2u * kIdsEach);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 2u * kIdsEach);
}

}  // namespace
