// engine/line_list.h -- the ordered list of output lines, held compactly.
//
// An archive of gigabytes keeps most of its lines, so one heap string per line would cost more
// than the lines themselves. LineList stores the lines back to back in the output file's own
// format (each line followed by CR LF) in fixed-size blocks, and their lengths beside them: the
// memory is the output's size plus four bytes a line, and writing is a copy of the blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::engine {

class LineList {
 public:
  void Append(std::string_view line);

  std::size_t size() const { return lengths_.size(); }
  bool empty() const { return lengths_.empty(); }
  // Removes every line and gives the memory back.
  void clear();

  // Bytes of the output-file form: the lines, each followed by CR LF.
  std::uint64_t ByteSize() const { return byte_size_; }

  // Calls visit(std::string_view) for consecutive pieces of the output-file form, in order.
  template <typename Visitor>
  void ForEachBlock(Visitor&& visit) const {
    std::uint64_t left = byte_size_;
    for (const auto& block : blocks_) {
      const std::size_t used = left < kBlockSize ? static_cast<std::size_t>(left) : kBlockSize;
      visit(std::string_view(block.get(), used));
      left -= used;
    }
  }

  // The lines as strings, for tests and small lists.
  std::vector<std::string> Lines() const;

 private:
  static constexpr std::size_t kBlockSize = std::size_t{4} << 20;
  static constexpr std::uint32_t kLongLine = UINT32_MAX;  // length kept in long_lengths_

  void AppendBytes(std::string_view bytes);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::deque<std::uint32_t> lengths_;
  std::deque<std::uint64_t> long_lengths_;  // lengths of lines of 4 GiB and more, in order
  std::uint64_t byte_size_ = 0;
};

// WriteOutputFile()
//
// Replaces the file `path` with the lines, each followed by CR LF; an empty list gives a file
// of zero bytes. The old file stays as it was when the write fails (throws IoError). While a
// platform::DeferredCommits is in place, the file takes its name when that commits it.
void WriteOutputFile(const std::string& path, const LineList& lines);

}  // namespace ostrel::engine
