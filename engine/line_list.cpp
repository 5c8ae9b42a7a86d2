#include "engine/line_list.h"

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"

namespace ostrel::engine {

void LineList::Append(std::string_view line) {
  if (line.size() < kLongLine) {
    lengths_.push_back(static_cast<std::uint32_t>(line.size()));
  } else {
    lengths_.push_back(kLongLine);
    long_lengths_.push_back(line.size());
  }
  // Most lines fit, with their CR LF, in the block being filled: one copy, no loop.
  const std::size_t offset = static_cast<std::size_t>(byte_size_ % kBlockSize);
  if (offset != 0 && kBlockSize - offset >= line.size() + 2) {
    char* at = blocks_.back().get() + offset;
    std::memcpy(at, line.data(), line.size());
    std::memcpy(at + line.size(), "\r\n", 2);
    byte_size_ += line.size() + 2;
    return;
  }
  AppendBytes(line);
  AppendBytes("\r\n");
}

void LineList::AppendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t offset = static_cast<std::size_t>(byte_size_ % kBlockSize);
    if (offset == 0 && byte_size_ / kBlockSize == blocks_.size()) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    }
    const std::size_t room = std::min(kBlockSize - offset, bytes.size());
    std::memcpy(blocks_.back().get() + offset, bytes.data(), room);
    byte_size_ += room;
    bytes.remove_prefix(room);
  }
}

void LineList::clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  lengths_ = {};
  long_lengths_ = {};
  byte_size_ = 0;
}

std::vector<std::string> LineList::Lines() const {
  std::string all;
  all.reserve(static_cast<std::size_t>(byte_size_));
  ForEachBlock([&all](std::string_view piece) { all.append(piece); });
  std::vector<std::string> lines;
  lines.reserve(lengths_.size());
  std::size_t position = 0;
  auto long_length = long_lengths_.begin();
  for (const std::uint32_t length : lengths_) {
    const std::size_t size = length == kLongLine ? static_cast<std::size_t>(*long_length++) : length;
    lines.push_back(all.substr(position, size));
    position += size + 2;
  }
  return lines;
}

void WriteOutputFile(const std::string& path, const LineList& lines) {
  std::unique_ptr<platform::OutputFile> out = platform::CurrentFileSystem().ReplaceFile(path);
  lines.ForEachBlock([&out](std::string_view piece) { out->Write(piece); });
  platform::CommitOutput(std::move(out));
}

}  // namespace ostrel::engine
