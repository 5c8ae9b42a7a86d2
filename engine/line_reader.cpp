#include "engine/line_reader.h"

#include <cstring>

namespace ostrel::engine {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfInput = '\x1A';

// The first CR or 0x1A in [from, to), or `to`.
const char* FindLineEnd(const char* from, const char* to) {
  const auto* cr = static_cast<const char*>(std::memchr(from, kCr, to - from));
  const char* limit = cr != nullptr ? cr : to;
  const auto* eof = static_cast<const char*>(std::memchr(from, kEndOfInput, limit - from));
  return eof != nullptr ? eof : limit;
}

}  // namespace

LineReader::LineReader(std::unique_ptr<platform::InputFile> file, std::size_t block_size)
    : file_(std::move(file)), block_(block_size, '\0') {}

bool LineReader::FillIfEmpty() {
  if (begin_ < end_) return true;
  begin_ = 0;
  end_ = file_->Read(block_.data(), block_.size());
  return end_ > 0;
}

bool LineReader::EndInput() {
  ended_ = true;
  return false;
}

bool LineReader::ReadLine(std::string_view& line) {
  if (ended_) return false;
  if (skip_lf_) {
    if (!FillIfEmpty()) return EndInput();
    if (block_[begin_] == kLf) ++begin_;
    skip_lf_ = false;
  }
  if (!FillIfEmpty() || block_[begin_] == kEndOfInput) return EndInput();

  long_line_.clear();
  bool assembling = false;
  for (;;) {
    const char* from = block_.data() + begin_;
    const char* to = block_.data() + end_;
    const char* stop = FindLineEnd(from, to);
    const std::string_view piece(from, static_cast<std::size_t>(stop - from));
    begin_ += piece.size();
    if (stop != to) {
      if (*stop == kCr) {
        ++begin_;
        skip_lf_ = true;
      } else {
        ended_ = true;
      }
      if (!assembling) {
        line = piece;
        return true;
      }
      long_line_.append(piece);
      break;
    }
    // The block ends inside the line: keep what we have and read on.
    long_line_.append(piece);
    assembling = true;
    if (!FillIfEmpty()) {
      ended_ = true;
      break;
    }
  }
  line = long_line_;
  return true;
}

}  // namespace ostrel::engine
