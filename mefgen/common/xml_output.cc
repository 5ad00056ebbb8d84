// The preliminary XML file (see xml_output.h).
#include "mefgen/common/xml_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mefgen {

namespace {

// windows-1252 characters of the bytes 0x80-0x9F; the five unassigned bytes
// stand for the C1 control of the same code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when there is none
// (no overlong forms, no surrogates, nothing above U+10FFFF).
size_t Utf8SequenceLength(std::string_view bytes, size_t at) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  auto continuation = [&](size_t k) { return k < bytes.size() && (byte(k) & 0xC0) == 0x80; };
  unsigned char lead = byte(at);
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(at + 1) || !continuation(at + 2)) return 0;
    unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second >= 0xA0) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(at + 1) || !continuation(at + 2) || !continuation(at + 3)) return 0;
    unsigned char second = byte(at + 1);
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second >= 0x90) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

std::string XmlLineText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += (c < 32 && c != '\t') ? ' ' : static_cast<char>(c);
      ++i;
      continue;
    }
    size_t length = Utf8SequenceLength(bytes, i);
    if (length > 0) {
      out.append(bytes.substr(i, length));
      i += length;
      continue;
    }
    AppendUtf8(out, c < 0xA0 ? kWindows1252High[c - 0x80] : static_cast<char32_t>(c));
    ++i;
  }
  return out;
}

bool XmlOutput::Create(const std::string& fs_path) {
  Clear();
  written_.Reset();
  return file_.Open(fs_path, LineWriter::Mode::kCreate);
}

void XmlOutput::Grow(size_t size) {
  const size_t used = end_ - data_.get();
  const size_t line_offset = line_start_ - data_.get();
  const size_t capacity = std::max(kOutputChunk + kLineRoom, 2 * (used + size));
  std::unique_ptr<char[]> larger(new char[capacity]);
  if (used > 0) std::memcpy(larger.get(), data_.get(), used);
  data_ = std::move(larger);
  end_ = data_.get() + used;
  limit_ = data_.get() + capacity;
  line_start_ = data_.get() + line_offset;
}

void XmlOutput::Clear() {
  end_ = data_.get();
  line_start_ = end_;
}

void XmlOutput::WriteAttribute(std::string_view name, std::string_view value) {
  size_t quote = value.find('"');
  if (quote == std::string_view::npos) {
    Write({" ", name, "=\"", value, "\""});
    return;
  }
  Write({" ", name, "=\""});
  for (; quote != std::string_view::npos; quote = value.find('"')) {
    Write({value.substr(0, quote), "&#34;"});
    value.remove_prefix(quote + 1);
  }
  Write({value, "\""});
}

namespace {

// Whether every byte is below 0x80 and none below 0x20 but a tab.
bool IsPlainBytes(std::string_view bytes) {
  for (char c : bytes) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (u < 32 && u != '\t')) return false;
  }
  return true;
}

// Whether none of the eight bytes at `at` is at 0x80 or above or below 0x20.
bool IsPlainWord(std::string_view bytes, size_t at) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  constexpr uint64_t kBlanks = 0x2020202020202020ull;
  uint64_t word;
  std::memcpy(&word, bytes.data() + at, sizeof word);
  return (word & kHigh) == 0 && ((word - kBlanks) & ~word & kHigh) == 0;
}

#ifdef __SSE2__
// Marks the bytes at 0x80 or above or below 0x20 among the sixteen at `at`:
// taken as signed, those bytes are exactly the ones below 0x20.
__m128i OddBytes(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
}

// Whether none of the sixteen bytes at `at` is at 0x80 or above or below
// 0x20.
bool IsPlainBlock(const char* at) { return _mm_movemask_epi8(OddBytes(at)) == 0; }

// Whether none of the `size` bytes before `end` is at 0x80 or above or
// below 0x20, where the sixteen bytes before `end` may all be read: the
// sixteen before `end` (their bytes in front of the text left out), then
// blocks of sixteen from the front.
[[gnu::always_inline]] inline bool IsPlainTail(const char* end, size_t size) {
  constexpr size_t kBlock = 16;
  const __m128i last = OddBytes(end - kBlock);
  if (size <= kBlock) {
    return static_cast<unsigned>(_mm_movemask_epi8(last)) >> (kBlock - size) == 0;
  }
  __m128i odd = last;
  for (const char* at = end - size; at < end - kBlock; at += kBlock) {
    odd = _mm_or_si128(odd, OddBytes(at));
  }
  return _mm_movemask_epi8(odd) == 0;
}
#endif

// Most lines are plain ASCII text and are written as they are. Sixteen (or
// eight) bytes at a time, the last ones overlapping those before them; a
// block with a tab among its bytes is looked at byte by byte from there on.
bool IsPlainText(std::string_view bytes) {
#ifdef __SSE2__
  constexpr size_t kBlock = 16;
  if (bytes.size() >= kBlock) {
    size_t i = 0;
    for (; i + kBlock <= bytes.size(); i += kBlock) {
      if (!IsPlainBlock(bytes.data() + i)) return IsPlainBytes(bytes.substr(i));
    }
    if (i == bytes.size() || IsPlainBlock(bytes.data() + bytes.size() - kBlock)) return true;
    return IsPlainBytes(bytes.substr(i));
  }
#endif
  if (bytes.size() < 8) return IsPlainBytes(bytes);
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    if (!IsPlainWord(bytes, i)) return IsPlainBytes(bytes.substr(i));
  }
  if (i == bytes.size() || IsPlainWord(bytes, bytes.size() - 8)) return true;
  return IsPlainBytes(bytes.substr(i));
}

}  // namespace

// The line being built is plain text but for a tab or needs converting;
// out of line, so that the common case pays nothing for it.
[[gnu::noinline]] void XmlOutput::ConvertLineText() {
  if (IsPlainText(LineText())) return;
  const std::string text = XmlLineText(LineText());
  end_ = line_start_;
  Write(text);
}

// Made well-formed UTF-8 where it is not: most lines are plain text, looked
// at sixteen bytes at a time.
inline void XmlOutput::FinishLineText() {
#ifdef __SSE2__
  // Past the first bytes of a chunk the sixteen bytes before the line's end
  // lie in the buffer, whatever the line's length.
  const bool plain =
      end_ - data_.get() >= 16 ? IsPlainTail(end_, end_ - line_start_) : IsPlainText(LineText());
#else
  const bool plain = IsPlainText(LineText());
#endif
  if (!plain) ConvertLineText();
}

void XmlOutput::EndLine() {
  FinishLineText();
  if (trace_ != nullptr) trace_->XmlLineWritten(LineText());
  char* at = Room(2);
  at[0] = '\r';
  at[1] = '\n';
  end_ = at + 2;
  line_start_ = end_;
  if (Buffered().size() >= kOutputChunk) WriteOut();
}

void XmlOutput::WriteOut() {
  written_.Add(Buffered());
  bool written = file_.Write(Buffered());
  Clear();
  if (!written && on_failure_) on_failure_();
}

void XmlOutput::Close() {
  if (!file_.is_open()) return;
  if (end_ > line_start_) FinishLineText();
  WriteOut();
  if (!file_.Close() && on_failure_) on_failure_();
}

void XmlOutput::CloseQuietly() {
  if (!file_.is_open()) return;
  FinishLineText();
  written_.Add(Buffered());
  file_.Write(Buffered());
  Clear();
  file_.Close();
}

}  // namespace mefgen
