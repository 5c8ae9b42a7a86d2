// platform/work_ahead.h -- the items of a list worked on ahead by threads, taken in order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace ostrel::platform {

// WorkAhead
//
// Works on the items 0 .. count-1 with `threads` threads, in order, a bounded number of items
// (and bytes of results) ahead of the one taken last, and hands out their results in order.
// `work(index)` gives an item's result, or nullopt (or throws) for an item left to the caller,
// which then does at its turn what it would do without threads; `bytes(result)` is what a
// result holds in memory until it is taken.
//
// A thread claims items a batch at a time, and each side wakes the other only when it waits:
// a wake-up costs about as much as a small file.
//
// Threads: the constructor, TakeNext(), Stop() and the destructor belong to the thread that
// made the object. The working threads run Work() alone and touch the members below mutex_
// only while holding it; `work` and `bytes` run on them, without the lock.
template <typename Result>
class WorkAhead {
 public:
  struct Limits {
    std::size_t batch;       // items claimed at once
    std::size_t most_ahead;  // items claimed and not taken
    std::uint64_t most_bytes = std::numeric_limits<std::uint64_t>::max();
  };

  WorkAhead(std::size_t count, std::size_t threads, Limits limits,
            std::function<std::optional<Result>(std::size_t)> work,
            std::function<std::uint64_t(const Result&)> bytes)
      : limits_(limits), work_(std::move(work)), bytes_(std::move(bytes)), slots_(count) {
    threads = std::min(threads, (count + limits_.batch - 1) / limits_.batch);
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }

  // Ends the work; an item in progress is finished first.
  ~WorkAhead() {
    Stop();
    for (std::thread& worker : workers_) worker.join();
  }

  WorkAhead(const WorkAhead&) = delete;
  WorkAhead& operator=(const WorkAhead&) = delete;

  // TakeNext()
  //
  // The result of the next item not taken yet, waiting until a thread has worked on it; nullopt
  // for an item left to the caller, once every item is taken, after Stop(), and without threads.
  std::optional<Result> TakeNext() {
    std::unique_lock lock(mutex_);
    if (stopping_ || workers_.empty() || next_to_take_ == slots_.size()) return std::nullopt;
    Slot& slot = slots_[next_to_take_++];
    if (slot.state == State::kWaiting || slot.state == State::kWorking) {
      if (idle_workers_ > 0 && RoomForBatch()) room_.notify_one();
      taker_waiting_ = true;
      done_.wait(lock,
                 [&slot] { return slot.state == State::kDone || slot.state == State::kLeft; });
      taker_waiting_ = false;
    }
    std::optional<Result> result = std::exchange(slot.result, std::nullopt);
    if (result) bytes_ahead_ -= slot.bytes;
    slot.state = State::kLeft;
    const bool wake = idle_workers_ > 0 && RoomForBatch();
    lock.unlock();
    if (wake) room_.notify_one();
    return result;
  }

  // Stop()
  //
  // Works on nothing more; TakeNext() gives nullopt from now on.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    room_.notify_all();
  }

 private:
  enum class State {
    kWaiting,  // no thread has claimed it
    kWorking,
    kDone,  // its result waits to be taken
    kLeft,  // taken, or left to the caller
  };
  struct Slot {
    State state = State::kWaiting;
    std::optional<Result> result;
    std::uint64_t bytes = 0;
  };

  // Whether a thread may claim the next batch now. Called with mutex_ held.
  bool RoomForBatch() const {
    return next_to_claim_ < slots_.size() &&
           next_to_claim_ + limits_.batch <= next_to_take_ + limits_.most_ahead &&
           bytes_ahead_ < limits_.most_bytes;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_workers_;
      room_.wait(lock, [this] { return stopping_ || RoomForBatch(); });
      --idle_workers_;
      if (stopping_) return;
      const std::size_t first = next_to_claim_;
      const std::size_t end = std::min(first + limits_.batch, slots_.size());
      next_to_claim_ = end;
      for (std::size_t index = first; index < end; ++index) slots_[index].state = State::kWorking;
      for (std::size_t index = first; index < end; ++index) {
        lock.unlock();
        std::optional<Result> result;
        std::uint64_t bytes = 0;
        try {
          result = work_(index);
          if (result) bytes = bytes_(*result);
        } catch (...) {
          result.reset();  // the caller meets the failure again, at its turn
        }
        lock.lock();
        Slot& slot = slots_[index];
        if (result && !stopping_) {
          bytes_ahead_ += bytes;
          slot.result = std::move(result);
          slot.bytes = bytes;
          slot.state = State::kDone;
        } else {
          slot.state = State::kLeft;
        }
        if (taker_waiting_) done_.notify_one();
      }
      if (next_to_claim_ == slots_.size()) return;
    }
  }

  const Limits limits_;
  const std::function<std::optional<Result>(std::size_t)> work_;
  const std::function<std::uint64_t(const Result&)> bytes_;
  std::mutex mutex_;
  std::condition_variable room_;  // for the working threads: a batch may be claimed
  std::condition_variable done_;  // for the caller: the item it waits for is done
  std::vector<Slot> slots_;
  std::size_t next_to_take_ = 0;
  std::size_t next_to_claim_ = 0;  // the first slot no thread has claimed
  std::uint64_t bytes_ahead_ = 0;  // held by done slots not taken yet
  std::size_t idle_workers_ = 0;   // working threads waiting for room
  bool taker_waiting_ = false;     // the caller waits for an item
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // last, so that they start once everything above is made
};

}  // namespace ostrel::platform
