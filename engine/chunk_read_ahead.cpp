/*
 * Hands chunks from a reading thread to the consumer through a queue of at most kReadAhead.
 * ReadChunks() fills ready_, Next() empties it, and Recycle() returns storage through recycled_.
 * The mutex guards this state, and changed_ wakes either side: the reader for room or a stop, the
 * consumer for a chunk or the end.
 */
#include "engine/chunk_read_ahead.h"

#include <utility>

#include "platform/interruption.h"

namespace ostrel::engine {

ChunkReadAhead::ChunkReadAhead(platform::InputFile& file, LineEndRule rule, std::size_t chunk_size)
    : reader_(file, rule, chunk_size, [this] { return stop_waiting_.load(); }),
      thread_([this] { ReadChunks(); }) {}

ChunkReadAhead::~ChunkReadAhead() {
  {
    // Set under the mutex, so that the reading thread cannot test its wait condition, miss the
    // change and then sleep through the notification.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_waiting_ = true;
  changed_.notify_all();
  thread_.join();
}

void ChunkReadAhead::ReadChunks() {
  const platform::ScopedWaitStop stop(stop_waiting_);
  for (;;) {
    std::vector<ChunkBytes> recycled;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < kReadAhead; });
      if (stopping_) return;
      recycled.swap(recycled_);
    }
    for (ChunkBytes& bytes : recycled) reader_.Recycle(std::move(bytes));
    ChunkBytes chunk;
    bool got = false;
    std::exception_ptr failure;
    try {
      // Read without the lock, so that the consumer can take queued chunks while this waits for
      // input.
      got = reader_.Next(chunk);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      // Copied under the lock, so that the consumer can ask for them without touching reader_.
      line_end_ = reader_.LineEnd();
      chunk_rule_ = reader_.ChunkRule();
      if (got) {
        ready_.push_back(std::move(chunk));
      } else {
        ended_ = true;
        failure_ = failure;
        read_error_ = reader_.ReadError();
      }
    }
    changed_.notify_all();
    if (!got) return;
  }
}

bool ChunkReadAhead::Next(ChunkBytes& chunk, const std::function<bool()>& stop) {
  for (;;) {
    // Not under the lock: `stop` may take a while (the window's events).
    if (stop()) {
      stopped_ = true;
      return false;
    }
    std::unique_lock lock(mutex_);
    // A timeout goes round the loop, to ask stop again.
    if (!changed_.wait_for(lock, kStopInterval, [this] { return !ready_.empty() || ended_; })) {
      continue;
    }
    // Chunks still queued go out before the end or a failure is reported.
    if (ready_.empty()) {
      if (failure_) std::rethrow_exception(failure_);
      return false;
    }
    chunk = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return true;
  }
}

void ChunkReadAhead::Recycle(ChunkBytes bytes) {
  const std::lock_guard lock(mutex_);
  recycled_.push_back(std::move(bytes));
}

std::exception_ptr ChunkReadAhead::ReadError() const {
  const std::lock_guard lock(mutex_);
  return read_error_;
}

std::optional<platform::LineEnd> ChunkReadAhead::LineEnd() const {
  const std::lock_guard lock(mutex_);
  return line_end_;
}

LineEndRule ChunkReadAhead::ChunkRule() const {
  const std::lock_guard lock(mutex_);
  return chunk_rule_;
}

}  // namespace ostrel::engine
