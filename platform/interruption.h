// platform/interruption.h -- waits for input that the user can end.
//
// A read from a pipe or a FIFO, or the open of a FIFO, can wait for ever: for a writer that
// never comes, sends nothing, or sends a byte now and then. The file system opens a FIFO
// without waiting (OpenToRead), and its reads wait through WaitForInput(), which looks at the
// interruption while it waits, so that a signal ends them whatever the input does; the owner
// of a reading thread ends that thread's waits the same way (see ScopedWaitStop).
#pragma once

#include <atomic>
#include <exception>

namespace ostrel::platform {

// Set when every wait for input is to end: ostrel-cli's handler of SIGINT, SIGTERM and SIGHUP
// sets it (which is safe in a signal handler). It stays set for the rest of the program.
inline std::atomic<bool> InterruptionRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free, "safe to set from a signal handler");

// Interrupted
//
// Thrown by a wait for input that an interruption ended. Not an IoError: nothing failed, and
// the run ends as a cancel does. what() is the Japanese message of a cancel.
class Interrupted final : public std::exception {
 public:
  const char* what() const noexcept override;
};

// WaitsEnded()
//
// Whether InterruptionRequested is set or the waits of this thread are stopped.
bool WaitsEnded();

// WaitForInput() and OpenToRead() are the POSIX system's (posix_interruption.cpp).

// WaitForInput()
//
// Returns once `fd` has bytes to read, or its end, or an error the read will report (at once
// for a regular file). Throws Interrupted once InterruptionRequested is set, or the waits of
// this thread are stopped, within a tenth of a second or so.
void WaitForInput(int fd);

// ScopedWaitStop
//
// For its lifetime, `stop` set ends the waits of the thread that made it, as
// InterruptionRequested does: a reading thread's owner sets it before it waits for the thread.
class ScopedWaitStop {
 public:
  explicit ScopedWaitStop(const std::atomic<bool>& stop);
  ~ScopedWaitStop();
  ScopedWaitStop(const ScopedWaitStop&) = delete;
  ScopedWaitStop& operator=(const ScopedWaitStop&) = delete;

 private:
  const std::atomic<bool>* previous_;
};

// OpenToRead()
//
// open(path, O_RDONLY | O_CLOEXEC), except that the open of a FIFO does not wait for a writer
// (nor that of a device for its line): the reads through WaitForInput() do. Returns the
// descriptor, or -1 with errno set.
int OpenToRead(const char* path);

}  // namespace ostrel::platform
