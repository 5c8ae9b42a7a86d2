// platform/read_ahead.h -- reads the next block of a file on a thread of its own.
//
// Reading a large file costs a copy out of the system's cache for every block, and the caller
// may have a first look of its own to take at each block; with ReadAhead both run on another
// core while the caller works on the block before.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// A block of a file, and the positions in it that its Marker noted.
struct FileBlock {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;  // bytes read
  std::vector<std::uint32_t> marks;
};

// The look a reader takes at each block once it is read: fills in block.marks.
using Marker = std::function<void(FileBlock& block)>;

// Threads: the constructor, Next() and the destructor belong to the one thread that made the
// object. The reading thread runs ReadBlocks() alone: it alone calls the file's Read() and
// `mark`, and it touches the members below the mutex only while holding it.
class ReadAhead {
 public:
  // Starts reading `file`, which only this object reads from now on, in blocks of `block_size`
  // (at most 4 GiB), each handed to `mark` on the reading thread.
  ReadAhead(InputFile& file, std::size_t block_size, Marker mark);
  // Ends a read in progress (one that waits for input at once); the file is read no further.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Next()
  //
  // Takes `block` (of block_size bytes, which the caller is done with) and puts the next block
  // of the file, marked, in its place; its size is 0 at the end of the file. A read error
  // throws, here, the IoError the file threw.
  void Next(FileBlock& block);

 private:
  void ReadBlocks();

  InputFile& file_;
  const std::size_t block_size_;
  const Marker mark_;
  std::mutex mutex_;
  std::condition_variable changed_;
  FileBlock spare_;           // for the thread to fill; no bytes while it reads into them
  FileBlock filled_;          // the block read and not yet taken; no bytes if none
  std::exception_ptr error_;  // the read failed; nothing after it is read
  bool finished_ = false;     // the thread has read the end of the file or failed
  bool stopping_ = false;
  std::atomic<bool> stop_waiting_ = false;  // ends the reading thread's wait for input
  std::thread reader_;                      // last, so that it starts once everything above is made
};

}  // namespace ostrel::platform
