// Text taken from the return's XML lines and shown again: element content,
// character references read back, and HTML escaping for the review page.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_MARKUP_TEXT_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_MARKUP_TEXT_H_

#include <string>
#include <string_view>

namespace mefgen::explain {

// The content of a one-line element ("<A x="1">text</A>" gives "text");
// empty for a line that only opens or closes an element.
std::string ElementContent(std::string_view line);

// The attributes of a start tag as written ("x="1"" of "<A x="1">").
std::string StartTagAttributes(std::string_view line);

// Character references ("&#38;", "&amp;", "&#x26;") read back into the
// characters they stand for; anything else is kept as it is.
std::string DecodeReferences(std::string_view text);

// Text made safe for HTML: valid UTF-8 (any other byte read as its
// windows-1252 character, control bytes as blanks) with &, <, >, " and '
// written as references.
std::string EscapeHtml(std::string_view text);

// Text made safe for a terminal, line by line: valid UTF-8 as above, and no
// control character (C0 or C1) left to act on the terminal.
std::string TerminalText(std::string_view text);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_MARKUP_TEXT_H_
