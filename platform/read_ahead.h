// platform/read_ahead.h -- reads the next block of a file on a thread of its own.
//
// Reading a large file costs a copy out of the system's cache for every block; with ReadAhead
// that copy runs on another core while the caller works on the block before.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/file_system.h"

namespace ostrel::platform {

class ReadAhead {
 public:
  // Starts reading `file`, which only this object reads from now on, in blocks of `block_size`.
  ReadAhead(InputFile& file, std::size_t block_size);
  // Waits for a read in progress; the file is read no further.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Next()
  //
  // Takes `block` (of block_size bytes, which the caller is done with) and puts the next block
  // of the file in its place; returns how many bytes it holds, 0 at the end of the file. A read
  // error throws, here, the IoError the file threw.
  std::size_t Next(std::unique_ptr<char[]>& block);

 private:
  void ReadBlocks();

  InputFile& file_;
  const std::size_t block_size_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<char[]> spare_;   // for the thread to fill; null while it reads into it
  std::unique_ptr<char[]> filled_;  // the block read and not yet taken, null if none
  std::size_t filled_size_ = 0;
  std::exception_ptr error_;  // the read failed; nothing after it is read
  bool finished_ = false;     // the thread has read the end of the file or failed
  bool stopping_ = false;
  std::thread reader_;  // last, so that it starts once everything above is made
};

}  // namespace ostrel::platform
