// The preliminary XML file, written strictly front to back. Every line is
// made well-formed UTF-8 as the declaration promises: windows-1252 bytes are
// transcoded and control bytes blanked; attribute values get their double
// quotes as character references.
#ifndef MEFGEN_COMMON_XML_OUTPUT_H_
#define MEFGEN_COMMON_XML_OUTPUT_H_

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "mefgen/common/run_trace.h"
#include "mefgen/platform/fingerprint.h"
#include "mefgen/platform/text_file.h"

namespace mefgen {

// The UTF-8 form of one line of 8-bit text: well-formed UTF-8 sequences pass
// unchanged, any other byte of 0x80 or above stands for its windows-1252
// character, and bytes below 32 other than tab become blanks.
std::string XmlLineText(std::string_view bytes);

class XmlOutput {
 public:
  // Called when a write, flush or close fails; it ends the run.
  using FailureHandler = std::function<void()>;

  bool Create(const std::string& fs_path);
  bool is_open() const { return file_.is_open(); }
  void SetFailureHandler(FailureHandler handler) { on_failure_ = std::move(handler); }
  // Told of every finished line; null for none.
  void SetTrace(RunTrace* trace) { trace_ = trace; }

  void Write(std::string_view text) { end_ = Put(Room(text.size()), text); }
  // The pieces of a line, in order.
  void Write(std::initializer_list<std::string_view> pieces) {
    // Unrolled, the pieces written as literals are copied as the constants
    // they are.
    size_t size = 0;
#pragma GCC unroll 8
    for (std::string_view piece : pieces) size += piece.size();
    char* at = Room(size);
#pragma GCC unroll 8
    for (std::string_view piece : pieces) at = Put(at, piece);
    end_ = at;
  }
  // ' name="value"': a double quote in the value becomes "&#34;".
  void WriteAttribute(std::string_view name, std::string_view value);
  void EndLine();
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // The pieces of one line, then the line end.
  void WriteLine(std::initializer_list<std::string_view> pieces) {
    Write(pieces);
    EndLine();
  }
  // "<name>value</name>" and the line end.
  void WriteElement(std::string_view name, std::string_view value) {
    WriteLine({"<", name, ">", value, "</", name, ">"});
  }

  // Writes what is left of the current line and closes the file; a failure
  // goes to the failure handler.
  void Close();
  // The same, for the error screen: failures are ignored.
  void CloseQuietly();

  // The size and digest of every byte written to the file since Create.
  Fingerprint written() const { return written_.Get(); }

 private:
  // Finished lines are written in chunks of the writer's block size: a
  // chunk that large goes to the file without another copy.
  static constexpr size_t kOutputChunk = LineWriter::kBlockSize;
  // The buffer holds a chunk and this much more, so that the line that
  // fills a chunk seldom needs more room; a longer line makes it larger.
  static constexpr size_t kLineRoom = 16 * 1024;

  // Where `size` more bytes of the line being built go; the caller moves
  // end_ past the bytes it puts there.
  char* Room(size_t size) {
    if (static_cast<size_t>(limit_ - end_) < size) [[unlikely]]
      Grow(size);
    return end_;
  }
  // Copies a piece to `at` and returns where it ends. Pieces are short
  // names and values: up to 32 bytes are copied as two words that may
  // overlap, without a call.
  static char* Put(char* at, std::string_view piece) {
    const char* from = piece.data();
    const size_t size = piece.size();
    if (size > 16) {
      if (size <= 32) {
        CopyEnds<Bytes16>(at, from, size);
      } else {
        std::memcpy(at, from, size);
      }
    } else if (size >= 8) {
      CopyEnds<uint64_t>(at, from, size);
    } else if (size >= 4) {
      CopyEnds<uint32_t>(at, from, size);
    } else if (size > 0) {
      at[0] = from[0];
      at[size / 2] = from[size / 2];
      at[size - 1] = from[size - 1];
    }
    return at + size;
  }
  struct Bytes16 {
    char bytes[16];
  };
  // Copies `size` bytes, at least one Word and at most two, as the first
  // and the last Word.
  template <typename Word>
  static void CopyEnds(char* at, const char* from, size_t size) {
    Word first, last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(at, &first, sizeof(Word));
    std::memcpy(at + size - sizeof(Word), &last, sizeof(Word));
  }
  // Makes room for `size` more bytes, keeping what the buffer holds.
  void Grow(size_t size);
  std::string_view Buffered() const { return std::string_view(data_.get(), end_ - data_.get()); }
  std::string_view LineText() const { return std::string_view(line_start_, end_ - line_start_); }

  // Makes the line being built well-formed UTF-8 where it is not.
  void FinishLineText();
  void ConvertLineText();
  void WriteOut();
  void Clear();

  LineWriter file_;
  // Finished lines not yet written, then the line being built: lines are
  // built where they will be written from.
  std::unique_ptr<char[]> data_;
  char* end_ = nullptr;         // past the last byte put into data_
  char* limit_ = nullptr;       // past the end of data_
  char* line_start_ = nullptr;  // where the line being built begins
  Fingerprinter written_;
  FailureHandler on_failure_;
  RunTrace* trace_ = nullptr;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_XML_OUTPUT_H_
