/*
 * Collects output lines as one run of bytes cut into blocks, and hands that run to an output file
 * at the end or piece by piece while it grows. Append() and TakeLines() add bytes, and whenever a
 * further block is needed AddBlock() first lets Spool() pass the held ones to a background writer.
 * byte_size_ counts the whole run and spooled_bytes_ its leading part that has left memory; the
 * difference is what blocks_ holds. The writing functions at the end therefore fetch the spooled
 * file first and then add the blocks still held.
 */
#include "engine/line_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/message_text.h"

namespace ostrel::engine {

void LineList::Append(std::string_view line) {
  ++size_;
  // Spooling empties the lengths and none are recorded after it, so lengths_ either covers every
  // line or is empty.
  if (spooled_bytes_ == 0) RecordLength(line.size());
  // Most lines fit, with their line end, in the block being filled: one copy, no loop.
  const std::size_t size = line.size() + line_end_.size();
  if (!blocks_.empty() && kBlockSize - blocks_.back().end >= size) {
    platform::FilledBlock& last = blocks_.back();
    char* at = last.storage.get() + last.end;
    std::memcpy(at, line.data(), line.size());
    at[line.size()] = line_end_[0];
    // With LF this writes the same byte again. With CR LF, "abc" has size 5: the CR goes to offset
    // 3 and the LF to offset 4.
    at[size - 1] = line_end_.back();
    last.end += size;
    byte_size_ += size;
    return;
  }
  AppendBytes(line);
  AppendBytes(line_end_);
}

// The lines before `first` are turned into a count of bytes, which is then cut from the front of
// the other list's blocks. With first = 2, lines of 3 and 5 bytes and CR LF, that is 5 + 7 = 12
// bytes.
void LineList::TakeLines(LineList&& other, std::size_t first) {
  if (other.spooled_bytes_ != 0 || other.line_end_ != line_end_) {
    throw std::logic_error("LineList::TakeLines: the lines are spooled or end otherwise");
  }
  if (first >= other.size_) {
    other.DropLines();
    return;
  }
  std::uint64_t skipped = 0;
  auto long_length = other.long_lengths_.begin();
  const auto first_length = other.lengths_.begin() + static_cast<std::ptrdiff_t>(first);
  for (auto length = other.lengths_.begin(); length != first_length; ++length) {
    // long_length moves on only at a marker, so after the loop it stands at the first long length
    // that belongs to a kept line.
    skipped += (*length == kLongLine ? *long_length++ : *length) + line_end_.size();
  }
  size_ += other.size_ - first;
  if (spooled_bytes_ == 0) {
    lengths_.insert(lengths_.end(), first_length, other.lengths_.end());
    long_lengths_.insert(long_lengths_.end(), long_length, other.long_lengths_.end());
  }
  for (platform::FilledBlock& block : other.blocks_) {
    const std::size_t skip =
        static_cast<std::size_t>(std::min<std::uint64_t>(skipped, block.end - block.begin));
    skipped -= skip;
    block.begin += skip;
    // A block that held nothing but skipped lines is left behind and freed with the other list.
    if (block.begin == block.end) continue;
    const std::size_t taken = block.end - block.begin;
    AddBlock(std::move(block));
    // Counted only after AddBlock(), whose Spool() takes byte_size_ to be the bytes already in
    // blocks_; counted earlier, this block would pass for spooled while still in memory.
    byte_size_ += taken;
  }
  other.DropLines();
}

void LineList::DecideLineEnd(platform::LineEnd line_end) {
  if (line_end_decided_) return;
  line_end_decided_ = true;
  // The lines held already end in CR LF, so there is nothing to rewrite.
  if (line_end == platform::LineEnd::kCrLf) return;
  // The lines held are few: those of inputs that had no line end.
  const std::vector<std::string> held = Lines();
  // DropLines() rather than clear(), which would also forget the spool destination and the
  // decision just made.
  DropLines();
  line_end_ = "\n";
  for (const std::string& line : held) Append(line);
}

void LineList::RecordLength(std::size_t length) {
  // A length equal to kLongLine itself also goes to long_lengths_, or it would be read as the
  // marker.
  if (length < kLongLine) {
    lengths_.push_back(static_cast<std::uint32_t>(length));
  } else {
    lengths_.push_back(kLongLine);
    long_lengths_.push_back(length);
  }
}

// Splits the bytes wherever a block fills up. With 4 bytes of room left, "abcdef" puts "abcd" in
// the old block and "ef" in a new one, so a line, or even its CR LF, may straddle two blocks.
void LineList::AppendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    if (blocks_.empty() || blocks_.back().end == kBlockSize) {
      // The block is added before it gets storage because spool_ may first come into being inside
      // AddBlock().
      AddBlock({});
      blocks_.back().storage =
          spool_ ? spool_->EmptyBlock() : std::make_unique_for_overwrite<char[]>(kBlockSize);
    }
    platform::FilledBlock& last = blocks_.back();
    const std::size_t room = std::min(kBlockSize - last.end, bytes.size());
    std::memcpy(last.storage.get() + last.end, bytes.data(), room);
    last.end += room;
    byte_size_ += room;
    bytes.remove_prefix(room);
  }
}

void LineList::AddBlock(platform::FilledBlock block) {
  // Spooling comes before the push, so the new block stays in memory for Append() to fill.
  Spool();
  blocks_.push_back(std::move(block));
}

void LineList::SpoolTo(std::string path) {
  spool_path_ = std::move(path);
  spool_file_system_ = &platform::CurrentFileSystem();
}

std::unique_ptr<platform::OutputFile> LineList::NewOutputFile(platform::FileSystem& fs,
                                                              const std::string& path) const {
  std::unique_ptr<platform::OutputFile> out = fs.ReplaceFile(path);
  // Once made, a file that did not have the name is never replaced by its commit; one that
  // had it still has it now.
  if (!new_only_path_.empty() && new_only_path_ == path && fs.FileExists(path)) {
    throw platform::OutputTaken(
        Message("保存先ファイル %1 は処理中に他の処理が作成しました", {path}));
  }
  if (old_output_ != nullptr && old_output_->path() == path) {
    return old_output_->StartReplacement(std::move(out));
  }
  return out;
}

void LineList::SpoolInto(std::unique_ptr<platform::OutputFile> file) {
  spool_file_ = std::move(file);
  // This flag, not spool_file_, tells that the list spools into a given file: the pointer is moved
  // away when spooling begins.
  spool_into_file_ = true;
}

bool LineList::Spool() {
  // The bytes are counted, not the blocks, since blocks taken over may be partly filled: two that
  // hold 1 MiB and 2 MiB wait until more follow.
  if (byte_size_ - spooled_bytes_ < kBlockSize || (spool_path_.empty() && !spool_into_file_)) {
    return false;
  }
  try {
    if (!spool_ && spool_into_file_) {
      spool_ = std::make_unique<platform::WriteBehind>(std::move(spool_file_), kBlockSize);
    }
    if (!spool_) {
      platform::FileSystem& fs = *spool_file_system_;
      const std::string folder(platform::FolderPart(spool_path_));
      // Such an output is refused when the list is written.
      if (folder.empty()) {
        // Without a path the check at the top ends every later call, and the lines stay in memory.
        spool_path_.clear();
        return false;
      }
      // The folder the end of the pass would make is made now, so that a long output spools
      // into it rather than staying in memory.
      if (!fs.FolderExists(folder)) fs.CreateFolders(folder);
      spool_ = std::make_unique<platform::WriteBehind>(NewOutputFile(fs, spool_path_), kBlockSize);
    }
    // Spooled lines keep their line end: a list that spools before anything decided it (the
    // lines of inputs without a line end, beyond a block) stays with CR LF.
    line_end_decided_ = true;
    for (platform::FilledBlock& block : blocks_) spool_->Write(std::move(block));
  } catch (...) {
    clear();  // a block handed over may be lost: none of the list is kept
    throw;
  }
  // Every block held was handed over, so the whole run so far counts as spooled; size_ still
  // counts those lines.
  spooled_bytes_ = byte_size_;
  blocks_.clear();
  lengths_ = {};  // only Lines() reads them, and it cannot give spooled lines
  long_lengths_ = {};
  return true;
}

void LineList::WaitForSpool() {
  if (!spool_) return;
  try {
    spool_->Wait();
  } catch (...) {
    clear();
    throw;
  }
}

std::unique_ptr<platform::OutputFile> LineList::TakeSpool(const std::string& path) {
  // spooled_bytes_ is not reset when the file is taken, so a second call throws instead of
  // returning null as if nothing had been spooled.
  if (spooled_bytes_ == 0) return nullptr;
  if (!spool_ || path != spool_path_) {
    throw std::logic_error("LineList: the spooled lines belong to " + spool_path_);
  }
  std::unique_ptr<platform::OutputFile> file = spool_->Finish();
  spool_.reset();
  spool_path_.clear();
  return file;
}

std::unique_ptr<platform::OutputFile> LineList::TakeSpoolFile() {
  if (!spool_into_file_) throw std::logic_error("LineList: nothing to spool into");
  // An output that never filled a block has no writer yet, and its file is still the one given to
  // SpoolInto().
  std::unique_ptr<platform::OutputFile> file = spool_ ? spool_->Finish() : std::move(spool_file_);
  spool_.reset();
  spool_into_file_ = false;
  return file;
}

// Also the clean-up after a failed spool write, so the destinations go too: lines appended
// afterwards stay in memory until a new one is set.
void LineList::clear() {
  spool_.reset();
  spool_path_.clear();
  spool_file_.reset();
  spool_into_file_ = false;
  spooled_bytes_ = 0;
  old_output_ = nullptr;
  new_only_path_.clear();
  DropLines();
  line_end_ = "\r\n";
  line_end_decided_ = false;
}

// Leaves spooled_bytes_ alone, so it may run only while that is 0. TakeLines() checks this,
// clear() zeroes it first, and in DecideLineEnd() an undecided line end means that nothing was
// spooled.
void LineList::DropLines() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  lengths_ = {};
  long_lengths_ = {};
  size_ = 0;
  byte_size_ = 0;
}

// Joins the blocks first, because a line may cross them, then cuts by the recorded lengths rather
// than at line ends, which a line's own bytes could resemble. Lengths 3 and 5 with CR LF start at
// 0 and 5.
std::vector<std::string> LineList::Lines() const {
  if (spooled_bytes_ != 0) throw std::logic_error("LineList::Lines: the lines are spooled");
  std::string all;
  all.reserve(static_cast<std::size_t>(byte_size_));
  ForEachBlock([&all](std::string_view piece) { all.append(piece); });
  std::vector<std::string> lines;
  lines.reserve(lengths_.size());
  std::size_t position = 0;
  auto long_length = long_lengths_.begin();
  for (const std::uint32_t length : lengths_) {
    const std::size_t size =
        length == kLongLine ? static_cast<std::size_t>(*long_length++) : length;
    lines.push_back(all.substr(position, size));
    position += size + line_end_.size();
  }
  return lines;
}

std::unique_ptr<platform::OutputFile> WrittenOutputFile(const std::string& path, LineList& lines) {
  std::unique_ptr<platform::OutputFile> out = lines.TakeSpool(path);
  if (!out) out = lines.NewOutputFile(platform::CurrentFileSystem(), path);
  // The blocks in memory follow the spooled bytes, so they are written after the spooled file has
  // been taken.
  lines.ForEachBlock([&out](std::string_view piece) { out->Write(piece); });
  return out;
}

void WriteOutputFile(const std::string& path, LineList& lines) {
  // Reached only when every write went through: an exception before it leaves the file
  // uncommitted.
  WrittenOutputFile(path, lines)->Commit();
}

void WriteSpooledOutput(LineList& lines) {
  std::unique_ptr<platform::OutputFile> out = lines.TakeSpoolFile();
  lines.ForEachBlock([&out](std::string_view piece) { out->Write(piece); });
  out->Commit();
}

}  // namespace ostrel::engine
