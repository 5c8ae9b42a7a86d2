/*
 * Keeps a descriptor with one owner, -1 meaning none, and carries writes through signals and
 * partial results.
 */
#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/io_error.h"

namespace ostrel::platform {

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this check, a self-move would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void UniqueFd::Close(std::string_view operation, std::string_view path) {
  if (fd_ < 0) return;
  // Linux releases the descriptor even when close() fails, so it is never closed again.
  const int closed = ::close(std::exchange(fd_, -1));
  if (closed != 0) throw IoErrorFromErrno(operation, path, errno);
}

void WriteAll(int fd, std::string_view bytes, std::string_view path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno(kCannotWrite, path, errno);
    }
    // A write may take only part: if 4 of 10 bytes go, the next call starts at the fifth.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace ostrel::platform
