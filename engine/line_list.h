// engine/line_list.h -- the ordered list of output lines, held compactly.
//
// An archive of gigabytes keeps most of its lines, so one heap string per line would cost more
// than the lines themselves. LineList stores the lines back to back in the output file's own
// format (each line followed by its line end) in fixed-size blocks, and their lengths beside
// them: the memory is the output's size plus four bytes a line, and writing is a copy of the
// blocks. The line end is CR LF or LF, decided once per output (DecideLineEnd()). Blocks taken
// over from another list (TakeLines()) may be partly filled.
// A list that is to replace one file can spool: its full blocks then go on to that file's
// replacement as they fill, and only the last block stays in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appended_output.h"
#include "platform/file_system.h"
#include "platform/line_end.h"
#include "platform/write_behind.h"

namespace ostrel::engine {

class LineList {
 public:
  void Append(std::string_view line);

  // TakeLines()
  //
  // Appends the lines of `other` from its line `first` on, as Append() of each would, taking
  // over the blocks that hold them rather than copying their bytes; `other` is left without
  // lines. Both lists must end their lines alike and `other` must not have spooled: else
  // std::logic_error.
  void TakeLines(LineList&& other, std::size_t first = 0);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Removes every line and gives the memory back; what was spooled is dropped with them. The
  // line end is undecided again.
  void clear();

  // DecideLineEnd()
  //
  // Sets the line end that follows every line, those held already included; the first call
  // after clear() decides, later ones change nothing. Until then the lines end in CR LF; a
  // list that spools before a decision keeps CR LF.
  void DecideLineEnd(platform::LineEnd line_end);

  // The line end that follows every line now, decided or not.
  platform::LineEnd CurrentLineEnd() const {
    return line_end_ == "\n" ? platform::LineEnd::kLf : platform::LineEnd::kCrLf;
  }

  // SpoolTo()
  //
  // Once the lines outgrow one block, the full blocks go on to the replacement file of `path`
  // (see platform::OutputFile), made on the current file system of this call, while the list
  // grows, so that neither the memory nor the flush
  // at the end grow with a long output. Nothing replaces `path` before WriteOutputFile(). A
  // path without a folder part spools nothing; a missing folder is made when spooling begins.
  // A failure to write (or to make the folder) throws IoError from Append(), which leaves the
  // list empty, or, when found only at the end, from WriteOutputFile().
  void SpoolTo(std::string path);

  // StartWith()
  //
  // The output file of `old`'s path, when the list makes it, begins with `old`'s ended lines,
  // copied as they are, before the lines of the list. `old` must outlive the list's writing;
  // clear() forgets it.
  void StartWith(const platform::AppendedOutput& old) { old_output_ = &old; }

  // NewOnly()
  //
  // The output file of `path`, when the list makes it, is a new file: one that has the name by
  // then (another run's) throws platform::OutputTaken, and one that takes it later is never
  // replaced (see platform::OutputFile). clear() forgets it.
  void NewOnly(std::string path) { new_only_path_ = std::move(path); }

  // NewOutputFile()
  //
  // The replacement of `path` on `fs` (see platform::OutputFile), holding what StartWith() asks,
  // and new where NewOnly() asks.
  std::unique_ptr<platform::OutputFile> NewOutputFile(platform::FileSystem& fs,
                                                      const std::string& path) const;

  // SpoolInto()
  //
  // SpoolTo() for an output already open, such as standard output; WriteSpooledOutput() ends it.
  void SpoolInto(std::unique_ptr<platform::OutputFile> file);

  // Bytes of the output-file form: the lines, each followed by its line end.
  std::uint64_t ByteSize() const { return byte_size_; }

  // Calls visit(std::string_view) for consecutive pieces of the output-file form that are in
  // memory (after the spooled ones), in order.
  template <typename Visitor>
  void ForEachBlock(Visitor&& visit) const {
    for (const platform::FilledBlock& block : blocks_) visit(block.bytes());
  }

  // The lines as strings, for tests and small lists; throws std::logic_error once spooling has
  // begun.
  std::vector<std::string> Lines() const;

  // WaitForSpool()
  //
  // Waits until what was spooled is written; a failed write throws its IoError and leaves the
  // list empty. So a pass learns of such a failure before it touches its input.
  void WaitForSpool();

  // TakeSpool()
  //
  // The file the list has spooled to, for whoever writes the rest of it and commits it; null
  // when nothing was spooled. Spooling ends. Throws std::logic_error when the spooled lines
  // were meant for another path than `path`.
  std::unique_ptr<platform::OutputFile> TakeSpool(const std::string& path);

  // TakeSpoolFile()
  //
  // The file given to SpoolInto(), with what was spooled written to it; spooling ends. Throws
  // std::logic_error when there was none.
  std::unique_ptr<platform::OutputFile> TakeSpoolFile();

 private:
  static constexpr std::size_t kBlockSize = std::size_t{4} << 20;
  static constexpr std::uint32_t kLongLine = UINT32_MAX;  // length kept in long_lengths_

  void RecordLength(std::size_t length);
  // Drops the lines, not where they go.
  void DropLines();
  void AppendBytes(std::string_view bytes);
  // Puts `block` after the blocks held, once those went to the spool file if they are to.
  void AddBlock(platform::FilledBlock block);
  // Hands every block held to the spool file, once they hold a block's worth of bytes and the
  // list spools: true when they went.
  bool Spool();

  std::vector<platform::FilledBlock> blocks_;  // each of kBlockSize; Append() fills the last
  std::string_view line_end_ = "\r\n";
  bool line_end_decided_ = false;
  std::deque<std::uint32_t> lengths_;       // empty once spooling has begun
  std::deque<std::uint64_t> long_lengths_;  // lengths of lines of 4 GiB and more, in order
  std::size_t size_ = 0;
  std::uint64_t byte_size_ = 0;
  std::string spool_path_;                             // empty: no spooling
  platform::FileSystem* spool_file_system_ = nullptr;  // SpoolTo()'s
  const platform::AppendedOutput* old_output_ = nullptr;
  std::string new_only_path_;
  std::unique_ptr<platform::OutputFile> spool_file_;  // SpoolInto()'s, until spooling begins
  bool spool_into_file_ = false;
  std::unique_ptr<platform::WriteBehind> spool_;
  // The leading bytes that are in spool_.
  std::uint64_t spooled_bytes_ = 0;
};

// WriteOutputFile()
//
// Replaces the file `path` with the lines, each followed by its line end; an empty list gives a
// file of zero bytes. The old file stays as it was when the write fails (throws IoError). The
// file takes its name when the current file system commits it: at once, or later for a
// platform::CommitDeferringFileSystem. Commits what the list spooled for `path`, which is why
// the list cannot be const.
void WriteOutputFile(const std::string& path, LineList& lines);

// WriteSpooledOutput()
//
// WriteOutputFile() for the file that `lines` were spooled into with SpoolInto(), committed.
void WriteSpooledOutput(LineList& lines);

// WrittenOutputFile()
//
// The replacement of `path` with the lines written to it (what the list spooled for `path`
// included), not yet committed: WriteOutputFile() without its last step.
std::unique_ptr<platform::OutputFile> WrittenOutputFile(const std::string& path, LineList& lines);

}  // namespace ostrel::engine
