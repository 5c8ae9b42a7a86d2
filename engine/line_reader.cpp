#include "engine/line_reader.h"

#include <cstdint>
#include <cstring>

namespace ostrel::engine {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfInput = '\x1A';

// Notes where the lines of a block end: its CRs before its first 0x1A, then where its lines
// stop (that 0x1A, or the block's end). The reading thread does this for the blocks after the
// first, so the pass searches for nothing itself.
void MarkLineEnds(platform::FileBlock& block) {
  const char* bytes = block.bytes.get();
  const void* stop = std::memchr(bytes, kEndOfInput, block.size);
  const char* end = stop != nullptr ? static_cast<const char*>(stop) : bytes + block.size;
  block.marks.clear();
  for (const char* at = bytes; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, kCr, static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    block.marks.push_back(static_cast<std::uint32_t>(at - bytes));
  }
  block.marks.push_back(static_cast<std::uint32_t>(end - bytes));
}

}  // namespace

LineReader::LineReader(std::unique_ptr<platform::InputFile> file, std::size_t block_size)
    : file_(std::move(file)),
      block_{std::make_unique_for_overwrite<char[]>(block_size), 0, {}},
      block_size_(block_size) {}

void LineReader::KeepLastLine(Storage reused) {
  if (last_line_storage_ != reused) return;
  if (reused == Storage::kLongLine) {
    kept_last_line_.swap(long_line_);
  } else {
    kept_last_line_.assign(last_line_);
  }
  last_line_ = kept_last_line_;
  last_line_storage_ = Storage::kKept;
}

bool LineReader::Refill() {
  KeepLastLine(Storage::kBlock);
  begin_ = end_ = next_cr_ = 0;
  if (input_ended_) return false;
  if (read_ahead_) {
    read_ahead_->Next(block_);
  } else {
    block_.size = file_->Read(block_.bytes.get(), block_size_);
    MarkLineEnds(block_);
    // A file longer than a block is read on, from here, while its lines are worked on. A
    // small file costs no thread.
    if (block_.size == block_size_) {
      read_ahead_ = std::make_unique<platform::ReadAhead>(*file_, block_size_, MarkLineEnds);
    }
  }
  end_ = block_.size == 0 ? 0 : block_.marks.back();
  input_ended_ = end_ < block_.size || block_.size == 0;  // a 0x1A, or the file's end
  return end_ > 0;
}

bool LineReader::ReadLine(std::string_view& line) {
  if (skip_lf_) {
    if (FillIfEmpty() && block_.bytes[begin_] == kLf) ++begin_;
    skip_lf_ = false;
  }
  if (!FillIfEmpty()) return false;

  KeepLastLine(Storage::kLongLine);
  long_line_.clear();
  bool assembling = false;
  for (;;) {
    const char* from = block_.bytes.get() + begin_;
    const std::size_t left = end_ - begin_;
    if (next_cr_ + 1 < block_.marks.size()) {  // the last mark is the end, not a CR
      const char* cr = block_.bytes.get() + block_.marks[next_cr_++];
      const std::string_view piece(from, static_cast<std::size_t>(cr - from));
      begin_ += piece.size() + 1;
      skip_lf_ = true;
      if (!assembling) {
        line = last_line_ = piece;
        last_line_storage_ = Storage::kBlock;
        return true;
      }
      long_line_.append(piece);
      break;
    }
    // The block ends inside the line: keep what we have and read on.
    long_line_.append(from, left);
    begin_ = end_;
    assembling = true;
    if (!FillIfEmpty()) break;
  }
  line = last_line_ = long_line_;
  last_line_storage_ = Storage::kLongLine;
  return true;
}

}  // namespace ostrel::engine
