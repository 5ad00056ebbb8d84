// The operator's console (see console.h).
#include "mefgen/platform/console.h"

#include <unistd.h>

#include <algorithm>

namespace mefgen {

namespace {

// Text-palette colour to the ANSI colour of the same hue.
constexpr int kAnsiHue[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int AnsiForeground(int color) { return (color >= 8 ? 90 : 30) + kAnsiHue[color & 7]; }
int AnsiBackground(int color) { return (color >= 8 ? 100 : 40) + kAnsiHue[color & 7]; }

std::string BlankRow() { return std::string(kScreenColumns, ' '); }

std::string CursorSequence(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

Console::Console(std::FILE* out, bool live) : out_(out), live_(live) { cells_.fill(BlankRow()); }

Console Console::ForStandardOutput() { return Console(stdout, ::isatty(STDOUT_FILENO) == 1); }

void Console::EmitOwedCursor() {
  if (!cursor_owed_) return;
  cursor_owed_ = false;
  unsent_ += CursorSequence(owed_row_, owed_column_);
}

void Console::Emit(std::string_view text) {
  if (!live_ || out_ == nullptr) return;
  EmitOwedCursor();
  unsent_.append(text);
}

void Console::Send() {
  if (unsent_.empty()) return;
  std::fwrite(unsent_.data(), 1, unsent_.size(), out_);
  std::fflush(out_);
  unsent_.clear();
}

void Console::Flush() {
  if (!live_ || out_ == nullptr) return;
  EmitOwedCursor();
  Send();
}

void Console::SetColors(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 15;
  Emit("\x1b[0;" + std::to_string(AnsiForeground(foreground_)) + ";" +
       std::to_string(AnsiBackground(background_)) + "m");
}

void Console::Clear() {
  cells_.fill(BlankRow());
  row_ = 1;
  column_ = 1;
  cursor_owed_ = false;  // clearing homes the cursor
  Emit("\x1b[2J\x1b[H");
}

void Console::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  if (!live_ || out_ == nullptr) return;
  cursor_owed_ = true;
  owed_row_ = row_;
  owed_column_ = column_;
}

void Console::NextRow() {
  column_ = 1;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  for (int r = 0; r + 1 < kScreenRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kScreenRows - 1] = BlankRow();
}

void Console::PutChar(char c) {
  if (column_ > kScreenColumns) {
    Emit("\r\n");
    NextRow();
  }
  // A control byte of a file's text (a report line, a script name) shows as
  // a blank: a terminal must not receive it, and the final screen written
  // to a file or pipe must be the picture a terminal would show. Bytes
  // 0x80-0x9F are controls too on an 8-bit terminal (0x9B starts a command).
  unsigned char u = static_cast<unsigned char>(c);
  char shown = (u < 32 || u == 127 || (u >= 0x80 && u <= 0x9F)) ? ' ' : c;
  Emit(std::string_view(&shown, 1));
  cells_[row_ - 1][column_ - 1] = shown;
  ++column_;
}

void Console::Print(std::string_view text) {
  for (char c : text) PutChar(c);
  Send();
}

void Console::PrintLine(std::string_view text) {
  for (char c : text) PutChar(c);
  Emit("\r\n");
  NextRow();
  Send();
}

std::string Console::Row(int row) const {
  if (row < 1 || row > kScreenRows) return std::string();
  const std::string& cells = cells_[row - 1];
  size_t end = cells.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : cells.substr(0, end + 1);
}

std::string Console::ScreenText() const {
  std::string text;
  int last = kScreenRows;
  while (last > 0 && Row(last).empty()) --last;
  for (int r = 1; r <= last; ++r) {
    text += Row(r);
    text += '\n';
  }
  return text;
}

void Console::Finish() {
  if (finished_ || out_ == nullptr) return;
  finished_ = true;
  if (live_) {
    Emit("\x1b[0m\r\n");
    Send();
    return;
  }
  std::string text = ScreenText();
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace mefgen
