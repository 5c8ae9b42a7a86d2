#include "platform/read_ahead.h"

#include <utility>

namespace ostrel::platform {

ReadAhead::ReadAhead(InputFile& file, std::size_t block_size)
    : file_(file),
      block_size_(block_size),
      spare_(std::make_unique_for_overwrite<char[]>(block_size)),
      reader_([this] { ReadBlocks(); }) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

void ReadAhead::ReadBlocks() {
  for (;;) {
    std::unique_ptr<char[]> block;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || (spare_ && !filled_); });
      if (stopping_) return;
      block = std::move(spare_);
    }
    std::size_t size = 0;
    std::exception_ptr error;
    try {
      size = file_.Read(block.get(), block_size_);
    } catch (...) {
      error = std::current_exception();
    }
    const bool finished = size == 0 || error;
    {
      const std::lock_guard lock(mutex_);
      filled_ = std::move(block);
      filled_size_ = size;
      error_ = error;
      finished_ = finished;
    }
    changed_.notify_all();
    if (finished) return;  // no reading past the end or an error
  }
}

std::size_t ReadAhead::Next(std::unique_ptr<char[]>& block) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return filled_ || finished_; });
  if (error_) std::rethrow_exception(error_);
  if (!filled_) return 0;  // the end was handed out before
  spare_ = std::exchange(block, std::move(filled_));
  const std::size_t size = filled_size_;
  lock.unlock();
  changed_.notify_all();
  return size;
}

}  // namespace ostrel::platform
