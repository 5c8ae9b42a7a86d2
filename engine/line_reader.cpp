#include "engine/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
void MarkLineEnds(platform::FileBlock& block, platform::LineEnd line_end) {
  const char* bytes = block.bytes.get();
  const char* end = bytes + block.size;
  char mark = kLf;
  if (line_end == platform::LineEnd::kCrLf) {
    mark = kCr;
    if (const void* stop = std::memchr(bytes, kEndOfInput, block.size)) {
      end = static_cast<const char*>(stop);
    }
  }
  block.marks.clear();
  AppendPositions(std::string_view(bytes, static_cast<std::size_t>(end - bytes)), mark,
                  block.marks);
  block.marks.push_back(static_cast<std::uint32_t>(end - bytes));
}

// The first CR, LF or 0x1A of the block; its end when it holds none.
const char* FirstLineEndOrStop(const platform::FileBlock& block) {
  const char* const begin = block.bytes.get();
  return std::find_if(begin, begin + block.size,
                      [](char c) { return c == kCr || c == kLf || c == kEndOfInput; });
}

}  // namespace

LineReader::LineReader(std::unique_ptr<platform::InputFile> file, LineEndRule rule,
                       std::size_t block_size)
    : file_(std::move(file)),
      block_{std::make_unique_for_overwrite<char[]>(block_size), 0, {}},
      block_size_(block_size) {
  if (rule == LineEndRule::kCr) reading_with_ = platform::LineEnd::kCrLf;
  if (rule == LineEndRule::kLf) reading_with_ = platform::LineEnd::kLf;
  line_end_ = reading_with_;
}

// Reads a block on this thread and marks it, deciding the line ends first where the rule left
// them to the file: its first CR, LF or 0x1A does (an LF: LF line ends; a CR or a 0x1A: CR
// line ends, and only a CR is a line end). A block without one is part of the first line.
void LineReader::ReadFirstBlocks() {
  block_.size = file_->Read(block_.bytes.get(), block_size_);
  if (!reading_with_) {
    const char* first = FirstLineEndOrStop(block_);
    if (first == block_.bytes.get() + block_.size) {
      block_.marks.assign(1, static_cast<std::uint32_t>(block_.size));
      return;
    }
    reading_with_ = *first == kLf ? platform::LineEnd::kLf : platform::LineEnd::kCrLf;
    if (*first != kEndOfInput) line_end_ = reading_with_;
  }
  MarkLineEnds(block_, *reading_with_);
  // A file longer than a block is read on, from here, while its lines are worked on. A
  // small file costs no thread.
  if (block_.size == block_size_) {
    read_ahead_ = std::make_unique<platform::ReadAhead>(
        *file_, block_size_,
        [line_end = *reading_with_](platform::FileBlock& block) { MarkLineEnds(block, line_end); });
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
  KeepLastLine(Storage::kBlock);
  begin_ = end_ = next_mark_ = 0;
  block_.marks.clear();  // ReadLine() takes no mark of the old block, whatever follows
  if (input_ended_) return false;
  if (read_ahead_) {
    read_ahead_->Next(block_);
  } else {
    ReadFirstBlocks();
  }
  end_ = block_.size == 0 ? 0 : block_.marks.back();
  input_ended_ = end_ < block_.size || block_.size == 0;  // a 0x1A, or the file's end
  return end_ > 0;
}

bool LineReader::ReadLineAcrossBlocks(std::string_view& line) {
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
    if (next_mark_ + 1 < block_.marks.size()) {  // the last mark is the end, not a line end
      const char* line_end = block_.bytes.get() + block_.marks[next_mark_++];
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
    // The block ends inside the line: keep what we have and read on.
    long_line_.append(from, left);
    begin_ = end_;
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
