#include "engine/chunk_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/io_error.h"

namespace ostrel::engine {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfInput = '\x1A';

}  // namespace

ChunkReader::ChunkReader(platform::InputFile& file, LineEndRule rule, std::size_t chunk_size,
                         std::function<bool()> stop)
    : file_(file), chunk_size_(chunk_size), stop_(std::move(stop)) {
  if (rule == LineEndRule::kCr) reading_with_ = platform::LineEnd::kCrLf;
  if (rule == LineEndRule::kLf) reading_with_ = platform::LineEnd::kLf;
  line_end_ = reading_with_;
}

void ChunkReader::Recycle(ChunkBytes bytes) {
  // As many as the reads ahead of the joined chunk can use.
  constexpr std::size_t kMostSpare = 4;
  if (spare_.size() < kMostSpare && bytes.capacity >= chunk_size_) {
    bytes.size = 0;
    spare_.push_back(std::move(bytes));
  }
}

ChunkBytes ChunkReader::Storage(std::size_t size) {
  const std::size_t capacity = std::max(chunk_size_, size) + LineReader::kDefaultBlockSize;
  if (!spare_.empty() && spare_.back().capacity >= capacity) {
    ChunkBytes bytes = std::move(spare_.back());
    spare_.pop_back();
    return bytes;
  }
  ChunkBytes bytes;
  bytes.capacity = capacity;
  bytes.storage = std::make_unique_for_overwrite<char[]>(capacity);
  return bytes;
}

void ChunkReader::ReadBlock() {
  if (stop_ && stop_()) {
    end_ = End::kStopped;
    return;
  }
  const std::size_t before = pending_.size;
  if (pending_.capacity < before + LineReader::kDefaultBlockSize) {
    ChunkBytes larger = Storage(2 * before);
    if (before > 0) std::memcpy(larger.storage.get(), pending_.storage.get(), before);
    larger.size = before;
    pending_ = std::move(larger);
  }
  try {
    pending_.size += file_.Read(pending_.storage.get() + before, LineReader::kDefaultBlockSize);
  } catch (const IoError&) {
    read_error_ = std::current_exception();
  }
  const bool got = pending_.size > before;
  if (read_error_) {
    end_ = End::kReadError;
  } else if (!got) {
    end_ = End::kInput;
  }
  Inspect(before);
}

void ChunkReader::Inspect(std::size_t from) {
  if (!reading_with_) {
    const char* const end = pending_.storage.get() + pending_.size;
    const char* const first =
        std::find_if<const char*>(pending_.storage.get() + from, end,
                                  [](char c) { return c == kCr || c == kLf || c == kEndOfInput; });
    if (first == end) return;
    reading_with_ = *first == kLf ? platform::LineEnd::kLf : platform::LineEnd::kCrLf;
    if (*first != kEndOfInput) line_end_ = reading_with_;
    from = 0;  // the bytes before the decision are searched for a 0x1A too
  }
  if (*reading_with_ != platform::LineEnd::kCrLf) return;
  const std::size_t stop = pending_.view().find(kEndOfInput, from);
  if (stop == std::string_view::npos) return;
  pending_.size = stop;
  if (end_ != End::kReadError) end_ = End::kInput;  // nothing after it is read
}

std::size_t ChunkReader::LastCut() {
  if (!reading_with_) return 0;
  // Only the bytes not yet searched, and the one before them (a CR whose LF came after it):
  // so a line of gigabytes is searched once, not once a block.
  const std::string_view bytes = pending_.view();
  const std::size_t from = searched_ == 0 ? 0 : searched_ - 1;
  searched_ = bytes.size();
  std::size_t cut = 0;
  if (*reading_with_ == platform::LineEnd::kLf) {
    const std::size_t lf = bytes.rfind(kLf);
    if (lf != std::string_view::npos && lf >= from) cut = lf + 1;
  } else {
    std::size_t cr = bytes.rfind(kCr);
    // A CR at the very end may have its LF in the next block; where nothing follows, it ends
    // its line (after a read error too: the one-thread pass takes that line).
    if (cr != std::string_view::npos && cr + 1 == bytes.size() && end_ == End::kNot) {
      cr = cr == 0 ? std::string_view::npos : bytes.rfind(kCr, cr - 1);
    }
    if (cr != std::string_view::npos && cr >= from) {
      cut = cr + 1 == bytes.size() || bytes[cr + 1] != kLf ? cr + 1 : cr + 2;
    }
  }
  if (cut == 0) return 0;
  searched_ = 0;  // what stays after the cut is searched anew
  return cut;
}

bool ChunkReader::Next(ChunkBytes& chunk) {
  std::size_t cut = 0;
  while (end_ == End::kNot) {
    if (pending_.size >= chunk_size_ && (cut = LastCut()) != 0) break;
    ReadBlock();
  }
  if (end_ == End::kStopped) return false;
  if (end_ == End::kInput) {
    cut = pending_.size;  // the rest is the last line
  } else if (end_ == End::kReadError) {
    searched_ = 0;
    cut = LastCut();  // a line that the error cut off is left out
  }
  if (cut == 0) {
    pending_.size = 0;
    return false;
  }
  // The bytes after the cut go to storage of their own; the chunk keeps the rest.
  ChunkBytes rest = Storage(pending_.size - cut);
  rest.size = pending_.size - cut;
  if (rest.size > 0) std::memcpy(rest.storage.get(), pending_.storage.get() + cut, rest.size);
  pending_.size = cut;
  chunk = std::exchange(pending_, std::move(rest));
  return true;
}

}  // namespace ostrel::engine
