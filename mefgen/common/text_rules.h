// How the run reads text: 1-based character positions, character codes,
// numbers at the start of a text, and numbers written as text. Every later
// step reads print-data lines and script lines through these rules.
#ifndef MEFGEN_COMMON_TEXT_RULES_H_
#define MEFGEN_COMMON_TEXT_RULES_H_

#include <string>
#include <string_view>

namespace mefgen {

// Characters `start` (1-based) on, `length` of them. A start before 1 or
// past the end, or a length of 0, gives an empty text; a negative length
// takes the text to its end; a length past the end is cut there.
std::string Mid(std::string_view text, long start, long length = -1);

// The same characters, as a view of `text`.
std::string_view MidView(std::string_view text, long start, long length = -1);

// The first `length` characters (fewer when the text is shorter).
std::string Left(std::string_view text, long length);

// The last `length` characters (the whole text when it is shorter).
std::string Right(std::string_view text, long length);

// The code (0-255) of the character at a 1-based position; 0 when missing.
int CharCode(std::string_view text, long position);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Whether a text is one to three digits and nothing else (the field numbers
// and positions of value specs); if so, `value` is the number ReadNumber
// reads from it. Inline, so that a caller that meets such a text on every
// line pays no call.
inline bool ReadShortWhole(std::string_view text, unsigned& value) {
  const size_t n = text.size();
  if (n - 1 >= 3) return false;
  // A character is a digit exactly when its code minus '0', taken
  // unsigned, is at most 9; an absent character counts as the digit 0.
  auto digit = [&text](size_t k) { return static_cast<unsigned>(text[k]) - '0'; };
  const unsigned d0 = digit(0);
  const unsigned d1 = n > 1 ? digit(1) : 0;
  const unsigned d2 = n > 2 ? digit(2) : 0;
  if ((d0 > 9) | (d1 > 9) | (d2 > 9)) return false;
  value = n == 1 ? d0 : n == 2 ? d0 * 10 + d1 : d0 * 100 + d1 * 10 + d2;
  return true;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What may follow the digits of a number as part of it.
inline bool ContinuesNumber(char c) {
  return IsDigit(c) || c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Whether a text starts with a whole number of one to nine digits, alone or
// followed by a character that is no part of a number ("10  9229", "42");
// if so, `value` is the number ReadNumber reads from it. Inline, for the
// field number of every print-data line.
inline bool ReadLeadingWhole(std::string_view text, unsigned& value) {
  const size_t limit = text.size() < 9 ? text.size() : 9;
  unsigned whole = 0;
  size_t k = 0;
  while (k < limit && IsDigit(text[k])) whole = whole * 10 + (text[k++] - '0');
  if (k == 0 || (k < text.size() && ContinuesNumber(text[k]))) return false;
  value = whole;
  return true;
}

// The number at the start of a text: leading blanks skipped, then sign,
// digits, decimal point, exponent with E or D; &H, &O and &B read
// hexadecimal, octal and binary integers. No leading number reads as 0.
// The result is a single-precision value, as every number the run keeps.
float ReadNumber(std::string_view text);
// Whether ReadNumber gives 0 for `text` already by its first character:
// none, or one that starts no number (a letter, say).
inline bool StartsNoNumber(std::string_view text) {
  if (text.empty()) return true;
  const char c = text[0];
  return !IsDigit(c) && c != ' ' && c != '+' && c != '-' && c != '.' && c != '&';
}

// Rounds a kept number to the index it stands for (to the nearest integer,
// halves to even).
long RoundIndex(float value);

// A number in the single-precision text form: at most 7 significant
// digits, a leading blank unless negative, no trailing point (" 7", "-2",
// " 600", " 1.5").
std::string SingleText(float value);

// The same without the leading blank of a non-negative number ("7").
std::string NumberText(float value);

// Appends NumberText(value) to `out`.
void AppendNumberText(std::string& out, float value);

}  // namespace mefgen

#endif  // MEFGEN_COMMON_TEXT_RULES_H_
