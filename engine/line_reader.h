// engine/line_reader.h -- splits a mail file into lines while streaming it in blocks.
//
// CR line ends: a line ends at CR or at CR LF; a lone LF is an ordinary byte of the line. The
// byte 0x1A ends the input: nothing after it is read, and the bytes before it on its line form
// the last line. LF line ends: a line ends at LF, and a CR just before that LF belongs to the
// line end; a lone CR and 0x1A are ordinary bytes. A line end at the very end adds no empty
// line, so an empty file has no lines. Lines have no length limit; the cost is linear in the
// input, and memory is two blocks (one being read ahead) plus the longest line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/line_end.h"
#include "platform/read_ahead.h"

namespace ostrel::engine {

// Which line ends a file is read with (the values of LINEEND).
enum class LineEndRule {
  kCr = 0,       // CR line ends, whatever the file holds
  kPerFile = 1,  // LF line ends when the file's first CR, LF or 0x1A is an LF; else CR
  kLf = 2,       // LF line ends, whatever the file holds
};

class LineReader {
 public:
  static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

  LineReader(std::unique_ptr<platform::InputFile> file, LineEndRule rule,
             std::size_t block_size = kDefaultBlockSize);

  // The lines of `bytes`, read where they are, a block at a time, with no copy and no thread:
  // `bytes` must stay as they are while the reader reads them.
  LineReader(std::string_view bytes, LineEndRule rule, std::size_t block_size = kDefaultBlockSize);

  // ReadLine()
  //
  // Sets `line` to the next line, without its line end, and returns true; false once the input
  // has ended. `line` stays valid until the next call. A read error throws IoError.
  bool ReadLine(std::string_view& line) {
    // Most lines end inside the block, at a mark: taken here, without a call. The rest, and an
    // LF still to be skipped at the start of a block, go the long way.
    if (skip_lf_ || next_mark_ + 1 >= block_.marks.size()) return ReadLineAcrossBlocks(line);
    const char* const bytes = bytes_;
    const std::size_t line_end = block_.marks[next_mark_++];
    std::string_view piece(bytes + begin_, line_end - begin_);
    begin_ = line_end + 1;
    if (*reading_with_ == platform::LineEnd::kCrLf) {
      SkipLfAfterCr();
    } else if (piece.ends_with('\r')) {
      piece.remove_suffix(1);
    }
    // Two assignments from `piece`, not a chain: `line = last_line_ = ...` reads the view back
    // from the member just stored, and that 16-byte load waits for the two 8-byte stores to
    // retire (no store forwarding), a stall on every line.
    last_line_ = piece;
    line = piece;
    last_line_storage_ = Storage::kBlock;
    return true;
  }

  // StopWithinLongLines()
  //
  // `stop` is asked before each further block while one line spans blocks; true ends the line
  // there, as far as it is read. So a cancel need not wait for an endless line to end.
  void StopWithinLongLines(std::function<bool()> stop) { stop_within_line_ = std::move(stop); }

  // LastLine()
  //
  // The line that the last successful ReadLine() gave, valid until the next successful one
  // (or the reader's end), whatever the calls in between read or threw; empty before the
  // first line.
  std::string_view LastLine() const { return last_line_; }

  // LineEnd()
  //
  // How the file's lines end, where a line end has decided it: always under kCr and kLf; under
  // kPerFile once the first line has been read, unless that line was the only one (it ended
  // with the file or at a 0x1A). Empty while undecided.
  std::optional<platform::LineEnd> LineEnd() const { return line_end_; }

 private:
  // Makes sure an unread byte is in the block; false at the end of the input.
  bool FillIfEmpty() { return begin_ < end_ || Refill(); }
  bool Refill();
  bool ReadLineAcrossBlocks(std::string_view& line);
  // After a line that ended at a CR: steps over an LF that follows, or leaves it to the next
  // ReadLine() when the CR was the block's last byte.
  void SkipLfAfterCr() {
    if (begin_ == end_) {
      skip_lf_ = true;
    } else if (bytes_[begin_] == '\n') {
      ++begin_;
    }
  }
  // Puts the next block in block_ (its bytes at bytes_), marked where the line ends are known.
  void NextBlock();

  // Where the bytes of last_line_ are: block_ and long_line_ are reused for later lines, so
  // the bytes move to kept_last_line_ before that.
  enum class Storage { kBlock, kLongLine, kKept };
  void KeepLastLine(Storage reused);

  std::unique_ptr<platform::InputFile> file_;  // null for bytes in memory
  std::string_view unread_;                    // those bytes, from the next block on
  // Not cleared when made: a small file touches only the first page of the block. No bytes of
  // its own for bytes in memory.
  platform::FileBlock block_;
  const char* bytes_ = nullptr;  // the block's bytes: block_'s, or a part of the bytes in memory
  std::unique_ptr<platform::ReadAhead> read_ahead_;  // after file_, so that it stops first
  std::size_t block_size_;
  std::size_t begin_ = 0;      // the first unread byte of block_
  std::size_t end_ = 0;        // one past the last valid byte of block_, a 0x1A excluded
  std::size_t next_mark_ = 0;  // in block_.marks, the first line end not yet taken
  std::string long_line_;      // a line that crosses a block boundary, assembled
  std::string_view last_line_;
  Storage last_line_storage_ = Storage::kKept;
  std::string kept_last_line_;
  std::function<bool()> stop_within_line_;
  bool input_ended_ = false;  // nothing more is read: the file is exhausted or held a 0x1A
  bool skip_lf_ = false;  // the last line ended at its block's last byte, a CR: an LF next is its
  // How lines end in this file: set from the start, or at the first line end found under
  // kPerFile; blocks are marked for it only then, so the reading thread starts only then.
  std::optional<platform::LineEnd> reading_with_;
  std::optional<platform::LineEnd> line_end_;  // what LineEnd() says
};

}  // namespace ostrel::engine
