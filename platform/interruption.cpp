/*
 * Joins one process-wide flag with one per thread; nested ScopedWaitStop objects chain through
 * previous_, so they must end in reverse order on the thread that made them.
 */
#include "platform/interruption.h"

namespace ostrel::platform {
namespace {

thread_local const std::atomic<bool>* this_thread_stop = nullptr;

}  // namespace

const char* Interrupted::what() const noexcept { return "中断しました"; }

bool WaitsEnded() {
  return InterruptionRequested.load() || (this_thread_stop != nullptr && this_thread_stop->load());
}

ScopedWaitStop::ScopedWaitStop(const std::atomic<bool>& stop) : previous_(this_thread_stop) {
  this_thread_stop = &stop;
}

ScopedWaitStop::~ScopedWaitStop() { this_thread_stop = previous_; }

}  // namespace ostrel::platform
