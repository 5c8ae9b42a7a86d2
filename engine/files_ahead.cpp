#include "engine/files_ahead.h"

#include <algorithm>
#include <utility>

#include "platform/file_prefetch.h"

namespace ostrel::engine {

FilesAhead::FilesAhead(platform::FileSystem& fs, std::vector<std::string> paths,
                       std::size_t threads, const codec::TAutoSjisConv& AutoSjisConv1,
                       const FileEntry& guess)
    : fs_(fs), paths_(std::move(paths)), slots_(paths_.size()), guess_(guess) {
  threads = std::min(threads, (paths_.size() + kBatchFiles - 1) / kBatchFiles);
  workers_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    workers_.emplace_back([this, &AutoSjisConv1] { Work(AutoSjisConv1); });
  }
}

FilesAhead::~FilesAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void FilesAhead::Guess(const FileEntry& entry) {
  const std::lock_guard lock(mutex_);
  guess_ = entry;
}

std::optional<FilesAhead::ReadFile> FilesAhead::Take(const std::string& path) {
  std::unique_lock lock(mutex_);
  if (workers_.empty() || next_to_take_ == paths_.size() || paths_[next_to_take_] != path) {
    return std::nullopt;
  }
  Slot& slot = slots_[next_to_take_++];
  if (slot.state == State::kWaiting || slot.state == State::kWorking) {
    if (idle_workers_ > 0 && RoomForBatch()) room_.notify_one();
    taker_waiting_ = true;
    file_done_.wait(lock,
                    [&slot] { return slot.state == State::kDone || slot.state == State::kLeft; });
    taker_waiting_ = false;
  }
  std::optional<ReadFile> file = std::exchange(slot.file, std::nullopt);
  slot.state = State::kLeft;
  const bool wake = idle_workers_ > 0 && RoomForBatch();
  lock.unlock();
  if (wake) room_.notify_one();
  return file;
}

bool FilesAhead::RoomForBatch() const {
  return next_to_claim_ < paths_.size() &&
         next_to_claim_ + kBatchFiles <= next_to_take_ + kMaxFilesAhead;
}

void FilesAhead::Work(const codec::TAutoSjisConv& AutoSjisConv1) {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_workers_;
    room_.wait(lock, [this] { return stopping_ || RoomForBatch(); });
    --idle_workers_;
    if (stopping_) return;
    const std::size_t first = next_to_claim_;
    const std::size_t end = std::min(first + kBatchFiles, paths_.size());
    next_to_claim_ = end;
    const FileEntry guess = guess_;
    for (std::size_t index = first; index < end; ++index) slots_[index].state = State::kWorking;
    for (std::size_t index = first; index < end; ++index) {
      lock.unlock();
      std::optional<ReadFile> file;
      try {
        if (std::optional<std::string> bytes = platform::ReadWholeIfSmall(fs_, paths_[index])) {
          FilteredFile filtered = FilterAhead(*bytes, guess, AutoSjisConv1);
          file.emplace(ReadFile{std::move(*bytes), std::move(filtered)});
        }
      } catch (...) {
        file.reset();  // the pass meets the failure again, at its turn
      }
      lock.lock();
      Slot& slot = slots_[index];
      slot.file = std::move(file);
      slot.state = slot.file ? State::kDone : State::kLeft;
      if (taker_waiting_) file_done_.notify_one();
    }
    if (next_to_claim_ == paths_.size()) return;
  }
}

}  // namespace ostrel::engine
