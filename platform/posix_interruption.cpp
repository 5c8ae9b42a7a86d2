// The waits for input of a POSIX system: poll() in short steps, and FIFOs opened without
// waiting.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interruption.h"

namespace ostrel::platform {
namespace {

// How long a wait sleeps before it looks at the interruption again.
constexpr int kLookEveryMs = 50;

}  // namespace

void WaitForInput(int fd) {
  pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
  for (;;) {
    if (WaitsEnded()) throw Interrupted();
    const int ready = ::poll(&watched, 1, kLookEveryMs);
    // Anything but a time-out or a signal is for the read to tell: bytes, the end, an error.
    if (ready > 0 || (ready < 0 && errno != EINTR)) return;
  }
}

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
