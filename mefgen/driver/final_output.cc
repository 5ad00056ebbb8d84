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

// The XML is read back and copied in blocks of this size.
constexpr size_t kCopyBlockSize = 256 * 1024;

}  // namespace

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
  line_ends_.NewBlock();
  while (pos < block.size()) {
    size_t end = line_ends_.Find(block, pos);
    size_t piece = std::min(end - pos, sizeof line_ - line_length_);
    std::memcpy(line_ + line_length_, block.data() + pos, piece);
    line_length_ += piece;
    line_open_ = line_open_ || end > pos;
    if (end == block.size()) return block.size();  // the line goes on

    bool last = std::string_view(line_, line_length_) == kLastLine;
    line_length_ = 0;
    line_open_ = false;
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
  }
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
