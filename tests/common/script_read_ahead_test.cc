// Scripts read ahead on a second thread: what Take hands over, what it
// leaves to the loader, how far the thread may run ahead, and that it stops.
#include "mefgen/common/script_read_ahead.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/case_names.h"

namespace mefgen {
namespace {

// Fills `text` with a script's lines, as a reader does; true: read whole.
bool Fill(ScriptText& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) text.Add(line);
  return true;
}

// A reader that makes "&c" + name as the script's first line, and notes
// what it was asked for and how far ahead of the last take it ran.
class FakeScripts {
 public:
  explicit FakeScripts(size_t most_ahead = ScriptReadAhead::kMostScriptsAhead)
      : most_ahead_(most_ahead) {}

  ScriptReadAhead::Reader Reader() {
    return [this](const std::string& name, ScriptText& text, FileSource&) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.push_back(name);
        if (asked_.size() > taken_ + most_ahead_) ranTooFarAhead_ = true;
        if (text.lineCount() != 0 || !text.bytes().empty()) givenAText_ = true;
      }
      if (name.rfind("MISSING", 0) == 0) return Fill(text, {"&c" + name}) && false;
      if (name.rfind("THROWS", 0) == 0) throw std::runtime_error("out of memory");
      return Fill(text, {"&c" + name, "&f"});
    };
  }

  // Takes the script at `place`: from then on the thread may run ahead of
  // it, and of every name before it.
  SharedScriptText Take(ScriptReadAhead& ahead, const std::string& name, size_t place) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      taken_ = place + 1;
    }
    return ahead.Take(name);
  }

  std::vector<std::string> asked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_;
  }
  bool ranTooFarAhead() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ranTooFarAhead_;
  }
  // Whether the reader was ever given a text that was not empty.
  bool givenAText() {
    std::lock_guard<std::mutex> lock(mutex_);
    return givenAText_;
  }

 private:
  size_t most_ahead_;
  std::mutex mutex_;
  std::vector<std::string> asked_;
  size_t taken_ = 0;
  bool ranTooFarAhead_ = false;
  bool givenAText_ = false;
};

std::string FirstLine(const SharedScriptText& text) {
  return text ? std::string(text->Line(0)) : std::string("(none)");
}

TEST(ScriptReadAhead, HandsOverEveryScriptInOrderAndReadsEachNameOnce) {
  FakeScripts scripts(2);
  ScriptReadAhead ahead;
  const std::vector<std::string> names = {"RETHDR", "FRM1040", "SCHA", "FRM1040", "SCHB", "SCHC"};
  ahead.Start(names, scripts.Reader(), 2);
  const std::vector<std::string> unique = {"RETHDR", "FRM1040", "SCHA", "SCHB", "SCHC"};
  for (size_t i = 0; i < unique.size(); ++i) {
    EXPECT_EQ("&c" + unique[i], FirstLine(scripts.Take(ahead, unique[i], i)));
  }
  // The second FRM1040 was read at its first place, and is taken there only.
  EXPECT_EQ(nullptr, ahead.Take("FRM1040"));
  ahead.Stop();
  // Each read once, by either thread.
  std::vector<std::string> asked = scripts.asked();
  std::vector<std::string> expected = unique;
  std::sort(asked.begin(), asked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, asked);
  EXPECT_FALSE(scripts.ranTooFarAhead());
}

struct LeftToTheLoaderCase {
  const char* name;
  std::vector<std::string> planned;
  std::vector<std::string> takenBefore;
  std::string asked;
};

class LeftToTheLoader : public ::testing::TestWithParam<LeftToTheLoaderCase> {};

TEST_P(LeftToTheLoader, TakeAnswersNull) {
  const LeftToTheLoaderCase& c = GetParam();
  FakeScripts scripts;
  ScriptReadAhead ahead;
  ahead.Start(c.planned, scripts.Reader(), 2);
  for (const std::string& name : c.takenBefore) ahead.Take(name);
  EXPECT_EQ(nullptr, ahead.Take(c.asked));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ScriptReadAhead, LeftToTheLoader, ::testing::Values(
    LeftToTheLoaderCase{"NotNamed",          {"A", "B"},             {},         "INCLUDED"},
    LeftToTheLoaderCase{"ReaderFailed",      {"A", "MISSING1", "B"}, {"A"},      "MISSING1"},
    LeftToTheLoaderCase{"ReaderThrew",       {"A", "THROWS1", "B"},  {"A"},      "THROWS1"},
    LeftToTheLoaderCase{"AlreadyTaken",      {"A", "B"},             {"A"},      "A"},
    LeftToTheLoaderCase{"GivenUpByALaterOne",{"A", "B", "C"},        {"B"},      "A"},
    LeftToTheLoaderCase{"TooFarAhead",       {"A", "B", "C", "D"},   {},         "C"}),
    testing::NameFromCase());
// clang-format on

TEST(ScriptReadAhead, GoesOnAfterAScriptItCouldNotRead) {
  FakeScripts scripts;
  ScriptReadAhead ahead;
  ahead.Start({"A", "MISSING1", "THROWS1", "B"}, scripts.Reader());
  EXPECT_EQ("&cA", FirstLine(ahead.Take("A")));
  EXPECT_EQ(nullptr, ahead.Take("MISSING1"));
  EXPECT_EQ(nullptr, ahead.Take("THROWS1"));
  EXPECT_EQ("&cB", FirstLine(ahead.Take("B")));
}

TEST(ScriptReadAhead, ANameTooFarAheadGivesUpNothing) {
  FakeScripts scripts;
  ScriptReadAhead ahead;
  ahead.Start({"A", "B", "C", "D"}, scripts.Reader(), 2);
  EXPECT_EQ(nullptr, ahead.Take("D"));
  EXPECT_EQ("&cA", FirstLine(ahead.Take("A")));
  EXPECT_EQ("&cC", FirstLine(ahead.Take("C")));  // within reach once A is taken
  EXPECT_EQ(nullptr, ahead.Take("B"));
  EXPECT_EQ("&cD", FirstLine(ahead.Take("D")));
}

TEST(ScriptReadAhead, HoldsNoMoreBytesThanItsBudgetBeyondOneScript) {
  // Every script here is larger than the budget: the thread reads one, and
  // the next only once that one is taken.
  std::mutex mutex;
  long held = 0;
  long most_held = 0;
  ScriptReadAhead ahead;
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("S" + std::to_string(i));
  ahead.Start(
      names,
      [&](const std::string& name, ScriptText& text, FileSource&) {
        std::lock_guard<std::mutex> lock(mutex);
        most_held = std::max(most_held, ++held);
        return Fill(text, {"&c" + name + std::string(200, 'x'), "&f"});
      },
      16, 100);
  for (const std::string& name : names) {
    SharedScriptText text = ahead.Take(name);
    EXPECT_EQ("&c" + name, FirstLine(text).substr(0, name.size() + 2));
    std::lock_guard<std::mutex> lock(mutex);
    --held;
  }
  EXPECT_LE(most_held, 2);  // the one taken next, and the one being read
}

TEST(ScriptReadAhead, StopsWhileItWaitsForRoomAndThenHandsOverNothing) {
  FakeScripts scripts;
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("S" + std::to_string(i));
  ScriptReadAhead ahead;
  ahead.Start(names, scripts.Reader(), 2);
  EXPECT_EQ("&cS0", FirstLine(ahead.Take("S0")));
  ahead.Stop();
  EXPECT_EQ(nullptr, ahead.Take("S1"));
  EXPECT_LE(scripts.asked().size(), 4u);
}

TEST(ScriptReadAhead, IsStoppedWhenDestroyedMidWay) {
  FakeScripts scripts;
  std::vector<std::string> names(50, "");
  for (int i = 0; i < 50; ++i) names[i] = "S" + std::to_string(i);
  {
    ScriptReadAhead ahead;
    ahead.Start(names, scripts.Reader(), 3);
  }
  EXPECT_LE(scripts.asked().size(), 4u);
}

TEST(ScriptReadAhead, CanBeStartedAgain) {
  FakeScripts scripts;
  ScriptReadAhead ahead;
  ahead.Start({"A", "B"}, scripts.Reader());
  EXPECT_EQ("&cA", FirstLine(ahead.Take("A")));
  ahead.Start({"B", "C"}, scripts.Reader());
  EXPECT_EQ("&cB", FirstLine(ahead.Take("B")));
  EXPECT_EQ("&cC", FirstLine(ahead.Take("C")));
}

TEST(ScriptReadAhead, UsesTheRoomOfTextsLetGoOfAndGivesEachReadAnEmptyText) {
  FakeScripts scripts(2);
  ScriptReadAhead ahead;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back((i % 5 == 2 ? "MISSING" : "S") + std::to_string(i));
  ahead.Start(names, scripts.Reader(), 2);
  std::vector<const char*> rooms;
  for (size_t i = 0; i < names.size(); ++i) {
    SharedScriptText text = scripts.Take(ahead, names[i], i);
    if (!text) continue;
    EXPECT_EQ("&c" + names[i], FirstLine(text));
    EXPECT_EQ(2, text->lineCount());
    rooms.push_back(text->bytes().data());
  }
  ahead.Stop();
  EXPECT_FALSE(scripts.givenAText());
  // 32 scripts went through a few texts' room.
  std::sort(rooms.begin(), rooms.end());
  EXPECT_LT(std::unique(rooms.begin(), rooms.end()) - rooms.begin(), 8);
}

TEST(ScriptReadAhead, TheTakingThreadReadsTheNextScriptWhileItWaits) {
  // The reading thread is slow: while the taker waits for one script, it
  // reads the one after it itself; every script is still read once and
  // handed over in order.
  const std::thread::id taker = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<std::string> asked;
  size_t read_by_taker = 0;
  ScriptReadAhead ahead;
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) names.push_back("S" + std::to_string(i));
  ahead.Start(names, [&](const std::string& name, ScriptText& text, FileSource&) {
    const bool on_taker = std::this_thread::get_id() == taker;
    if (!on_taker) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::lock_guard<std::mutex> lock(mutex);
    asked.push_back(name);
    if (on_taker) ++read_by_taker;
    return Fill(text, {"&c" + name, "&f"});
  });
  for (const std::string& name : names) EXPECT_EQ("&c" + name, FirstLine(ahead.Take(name)));
  ahead.Stop();
  std::sort(asked.begin(), asked.end());
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, asked);
  EXPECT_GT(read_by_taker, 0u);
}

TEST(ScriptReadAhead, TextsOutliveTheReading) {
  FakeScripts scripts;
  SharedScriptText kept;
  {
    ScriptReadAhead ahead;
    ahead.Start({"A", "B", "C"}, scripts.Reader());
    kept = ahead.Take("B");
  }
  EXPECT_EQ("&cB", FirstLine(kept));
  kept.reset();  // goes back to spares no reading uses any more
}

TEST(ScriptReadAhead, TakesNoSignals) {
  // A signal the run waits for (the end of the validator) or handles (a
  // terminal's Ctrl+C) must never be delivered to the reading thread.
  std::atomic<bool> all_blocked{false};
  ScriptReadAhead ahead;
  ahead.Start({"A"}, [&](const std::string& name, ScriptText& text, FileSource&) {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    all_blocked = sigismember(&mask, SIGCHLD) == 1 && sigismember(&mask, SIGINT) == 1 &&
                  sigismember(&mask, SIGTERM) == 1;
    return Fill(text, {"&c" + name, "&f"});
  });
  ASSERT_NE(nullptr, ahead.Take("A"));
  EXPECT_TRUE(all_blocked);
  // The thread that started it keeps its own mask.
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_EQ(0, sigismember(&mask, SIGINT));
}

}  // namespace
}  // namespace mefgen
