// platform/write_behind.h -- writes blocks to a file on a thread of its own.
//
// Writing a large output costs a copy into the system's cache for every block; with
// WriteBehind that copy runs on another core while the caller fills the next block.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// Storage of a WriteBehind's block size and the stretch of it that holds bytes.
struct FilledBlock {
  std::unique_ptr<char[]> storage;
  std::size_t begin = 0;
  std::size_t end = 0;

  std::string_view bytes() const { return {storage.get() + begin, end - begin}; }
};

// Threads: every public method, the constructor and the destructor belong to the one thread
// that made the object. The writing thread runs WriteBlocks() alone: until Finish() it alone
// calls the file's Write(), and it touches the members below the mutex only while holding it
// (except for reading error_, which only it sets).
class WriteBehind {
 public:
  // Starts writing to `file` in blocks of `block_size` bytes.
  WriteBehind(std::unique_ptr<OutputFile> file, std::size_t block_size);
  // Waits for a write in progress; the file is dropped uncommitted, so its target stays as it was.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Write()
  //
  // Takes a block for writing: its bytes go to the file after those of the blocks before. Waits
  // while a few blocks are already waiting, so memory stays bounded. A failed write of an
  // earlier block throws its IoError here.
  void Write(FilledBlock block);

  // EmptyBlock()
  //
  // Storage of the block size to fill: that of a block written, or new.
  std::unique_ptr<char[]> EmptyBlock();

  // Waits until every block is written; a failed write throws its IoError.
  void Wait();

  // Finish()
  //
  // Waits until every block is written and hands the file back for the rest and the commit; a
  // failed write throws its IoError. Nothing may be written through this object afterwards.
  std::unique_ptr<OutputFile> Finish();

 private:
  static constexpr std::size_t kMaxWaiting = 4;

  void WriteBlocks();
  void ThrowIfFailed();

  std::unique_ptr<OutputFile> file_;
  const std::size_t block_size_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<FilledBlock> waiting_;            // in file order
  std::vector<std::unique_ptr<char[]>> free_;  // written blocks, to be filled again
  bool writing_ = false;                       // the thread holds a block it is writing
  std::exception_ptr error_;                   // a write failed; later blocks are dropped
  bool stopping_ = false;
  std::thread writer_;  // last, so that it starts once everything above is made
};

}  // namespace ostrel::platform
