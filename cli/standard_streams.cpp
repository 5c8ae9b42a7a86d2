#include "cli/standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/interruption.h"
#include "platform/io_error.h"

namespace ostrel::cli {

std::size_t StandardInput::Read(char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    platform::WaitForInput(STDIN_FILENO);  // a pipe may send nothing, or little at a time
    const ssize_t n = ::read(STDIN_FILENO, buffer + got, size - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno("標準入力を読み込めません", "-", errno);
    }
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void StandardOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno("標準出力に書き込めません", "-", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void StandardOutput::Commit() {
  // EINVAL and EROFS: a pipe, a terminal or a device, which keep nothing to flush.
  if (::fsync(STDOUT_FILENO) != 0 && errno != EINVAL && errno != EROFS) {
    throw IoErrorFromErrno("標準出力に書き込めません", "-", errno);
  }
}

}  // namespace ostrel::cli
