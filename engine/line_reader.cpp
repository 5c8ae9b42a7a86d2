#include "engine/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/byte_positions.h"

namespace ostrel::engine {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfInput = '\x1A';

// Notes where the lines of a block end for its line ends: with CR line ends its CRs before its
// first 0x1A, then where its lines stop (that 0x1A, or the block's end); with LF line ends its
// LFs, then the block's end. The reading thread does this for the blocks after the first, so the
// pass searches for nothing itself.
void MarkLineEnds(std::string_view block, platform::LineEnd line_end,
                  std::vector<std::uint32_t>& marks) {
  char mark = kLf;
  if (line_end == platform::LineEnd::kCrLf) {
    mark = kCr;
    block = block.substr(0, block.find(kEndOfInput));
  }
  marks.clear();
  AppendPositions(block, mark, marks);
  marks.push_back(static_cast<std::uint32_t>(block.size()));
}

// The line ends `rule` reads with whatever the file holds; empty where the file decides.
std::optional<platform::LineEnd> DecidedBy(LineEndRule rule) {
  if (rule == LineEndRule::kCr) return platform::LineEnd::kCrLf;
  if (rule == LineEndRule::kLf) return platform::LineEnd::kLf;
  return std::nullopt;
}

}  // namespace

LineReader::LineReader(std::unique_ptr<platform::InputFile> file, LineEndRule rule,
                       std::size_t block_size)
    : file_(std::move(file)),
      block_{std::make_unique_for_overwrite<char[]>(block_size), 0, {}},
      block_size_(block_size),
      reading_with_(DecidedBy(rule)),
      line_end_(reading_with_) {}

LineReader::LineReader(std::string_view bytes, LineEndRule rule, std::size_t block_size)
    : unread_(bytes),
      block_size_(block_size),
      reading_with_(DecidedBy(rule)),
      line_end_(reading_with_) {}

// Until the line ends are decided, each block is read on this thread and the rule left to the
// file decides them: its first CR, LF or 0x1A does (an LF: LF line ends; a CR or a 0x1A: CR
// line ends, and only a CR is a line end). A block without one is part of the first line.
void LineReader::NextBlock() {
  if (read_ahead_) {
    read_ahead_->Next(block_);
    bytes_ = block_.bytes.get();
    return;
  }
  if (file_) {
    block_.size = file_->Read(block_.bytes.get(), block_size_);
    bytes_ = block_.bytes.get();
  } else {
    block_.size = std::min(block_size_, unread_.size());
    bytes_ = unread_.data();
    unread_.remove_prefix(block_.size);
  }
  const std::string_view block(bytes_, block_.size);
  if (!reading_with_) {
    const std::size_t first = block.find_first_of(std::string_view("\r\n\x1A", 3));
    if (first == std::string_view::npos) {
      block_.marks.assign(1, static_cast<std::uint32_t>(block_.size));
      return;
    }
    reading_with_ = block[first] == kLf ? platform::LineEnd::kLf : platform::LineEnd::kCrLf;
    if (block[first] != kEndOfInput) line_end_ = reading_with_;
  }
  MarkLineEnds(block, *reading_with_, block_.marks);
  // A file longer than a block is read on, from here, while its lines are worked on. A
  // small file costs no thread.
  if (file_ && block_.size == block_size_) {
    read_ahead_ = std::make_unique<platform::ReadAhead>(
        *file_, block_size_, [line_end = *reading_with_](platform::FileBlock& next) {
          MarkLineEnds({next.bytes.get(), next.size}, line_end, next.marks);
        });
  }
}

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
  if (file_) KeepLastLine(Storage::kBlock);  // bytes in memory stay where they are
  begin_ = end_ = next_mark_ = 0;
  block_.marks.clear();  // ReadLine() takes no mark of the old block, whatever follows
  if (input_ended_) return false;
  NextBlock();
  end_ = block_.size == 0 ? 0 : block_.marks.back();
  // A 0x1A, or the file's end, or the last block of bytes in memory.
  input_ended_ = end_ < block_.size || block_.size == 0 || (!file_ && unread_.empty());
  return end_ > 0;
}

bool LineReader::ReadLineAcrossBlocks(std::string_view& line) {
  if (skip_lf_) {
    if (FillIfEmpty() && bytes_[begin_] == kLf) ++begin_;
    skip_lf_ = false;
  }
  if (!FillIfEmpty()) return false;

  KeepLastLine(Storage::kLongLine);
  long_line_.clear();
  bool assembling = false;
  for (;;) {
    const char* from = bytes_ + begin_;
    const std::size_t left = end_ - begin_;
    if (next_mark_ + 1 < block_.marks.size()) {  // the last mark is the end, not a line end
      const char* line_end = bytes_ + block_.marks[next_mark_++];
      std::string_view piece(from, static_cast<std::size_t>(line_end - from));
      begin_ += piece.size() + 1;
      if (*reading_with_ == platform::LineEnd::kCrLf) {
        SkipLfAfterCr();
      } else if (!assembling && piece.ends_with(kCr)) {
        piece.remove_suffix(1);
      }
      if (!assembling) {
        last_line_ = piece;
        line = piece;
        last_line_storage_ = Storage::kBlock;
        return true;
      }
      long_line_.append(piece);
      // The CR of a CR LF whose LF began the next block.
      if (*reading_with_ == platform::LineEnd::kLf && long_line_.ends_with(kCr)) {
        long_line_.pop_back();
      }
      break;
    }
    begin_ = end_;
    // The last line of the input, unended, is read where it is.
    if (!assembling && input_ended_) {
      last_line_ = std::string_view(from, left);
      line = last_line_;
      last_line_storage_ = Storage::kBlock;
      return true;
    }
    // The block ends inside the line: keep what we have and read on.
    long_line_.append(from, left);
    assembling = true;
    if (stop_within_line_ && stop_within_line_()) break;
    if (!FillIfEmpty()) break;
  }
  last_line_ = long_line_;
  line = long_line_;
  last_line_storage_ = Storage::kLongLine;
  return true;
}

}  // namespace ostrel::engine
