/*
 * Passes filled blocks from the calling thread through a bounded queue to one writing thread, and
 * hands written storage back for reuse. One mutex and one condition variable serve both
 * directions. The first failed write is kept and rethrown to the caller, while later blocks leave
 * the queue unwritten.
 */
#include "platform/write_behind.h"

#include <string_view>
#include <utility>

namespace ostrel::platform {

WriteBehind::WriteBehind(std::unique_ptr<OutputFile> file, std::size_t block_size)
    : file_(std::move(file)), block_size_(block_size), writer_([this] { WriteBlocks(); }) {}

WriteBehind::~WriteBehind() {
  {
    // Set under the mutex, so the writer cannot miss it between testing its condition and going to
    // sleep.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void WriteBehind::WriteBlocks() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;  // what still waits is dropped with the file
    FilledBlock block = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    // Unlocked during the write, so the caller can queue blocks meanwhile; writing_ tells Wait()
    // that an empty queue is not yet a finished one.
    lock.unlock();
    std::exception_ptr error;
    if (!error_) {  // only this thread sets it
      try {
        file_->Write(block.bytes());
      } catch (...) {
        error = std::current_exception();
      }
    }
    lock.lock();
    if (error) error_ = error;
    writing_ = false;
    // Blocks handed in from elsewhere may outnumber those filled again: the rest is let go.
    if (free_.size() < kMaxWaiting) free_.push_back(std::move(block.storage));
    changed_.notify_all();
  }
}

void WriteBehind::ThrowIfFailed() {
  if (error_) std::rethrow_exception(error_);
}

void WriteBehind::Write(FilledBlock block) {
  std::unique_lock lock(mutex_);
  ThrowIfFailed();
  changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
  waiting_.push_back(std::move(block));
  lock.unlock();
  changed_.notify_all();
}

std::unique_ptr<char[]> WriteBehind::EmptyBlock() {
  std::unique_lock lock(mutex_);
  if (free_.empty()) {
    lock.unlock();
    return std::make_unique_for_overwrite<char[]>(block_size_);
  }
  std::unique_ptr<char[]> block = std::move(free_.back());
  free_.pop_back();
  return block;
}

void WriteBehind::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
  ThrowIfFailed();
}

std::unique_ptr<OutputFile> WriteBehind::Finish() {
  // If this throws, the file stays owned here; otherwise the writer is idle, so moving the file
  // out cannot race with it.
  Wait();
  return std::move(file_);
}

}  // namespace ostrel::platform
