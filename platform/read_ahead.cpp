#include "platform/read_ahead.h"

#include <utility>

#include "platform/interruption.h"

namespace ostrel::platform {

ReadAhead::ReadAhead(InputFile& file, std::size_t block_size, Marker mark)
    : file_(file),
      block_size_(block_size),
      mark_(std::move(mark)),
      spare_{std::make_unique_for_overwrite<char[]>(block_size), 0, {}},
      reader_([this] { ReadBlocks(); }) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_waiting_ = true;
  changed_.notify_all();
  reader_.join();
}

void ReadAhead::ReadBlocks() {
  const ScopedWaitStop stop(stop_waiting_);
  for (;;) {
    FileBlock block;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || (spare_.bytes && !filled_.bytes); });
      if (stopping_) return;
      // Taken out, so that the read below runs without the lock; spare_ stays empty meanwhile.
      block = std::move(spare_);
    }
    std::exception_ptr error;
    try {
      block.size = file_.Read(block.bytes.get(), block_size_);
      mark_(block);
    } catch (...) {
      error = std::current_exception();
    }
    const bool finished = block.size == 0 || error;
    {
      const std::lock_guard lock(mutex_);
      filled_ = std::move(block);
      error_ = error;
      finished_ = finished;
    }
    changed_.notify_all();
    if (finished) return;  // no reading past the end or an error
  }
}

void ReadAhead::Next(FileBlock& block) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return filled_.bytes || finished_; });
  if (error_) std::rethrow_exception(error_);
  if (!filled_.bytes) {  // the end was handed out before
    block.size = 0;
    block.marks.clear();
    return;
  }
  // Three buffers go round without a copy: the caller's block, which it is done with, becomes
  // the spare the thread reads into next, and the filled one becomes the caller's. The
  // buffers are made once; the marks keep their storage as they go round.
  spare_ = std::exchange(block, std::move(filled_));
  filled_ = FileBlock{};
  lock.unlock();
  changed_.notify_all();
}

}  // namespace ostrel::platform
