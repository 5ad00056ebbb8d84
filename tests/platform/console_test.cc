// The operator's 80x25 screen: where printed text lands (wrap past column 80,
// line breaks, scrolling below row 25) and the final picture written when
// standard output is not a terminal.
#include "mefgen/platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace mefgen {
namespace {

Console Quiet() { return Console(nullptr, false); }

// What Finish writes to a stream.
std::string Finished(Console& console, std::FILE* file) {
  console.Finish();
  std::fflush(file);
  std::rewind(file);
  std::string text;
  int c;
  while ((c = std::fgetc(file)) != EOF) text.push_back(static_cast<char>(c));
  return text;
}

TEST(ConsoleTest, PrintStartsAtTheCursorAndLeavesItAfterTheText) {
  Console console = Quiet();
  console.Locate(4, 1);
  console.Print("Pre: ");
  console.PrintLine("verdict.");
  EXPECT_EQ("Pre: verdict.", console.Row(4));
  EXPECT_EQ(5, console.cursor_row());
  EXPECT_EQ(1, console.cursor_column());

  console.Locate(10, 20);
  console.Print("message");
  EXPECT_EQ(std::string(19, ' ') + "message", console.Row(10));
  EXPECT_EQ(27, console.cursor_column());
}

TEST(ConsoleTest, LaterTextOverwritesOnlyWhatItCovers) {
  Console console = Quiet();
  console.Locate(2, 1);
  console.PrintLine("Please wait...");
  console.Locate(2, 1);
  console.Print("Gen");
  EXPECT_EQ("Genase wait...", console.Row(2));
}

TEST(ConsoleTest, TextPastColumn80WrapsToTheNextRow) {
  struct Case {
    int length;
    bool line_break;
    int rows_filled;
    int cursor_row;
    int cursor_column;
  };
  // The screen rows a report line fills, as the finishing step counts them.
  // clang-format off
  const Case cases[] = {
      {1, false, 1, 6, 2},    {80, false, 1, 6, 80},  {81, false, 2, 7, 2},
      {160, false, 2, 7, 80}, {200, false, 3, 8, 41}, {80, true, 1, 7, 1},
      {81, true, 2, 8, 1},    {0, true, 0, 7, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Console console = Quiet();
    console.Locate(6, 1);
    std::string text;
    for (int i = 0; i < c.length; ++i) text.push_back(static_cast<char>('A' + i % 26));
    if (c.line_break) {
      console.PrintLine(text);
    } else {
      console.Print(text);
    }
    std::string shown;
    for (int row = 6; row < 6 + c.rows_filled; ++row) shown += console.Row(row);
    EXPECT_EQ(text, shown);
    EXPECT_EQ("", console.Row(6 + c.rows_filled));
    EXPECT_EQ(c.cursor_row, console.cursor_row());
    EXPECT_EQ(c.cursor_column, console.cursor_column());
  }
}

TEST(ConsoleTest, PrintingBelowRow25Scrolls) {
  Console console = Quiet();
  console.Locate(1, 1);
  console.PrintLine("top");
  console.Locate(24, 1);
  console.PrintLine("row 24");
  console.PrintLine("row 25");    // the line break below row 25 scrolls once
  EXPECT_EQ("", console.Row(1));  // "top" was pushed off
  EXPECT_EQ("row 24", console.Row(23));
  EXPECT_EQ("row 25", console.Row(24));
  EXPECT_EQ("", console.Row(25));
  EXPECT_EQ(25, console.cursor_row());

  // A wrap on the last row scrolls too.
  console.Locate(25, 75);
  console.Print("0123456789");
  EXPECT_EQ("row 25", console.Row(23));
  EXPECT_EQ(std::string(74, ' ') + "012345", console.Row(24));
  EXPECT_EQ("6789", console.Row(25));
}

TEST(ConsoleTest, LocateStaysOnTheScreen) {
  Console console = Quiet();
  console.Locate(0, 0);
  EXPECT_EQ(1, console.cursor_row());
  EXPECT_EQ(1, console.cursor_column());
  console.Locate(99, 99);
  EXPECT_EQ(25, console.cursor_row());
  EXPECT_EQ(80, console.cursor_column());
}

TEST(ConsoleTest, ClearBlanksTheScreenAndHomesTheCursor) {
  Console console = Quiet();
  console.SetColors(kColorYellow, kColorBrightBlue);
  console.Locate(5, 5);
  console.Print("text");
  console.SetColors(kColorYellow, kColorBrightRed);
  console.Clear();
  EXPECT_EQ("", console.ScreenText());
  EXPECT_EQ(1, console.cursor_row());
  EXPECT_EQ(1, console.cursor_column());
  EXPECT_EQ(kColorYellow, console.foreground());
  EXPECT_EQ(kColorBrightRed, console.background());
}

// Control bytes, of 7 bits (C0, DEL) and of 8 bits (0x80-0x9F, the C1
// controls of an 8-bit terminal: 0x9B starts a command), reach neither the
// screen model nor the live terminal.
TEST(ConsoleTest, ControlBytesShowAsBlanks) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // clang-format off
  const Case cases[] = {
      {"tab, escape, nul and delete", std::string("a\tb\x1b[2Jc\0d\x7f", 11), "a b [2Jc d"},
      {"8-bit command start",         "a\x9b" "2Jb",                           "a 2Jb"},
      {"the C1 range",                "\x80\x85\x8d\x90\x9d\x9f|",           "      |"},
      {"8-bit text stays",            "caf\xe9 \xa0\xff",                      "caf\xe9 \xa0\xff"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    Console console(file, true);
    console.Locate(6, 1);
    console.Print(c.text);
    EXPECT_EQ(c.shown, console.Row(6));
    const std::string drawn = Finished(console, file);
    for (char byte : drawn) {
      unsigned char u = static_cast<unsigned char>(byte);
      EXPECT_FALSE((u >= 0x80 && u <= 0x9f) || u == 0 || u == 0x7f) << static_cast<int>(u);
    }
    std::fclose(file);
  }
}

TEST(ConsoleTest, TheFinalScreenDropsTrailingBlanksAndEmptyRows) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(nullptr, file);
  Console console(file, false);
  console.SetColors(kColorYellow, kColorBrightBlue);
  console.Clear();
  console.Locate(2, 1);
  console.PrintLine("second row   ");
  console.Locate(14, 20);
  console.Print("last");
  const std::string expected =
      "\nsecond row\n" + std::string(11, '\n') + std::string(19, ' ') + "last\n";
  EXPECT_EQ(expected, Finished(console, file));
  std::fclose(file);
}

TEST(ConsoleTest, AFullScreenIs25LinesWithoutEscapes) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(nullptr, file);
  Console console(file, false);
  console.SetColors(kColorYellow, kColorBrightRed);
  console.Clear();
  for (int row = 1; row <= 25; ++row) {
    console.Locate(row, 1);
    console.Print(std::string(80, static_cast<char>('a' + row - 1)));
  }
  const std::string text = Finished(console, file);
  std::string expected;
  for (int row = 1; row <= 25; ++row) {
    expected += std::string(80, static_cast<char>('a' + row - 1)) + "\n";
  }
  EXPECT_EQ(expected, text);
  EXPECT_EQ(std::string::npos, text.find('\x1b'));
  // Finish writes the screen once.
  console.Finish();
  std::fseek(file, 0, SEEK_END);
  EXPECT_EQ(static_cast<long>(expected.size()), std::ftell(file));
  std::fclose(file);
}

TEST(ConsoleTest, AnEmptyScreenWritesNothing) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(nullptr, file);
  Console console(file, false);
  console.Clear();
  EXPECT_EQ("", Finished(console, file));
  std::fclose(file);
}

TEST(ConsoleTest, ALiveScreenDrawsWithEscapesAndRestoresAtTheEnd) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(nullptr, file);
  Console console(file, true);
  console.SetColors(kColorYellow, kColorBrightRed);
  console.Clear();
  console.Locate(10, 20);
  console.Print("msg\x1b");
  const std::string text = Finished(console, file);
  EXPECT_NE(std::string::npos, text.find("\x1b[0;93;101m"));  // yellow on bright red
  EXPECT_NE(std::string::npos, text.find("\x1b[2J"));
  EXPECT_NE(std::string::npos, text.find("\x1b[10;20Hmsg "));
  EXPECT_NE(std::string::npos, text.rfind("\x1b[0m"));
  // The model holds the same picture.
  EXPECT_EQ(std::string(19, ' ') + "msg", console.Row(10));
  std::fclose(file);
}

// A terminal that records every write it receives.
class RecordingTerminal {
 public:
  RecordingTerminal() {
    cookie_io_functions_t io{};
    io.write = [](void* self, const char* data, size_t size) -> ssize_t {
      static_cast<RecordingTerminal*>(self)->writes_.emplace_back(data, size);
      return static_cast<ssize_t>(size);
    };
    file_ = fopencookie(this, "w", io);
    std::setvbuf(file_, nullptr, _IONBF, 0);  // every fwrite is a write
  }
  ~RecordingTerminal() { std::fclose(file_); }
  std::FILE* file() { return file_; }
  // The writes since the last call.
  std::vector<std::string> Take() { return std::exchange(writes_, {}); }

 private:
  std::FILE* file_;
  std::vector<std::string> writes_;
};

// Progress marks park the cursor for every document; a live terminal gets
// them only when something is shown or a key is asked for, and each text
// as one write.
TEST(ConsoleTest, ALiveScreenSendsWhatItDrawsInBatches) {
  RecordingTerminal terminal;
  Console console(terminal.file(), true);
  console.SetColors(kColorYellow, kColorBrightBlue);
  console.Clear();
  console.Locate(2, 1);
  console.PrintLine("Please wait...");
  EXPECT_EQ(std::vector<std::string>{"\x1b[0;93;104m\x1b[2J\x1b[H\x1b[2;1HPlease wait...\r\n"},
            terminal.Take());

  for (int document = 0; document < 1000; ++document) console.Locate(10, 1);
  EXPECT_TRUE(terminal.Take().empty());
  console.Flush();  // before a key is asked for
  EXPECT_EQ(std::vector<std::string>{"\x1b[10;1H"}, terminal.Take());
  console.Flush();
  EXPECT_TRUE(terminal.Take().empty());

  console.Locate(3, 1);
  console.Locate(4, 1);
  console.Print("Pre-transmission error-checking: ");
  EXPECT_EQ(std::vector<std::string>{"\x1b[4;1HPre-transmission error-checking: "},
            terminal.Take());

  console.Locate(10, 1);
  console.Finish();
  EXPECT_EQ(std::vector<std::string>{"\x1b[10;1H\x1b[0m\r\n"}, terminal.Take());
}

}  // namespace
}  // namespace mefgen
