// engine/line_reader.h -- splits a mail file into lines while streaming it in blocks.
//
// A line ends at CR or at CR LF; a lone LF is an ordinary byte of the line. The byte 0x1A ends
// the input: nothing after it is read, and the bytes before it on its line form the last line.
// A line end at the very end adds no empty line, so an empty file has no lines. Lines have no
// length limit; the cost is linear in the input, and memory is one block plus the longest line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ostrel::engine {

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

  explicit LineReader(std::unique_ptr<platform::InputFile> file,
                      std::size_t block_size = kDefaultBlockSize);

  // ReadLine()
  //
  // Sets `line` to the next line, without its line end, and returns true; false once the input
  // has ended. `line` stays valid until the next call. A read error throws IoError.
  bool ReadLine(std::string_view& line);

 private:
  // Makes sure an unread byte is in the block; false at the end of the input.
  bool FillIfEmpty() { return begin_ < end_ || Refill(); }
  bool Refill();

  std::unique_ptr<platform::InputFile> file_;
  // Not cleared when made: a small file touches only the first page of the block.
  std::unique_ptr<char[]> block_;
  std::size_t block_size_;
  std::size_t begin_ = 0;     // the first unread byte of block_
  std::size_t end_ = 0;       // one past the last valid byte of block_, a 0x1A excluded
  std::string long_line_;     // a line that crosses a block boundary, assembled
  bool input_ended_ = false;  // nothing more is read: the file is exhausted or held a 0x1A
  bool skip_lf_ = false;      // the last line ended at a CR: an LF that follows belongs to it
};

}  // namespace ostrel::engine
