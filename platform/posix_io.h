// platform/posix_io.h -- descriptor-level pieces shared by the parts of the POSIX file system.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/file_messages.h"

namespace ostrel::platform {

// UniqueFd
//
// Owns an open descriptor and closes it exactly once. Close() reports a failed close, which
// can carry a write error the system found late; the destructor closes without a report, for
// the ways out after another error that is already being reported.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Closes the descriptor (none held: nothing happens); a failure throws the IoError of
  // `operation` on `path`. The descriptor is gone either way.
  void Close(std::string_view operation, std::string_view path);

 private:
  int fd_ = -1;
};

// Writes every byte to `fd`; a failure throws the IoError of writing `path`.
void WriteAll(int fd, std::string_view bytes, std::string_view path);

}  // namespace ostrel::platform
