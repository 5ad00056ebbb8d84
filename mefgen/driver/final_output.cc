// The final e-file output (see final_output.h).
#include "mefgen/driver/final_output.h"

#include <algorithm>
#include <cstring>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/platform/files.h"
#include "mefgen/platform/fingerprint.h"

namespace mefgen {

namespace {

// The XML is read back in blocks that the final output writes as they are.
constexpr size_t kCopyBlockSize = LineWriter::kBlockSize;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Where the first line from `pos` on that is exactly `text` ends (at its CR
// or LF); npos when the block has none that ends in it. `pos` is past a line
// end, so a line starts wherever a line end comes before. Lines are found by
// the character text[key], chosen rare in XML (an upper-case letter: '<',
// '/', '>' and lower-case letters are everywhere): the rest is looked at only
// where it stands.
size_t FindWholeLine(std::string_view block, size_t pos, std::string_view text, size_t key) {
  while (pos + text.size() < block.size()) {
    const void* hit = std::memchr(block.data() + pos + key, text[key], block.size() - pos - key);
    if (hit == nullptr) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - block.data()) - key;
    const size_t end = at + text.size();
    if (end >= block.size()) break;  // whether the line ends there the next block tells
    if (block.substr(at, text.size()) == text && IsLineEnd(block[at - 1]) &&
        IsLineEnd(block[end])) {
      return end;
    }
    pos = at + 1;
  }
  return std::string_view::npos;
}

}  // namespace

void ReturnCopyEnd::AddToLine(std::string_view piece) {
  const size_t kept = std::min(piece.size(), sizeof line_ - line_length_);
  std::memcpy(line_ + line_length_, piece.data(), kept);
  line_length_ += kept;
  line_open_ = line_open_ || !piece.empty();
}

size_t ReturnCopyEnd::Take(std::string_view block) {
  if (done_) return 0;
  size_t pos = 0;
  if (after_cr_) {
    after_cr_ = false;
    if (!block.empty() && block[0] == '\n') pos = 1;
    if (found_) {
      done_ = true;
      return pos;
    }
  }
  if (pos == block.size()) return pos;

  // The line at the front of the block may have begun in the blocks before.
  line_ends_.NewBlock();
  size_t end = line_ends_.Find(block, pos);
  AddToLine(block.substr(pos, end - pos));
  if (end == block.size()) return block.size();  // the line goes on
  bool last = std::string_view(line_, line_length_) == kLastLine;
  line_length_ = 0;
  line_open_ = false;

  // Every later line begins in this block.
  for (;;) {
    pos = end + 1;
    if (block[end] == '\r') {
      if (pos == block.size()) {
        // Whether an LF follows is told by the next block.
        after_cr_ = true;
        found_ = last;
        return pos;
      }
      if (block[pos] == '\n') ++pos;
    }
    if (last) {
      found_ = done_ = true;
      return pos;
    }
    end = FindWholeLine(block, pos, kLastLine, kLastLineKey);
    if (end == std::string_view::npos) break;
    last = true;
  }

  // The block's last line goes on in the next block; a CR at the very end
  // ended a line whose LF may come next.
  size_t start = block.size();
  while (start > pos && !IsLineEnd(block[start - 1])) --start;
  after_cr_ = start == block.size() && start > pos && block[start - 1] == '\r';
  AddToLine(block.substr(start));
  return block.size();
}

std::string_view ReturnCopyEnd::Tail() const {
  return !found_ && line_open_ ? std::string_view("\r\n") : std::string_view();
}

void WriteFinalOutput(RunContext& ctx) {
  ctx.console.Locate(6, 1);
  ctx.console.PrintLine("Generating final output " + ctx.irsPath + ".");
  ctx.lineMarker = "9140";

  // Something put at the final output's name while the validator ran is
  // refused unless it is a plain file; the rename replaces that, never
  // following a link. Until the rename, no reader sees a partial output.
  const std::string final_path = FileSystemPath(ctx.irsPath);
  LineWriter final_output;
  if (!IsRegularOrMissing(final_path) ||
      !final_output.Open(final_path, LineWriter::Mode::kStaged)) {
    FailFileOperation(ctx, kPointCreateFinal);
  }
  FileSource xml(kCopyBlockSize);
  if (!xml.Open(FileSystemPath(ctx.xmlPath), Links::kRefuse)) {
    final_output.Discard();
    FailFileOperation(ctx, kPointOpenXmlForCopy);
  }

  // The whole file is read back, past the end of the copy, to compare it
  // with what the run wrote.
  Fingerprinter read_back;
  ReturnCopyEnd copy_end;
  for (std::string_view block = xml.Next(); !block.empty(); block = xml.Next()) {
    read_back.Add(block);
    final_output.Write(block.substr(0, copy_end.Take(block)));
  }
  final_output.Write(copy_end.Tail());
  const bool unchanged = !xml.failed() && read_back.Get() == ctx.xml.written();
  xml.Close();

  if (!unchanged) {
    final_output.Discard();
    FailFileOperation(ctx, kPointCheckXmlCopy, kCodeXmlChanged);
  }
  if (!final_output.Close()) {
    final_output.Discard();
    FailFileOperation(ctx, kPointWriteFinal, kCodeWriteFailed);
  }
  if (!final_output.Commit()) FailFileOperation(ctx, kPointPlaceFinal, kCodeWriteFailed);
}

}  // namespace mefgen
