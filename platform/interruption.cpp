#include "platform/interruption.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace ostrel::platform {
namespace {

// How long a wait sleeps before it looks at the interruption again.
constexpr int kLookEveryMs = 50;

thread_local const std::atomic<bool>* this_thread_stop = nullptr;

bool WaitsEnded() {
  return InterruptionRequested.load() || (this_thread_stop != nullptr && this_thread_stop->load());
}

}  // namespace

const char* Interrupted::what() const noexcept { return "中断しました"; }

void WaitForInput(int fd) {
  pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
  for (;;) {
    if (WaitsEnded()) throw Interrupted();
    const int ready = ::poll(&watched, 1, kLookEveryMs);
    // Anything but a time-out or a signal is for the read to tell: bytes, the end, an error.
    if (ready > 0 || (ready < 0 && errno != EINTR)) return;
  }
}

ScopedWaitStop::ScopedWaitStop(const std::atomic<bool>& stop) : previous_(this_thread_stop) {
  this_thread_stop = &stop;
}

ScopedWaitStop::~ScopedWaitStop() { this_thread_stop = previous_; }

int OpenToRead(const char* path) {
  // Opened without waiting for a writer, if a FIFO: the reads wait for it through
  // WaitForInput(), since a FIFO that has never had one has no bytes and no end to report yet.
  // Found out after the open, so that a file costs no look-up more.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fcntl(fd, F_SETFL, 0) != 0) {  // reads that wait, on every kind of file
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace ostrel::platform
