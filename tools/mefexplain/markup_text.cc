// Text taken from the return's XML lines and shown again (see markup_text.h).
#include "tools/mefexplain/markup_text.h"

#include "mefgen/common/xml_output.h"

namespace mefgen::explain {

namespace {

void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character a reference body ("#38", "#x26", "amp") stands for, or 0.
unsigned long ReferencedCode(std::string_view body) {
  // clang-format off
  struct Named { std::string_view name; unsigned long code; };
  static constexpr Named kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
  };
  // clang-format on
  for (const Named& named : kNamed) {
    if (body == named.name) return named.code;
  }
  if (body.size() < 2 || body[0] != '#') return 0;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 7) return 0;
  unsigned long code = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return 0;
    }
    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
  }
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return code;
}

}  // namespace

std::string ElementContent(std::string_view line) {
  if (line.size() < 2 || line[0] != '<' || line[1] == '/') return std::string();
  size_t open_end = line.find('>');
  size_t close = line.rfind("</");
  if (open_end == std::string_view::npos || close == std::string_view::npos || close <= open_end) {
    return std::string();
  }
  return std::string(line.substr(open_end + 1, close - open_end - 1));
}

std::string StartTagAttributes(std::string_view line) {
  if (line.size() < 2 || line[0] != '<' || line[1] == '/') return std::string();
  size_t blank = line.find(' ');
  size_t open_end = line.find('>');
  if (blank == std::string_view::npos || open_end == std::string_view::npos || blank > open_end) {
    return std::string();
  }
  return std::string(line.substr(blank + 1, open_end - blank - 1));
}

std::string DecodeReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      size_t semicolon = text.find(';', i + 1);
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        unsigned long code = ReferencedCode(text.substr(i + 1, semicolon - i - 1));
        if (code != 0) {
          AppendUtf8(out, code);
          i = semicolon + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  const std::string utf8 = XmlLineText(text);
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = XmlLineText(text.substr(at, end - at));
    for (size_t i = 0; i < line.size(); ++i) {
      // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
      const unsigned char next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
      if (static_cast<unsigned char>(line[i]) == 0xC2 && next >= 0x80 && next <= 0x9F) {
        out += '?';
        ++i;
      } else if (line[i] == '\t') {
        out += ' ';
      } else {
        out += line[i];
      }
    }
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  return out;
}

}  // namespace mefgen::explain
