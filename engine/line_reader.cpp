#include "engine/line_reader.h"

#include <cstring>

namespace ostrel::engine {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfInput = '\x1A';

}  // namespace

LineReader::LineReader(std::unique_ptr<platform::InputFile> file, std::size_t block_size)
    : file_(std::move(file)),
      block_(std::make_unique_for_overwrite<char[]>(block_size)),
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
  begin_ = end_ = 0;
  if (input_ended_) return false;
  if (read_ahead_) {
    end_ = read_ahead_->Next(block_);
  } else {
    end_ = file_->Read(block_.get(), block_size_);
    // A file longer than a block is read on, from here, while its lines are worked on. A
    // small file costs no thread.
    if (end_ == block_size_) {
      read_ahead_ = std::make_unique<platform::ReadAhead>(*file_, block_size_);
    }
  }
  // The block is cut at a 0x1A once, so the search per line looks for CR alone.
  const void* stop = std::memchr(block_.get(), kEndOfInput, end_);
  if (stop != nullptr)
    end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - block_.get());
  input_ended_ = stop != nullptr || end_ == 0;
  return end_ > 0;
}

bool LineReader::ReadLine(std::string_view& line) {
  if (skip_lf_) {
    if (FillIfEmpty() && block_[begin_] == kLf) ++begin_;
    skip_lf_ = false;
  }
  if (!FillIfEmpty()) return false;

  KeepLastLine(Storage::kLongLine);
  long_line_.clear();
  bool assembling = false;
  for (;;) {
    const char* from = block_.get() + begin_;
    const std::size_t left = end_ - begin_;
    const auto* cr = static_cast<const char*>(std::memchr(from, kCr, left));
    if (cr != nullptr) {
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
