// How the run reads text (see text_rules.h).
#include "mefgen/common/text_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mefgen {

std::string Mid(std::string_view text, long start, long length) {
  return std::string(MidView(text, start, length));
}

std::string_view MidView(std::string_view text, long start, long length) {
  long size = static_cast<long>(text.size());
  if (start < 1 || start > size || length == 0) return std::string_view();
  long available = size - start + 1;
  if (length < 0 || length > available) length = available;
  return text.substr(start - 1, length);
}

std::string Left(std::string_view text, long length) {
  if (length <= 0) return std::string();
  return std::string(text.substr(0, static_cast<size_t>(length)));
}

std::string Right(std::string_view text, long length) {
  if (length <= 0) return std::string();
  if (static_cast<size_t>(length) >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - length));
}

int CharCode(std::string_view text, long position) {
  if (position < 1 || position > static_cast<long>(text.size())) return 0;
  return static_cast<unsigned char>(text[position - 1]);
}

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// &H, &O and &B integers: the digits of the base that follow the prefix.
float ReadRadixNumber(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    int d = DigitValue(c);
    if (d >= base) break;
    value = value * base + d;
  }
  return static_cast<float>(value);
}

// A number with a decimal point or an exponent, from its sign on: the
// longest text of the number's form is collected, then converted.
[[gnu::noinline]] float ReadDecimalNumber(std::string_view rest) {
  std::string number;
  size_t j = 0;
  if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) number += rest[j++];
  bool digits = false;
  while (j < rest.size() && IsDigit(rest[j])) {
    number += rest[j++];
    digits = true;
  }
  if (j < rest.size() && rest[j] == '.') {
    number += rest[j++];
    while (j < rest.size() && IsDigit(rest[j])) {
      number += rest[j++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (j < rest.size() && (rest[j] == 'E' || rest[j] == 'e' || rest[j] == 'D' || rest[j] == 'd')) {
    size_t k = j + 1;
    std::string exponent = "e";
    if (k < rest.size() && (rest[k] == '+' || rest[k] == '-')) exponent += rest[k++];
    bool exponent_digits = false;
    while (k < rest.size() && IsDigit(rest[k])) {
      exponent += rest[k++];
      exponent_digits = true;
    }
    if (exponent_digits) number += exponent;
  }
  return static_cast<float>(std::strtod(number.c_str(), nullptr));
}

// Every text but a short whole number and a name. Kept out of ReadNumber so that the
// common case does not pay for the set-up of this one.
[[gnu::noinline]] float ReadNumberInFull(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string_view rest = text.substr(i);
  if (rest.size() >= 2 && rest[0] == '&') {
    switch (rest[1]) {
      case 'H':
      case 'h':
        return ReadRadixNumber(rest.substr(2), 16);
      case 'O':
      case 'o':
        return ReadRadixNumber(rest.substr(2), 8);
      case 'B':
      case 'b':
        return ReadRadixNumber(rest.substr(2), 2);
      default:
        return 0;
    }
  }
  // A plain integer (the usual field number) needs no conversion routine;
  // up to 15 digits it is exact, as the conversion would give it.
  size_t j = 0;
  bool negative = false;
  if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) negative = rest[j++] == '-';
  const size_t first_digit = j;
  double value = 0;
  while (j < rest.size() && IsDigit(rest[j]) && j - first_digit < 15)
    value = value * 10 + (rest[j++] - '0');
  const bool ends_here = j == rest.size() || !ContinuesNumber(rest[j]);
  if (j > first_digit && ends_here) return static_cast<float>(negative ? -value : value);
  // Neither a digit nor a decimal point: no number (a name, say).
  if (j == first_digit && (j == rest.size() || rest[j] != '.')) return 0;
  return ReadDecimalNumber(rest);
}

}  // namespace

float ReadNumber(std::string_view text) {
  // The most common texts of all: one to three digits (the field numbers
  // and positions of value specs), a whole number of up to nine digits
  // alone or followed by what is no part of a number (a field line's value
  // after its field number), and a text that starts with no number at all
  // (a name).
  unsigned whole;
  if (ReadShortWhole(text, whole) || ReadLeadingWhole(text, whole)) {
    return static_cast<float>(whole);
  }
  if (StartsNoNumber(text)) return 0;
  return ReadNumberInFull(text);
}

long RoundIndex(float value) {
  if (!std::isfinite(value)) return value > 0 ? 0x3fffffffL : -0x3fffffffL;
  double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded > 0x3fffffffL) return 0x3fffffffL;
  if (rounded < -0x3fffffffL) return -0x3fffffffL;
  return static_cast<long>(rounded);
}

namespace {

// Whole numbers below 10^7 (every count and number the run keeps) are just
// their digits.
bool IsShortWhole(float value) {
  constexpr float kWholeDigitsBelow = 1e7f;
  return std::fabs(value) < kWholeDigitsBelow && std::trunc(value) == value;
}

// Room for the digits and sign of a short whole number.
using WholeDigits = std::array<char, 16>;

// Writes the digits of a short whole number to `buffer`; returns their end.
char* WriteWholeDigits(WholeDigits& buffer, char* at, float value) {
  return std::to_chars(at, buffer.data() + buffer.size(), static_cast<long>(value)).ptr;
}

}  // namespace

std::string SingleText(float value) {
  if (value == 0) return " 0";
  if (IsShortWhole(value)) {
    WholeDigits buffer;
    buffer[0] = ' ';
    char* end = WriteWholeDigits(buffer, buffer.data() + 1, value);
    return std::string(value < 0 ? buffer.data() + 1 : buffer.data(), end);
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  std::string text = buffer;
  // The single-precision form has no zero before the point: ".5", "-.5".
  if (StartsWith(text, "0."))
    text.erase(0, 1);
  else if (StartsWith(text, "-0."))
    text.erase(1, 1);
  return value < 0 ? text : " " + text;
}

std::string NumberText(float value) {
  std::string text;
  AppendNumberText(text, value);
  return text;
}

void AppendNumberText(std::string& out, float value) {
  if (IsShortWhole(value)) {
    WholeDigits buffer;
    out.append(buffer.data(), WriteWholeDigits(buffer, buffer.data(), value));
    return;
  }
  const std::string text = SingleText(value);
  out.append(std::string_view(text).substr(!text.empty() && text[0] == ' ' ? 1 : 0));
}

}  // namespace mefgen
