// The operator's console: a model of the 80x25 text screen that draws live
// with ANSI sequences on a terminal, and otherwise leaves its final picture
// on standard output when the run ends.
//
// A live console sends what it draws in batches: each Print or PrintLine
// reaches the terminal as one write when it returns; colours and clearing
// go with the next text. A cursor move alone (the progress marker parks the
// cursor for every document) waits for the next text or for Flush, and only
// the last of several moves is sent.
#ifndef MEFGEN_PLATFORM_CONSOLE_H_
#define MEFGEN_PLATFORM_CONSOLE_H_

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace mefgen {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

// Colours of the 16-colour text palette used by the run.
constexpr int kColorBrightBlue = 9;
constexpr int kColorBrightRed = 12;
constexpr int kColorYellow = 14;

class Console {
 public:
  // `out` receives the live drawing (when `live`) or the final dump.
  Console(std::FILE* out, bool live);

  // A console on standard output, live when standard output is a terminal.
  static Console ForStandardOutput();

  void SetColors(int foreground, int background);
  void Clear();
  // Moves the cursor to a 1-based row and column.
  void Locate(int row, int column);
  // Prints text at the cursor, wrapping past column 80 and scrolling below
  // row 25; the cursor stays after the text.
  void Print(std::string_view text);
  // Prints text and a line break (column 1 of the next row).
  void PrintLine(std::string_view text);

  // Brings a live terminal fully up to date, the cursor included: before
  // the run waits for a key.
  void Flush();

  // Ends the console's part of the run: restores a live terminal, or writes
  // the final screen as 25 lines without trailing blanks and without the
  // trailing empty lines.
  void Finish();

  // The final-screen text that Finish writes in the non-live form.
  std::string ScreenText() const;
  // One row of the model (1-based) without its trailing blanks.
  std::string Row(int row) const;
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_ > kScreenColumns ? kScreenColumns : column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

 private:
  void PutChar(char c);
  void NextRow();
  // Adds to what a live terminal is owed, after any cursor move owed.
  void Emit(std::string_view text);
  void EmitOwedCursor();
  // Writes what is owed to the terminal.
  void Send();

  std::array<std::string, kScreenRows> cells_;
  int row_ = 1;
  int column_ = 1;  // 81 means the next character wraps first
  int foreground_ = 7;
  int background_ = 0;
  std::FILE* out_;
  bool live_;
  bool finished_ = false;
  std::string unsent_;
  // A cursor move not yet sent: the position of the last Locate.
  bool cursor_owed_ = false;
  int owed_row_ = 1;
  int owed_column_ = 1;
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_CONSOLE_H_
