// Line-oriented 8-bit text files (see text_file.h).
#include "mefgen/platform/text_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mefgen {

namespace {

// Writes all of `bytes`, going on after a short write or an interruption.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

// Clearing known_ first means a mask is kept only when it holds a line end. With an end at offsets
// 3 and 9 of the sixteen bytes, this answers pos + 3, and Find then gets the second from the mask
// alone.
size_t LineEndFinder::FindFrom(std::string_view block, size_t pos) {
  known_ = false;
  for (; pos + 16 <= block.size(); pos += 16) {
    const unsigned ends = LineEndMask16(block.data() + pos);
    if (ends != 0) {
      base_ = pos;
      ends_ = ends;
      known_ = true;
      return pos + static_cast<size_t>(__builtin_ctz(ends));
    }
  }
  // Fewer than sixteen bytes are left, and a full load would read past the block. No mask is kept
  // here, so the next Find searches this tail from its own pos.
  for (; pos < block.size(); ++pos) {
    if (block[pos] == '\n' || block[pos] == '\r') return pos;
  }
  return block.size();
}

bool LineReader::Open(const std::string& fs_path, Links links) {
  Close();
  // After a failed open source_ stays null, so Fill answers false and every read gives an empty
  // line.
  if (!file_.Open(fs_path, links)) return false;
  source_ = &file_;
  ended_ = false;
  return true;
}

void LineReader::Attach(ByteSource& source) {
  Close();
  source_ = &source;
  ended_ = false;
}

bool LineReader::Fill() {
  while (pos_ >= block_.size()) {
    if (source_ == nullptr || ended_) return false;
    block_ = source_->Next();
    pos_ = 0;
    line_ends_.NewBlock();
    if (block_.empty()) {
      ended_ = true;  // every later read gives an empty line
      return false;
    }
  }
  // The CR may have been the last byte of its block, so the LF can be checked only once a next
  // byte is at hand: "a\r" followed by "\nb" gives the lines "a" and "b".
  if (skip_lf_) {
    skip_lf_ = false;
    if (block_[pos_] == '\n') {
      ++pos_;
      // That LF may have been the block's last byte. The flag is already cleared, so this goes one
      // call deep at most.
      return Fill();
    }
  }
  return true;
}

bool LineReader::AtEnd() { return !Fill(); }

std::string LineReader::ReadLine() {
  uint64_t length = 0;
  return ReadLine(std::string::npos, &length);
}

std::string LineReader::ReadLine(size_t keep, uint64_t* length) {
  std::string line;
  *length = 0;
  while (Fill()) {
    size_t end = line_ends_.Find(block_, pos_);
    size_t piece = end - pos_;
    *length += piece;
    // Characters past `keep` are counted but not stored: with keep 4 and pieces of 3 and 5 bytes,
    // 3 and then 1 are appended and the length is 8.
    if (line.size() < keep) line.append(block_.data() + pos_, std::min(piece, keep - line.size()));
    pos_ = end;
    if (end == block_.size()) continue;  // the line goes on in the next block
    ++pos_;
    if (block_[end] == '\r') skip_lf_ = true;
    break;
  }
  return line;
}

std::string_view LineReader::ReadLineView(std::string& spill) {
  if (!Fill()) return std::string_view();
  const size_t end = line_ends_.Find(block_, pos_);
  // No line end in this block. pos_ has not moved, so ReadLine starts again at the beginning of
  // the line and copies it before block_ is replaced.
  if (end == block_.size()) {
    uint64_t length = 0;
    spill = ReadLine(std::string::npos, &length);
    return spill;
  }
  const std::string_view line = block_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (block_[end] == '\r') skip_lf_ = true;
  return line;
}

bool LineReader::Close() {
  block_ = std::string_view();
  pos_ = 0;
  line_ends_.NewBlock();
  skip_lf_ = false;
  source_ = nullptr;
  return file_.Close();
}

LineWriter::~LineWriter() {
  Close();
  Discard();
}

bool LineWriter::Open(const std::string& fs_path, Mode mode) {
  if (fd_ >= 0) Close();
  // Must come before staging_path_ is overwritten, or an uncommitted staged file would stay on
  // disk.
  Discard();
  buffer_.clear();
  switch (mode) {
    case Mode::kCreate:
      fd_ = CreateFreshFile(fs_path);
      break;
    case Mode::kAppend:
      fd_ = OpenFileForAppending(fs_path);
      break;
    case Mode::kStaged:
      fd_ = CreateStagingFile(fs_path, &staging_path_);
      if (fd_ >= 0) final_path_ = fs_path;
      break;
  }
  ok_ = fd_ >= 0;
  return ok_;
}

bool LineWriter::Flush() {
  if (!buffer_.empty() && ok_ && !WriteAll(fd_, buffer_)) ok_ = false;
  // Emptied after a failure too; ok_ stays false until the next Open.
  buffer_.clear();
  return ok_;
}

bool LineWriter::Write(std::string_view text) {
  if (fd_ < 0) return ok_ = false;
  if (!ok_) return false;
  // With 131,000 bytes buffered, 100 more would pass 131,072, so the buffer goes out first and the
  // 100 start a new one.
  if (buffer_.size() + text.size() > kBlockSize && !Flush()) return false;
  // A whole block or more goes out as it is, after what was buffered.
  if (buffer_.empty() && text.size() >= kBlockSize) {
    if (!WriteAll(fd_, text)) ok_ = false;
    return ok_;
  }
  if (buffer_.size() + text.size() > kSmallFile && buffer_.capacity() < kBlockSize) {
    buffer_.reserve(kBlockSize);
  }
  buffer_.append(text);
  return true;
}

bool LineWriter::WriteLine(std::string_view text) {
  // The result can be ignored: a failure clears ok_, which makes the next Write fail as well.
  Write(text);
  return Write("\r\n");
}

bool LineWriter::Close() {
  if (fd_ < 0) return ok_;
  Flush();
  if (::close(fd_) != 0) ok_ = false;
  fd_ = -1;
  return ok_;
}

bool LineWriter::Commit() {
  if (staging_path_.empty()) return false;
  // rename replaces a link at the final path itself, never what it points to.
  if (fd_ >= 0 || !ok_ || ::rename(staging_path_.c_str(), final_path_.c_str()) != 0) {
    Discard();
    return false;
  }
  // With the path cleared, the destructor's Discard finds nothing to remove.
  staging_path_.clear();
  return true;
}

void LineWriter::Discard() {
  if (staging_path_.empty()) return;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  (void)::unlink(staging_path_.c_str());
  staging_path_.clear();
}

}  // namespace mefgen
