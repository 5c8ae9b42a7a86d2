#include "platform/write_behind.h"

#include <string_view>
#include <utility>

namespace ostrel::platform {

WriteBehind::WriteBehind(std::unique_ptr<OutputFile> file, std::size_t block_size)
    : file_(std::move(file)), block_size_(block_size), writer_([this] { WriteBlocks(); }) {}

WriteBehind::~WriteBehind() {
  {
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
    std::unique_ptr<char[]> block = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    lock.unlock();
    std::exception_ptr error;
    if (!error_) {  // only this thread sets it
      try {
        file_->Write(std::string_view(block.get(), block_size_));
      } catch (...) {
        error = std::current_exception();
      }
    }
    lock.lock();
    if (error) error_ = error;
    writing_ = false;
    free_.push_back(std::move(block));
    changed_.notify_all();
  }
}

void WriteBehind::ThrowIfFailed() {
  if (error_) std::rethrow_exception(error_);
}

std::unique_ptr<char[]> WriteBehind::Write(std::unique_ptr<char[]> block) {
  std::unique_lock lock(mutex_);
  ThrowIfFailed();
  changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
  waiting_.push_back(std::move(block));
  std::unique_ptr<char[]> next;
  if (!free_.empty()) {
    next = std::move(free_.back());
    free_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
  return next ? std::move(next) : std::make_unique_for_overwrite<char[]>(block_size_);
}

void WriteBehind::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
  ThrowIfFailed();
}

std::unique_ptr<OutputFile> WriteBehind::Finish() {
  Wait();
  return std::move(file_);
}

}  // namespace ostrel::platform
