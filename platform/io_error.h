// platform/io_error.h -- the one error type of file-system and settings failures.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrel {

// IoError
//
// A failure of the file system or of the settings database. what() is a message for the user:
// the operation, the file it concerns and the system's reason, e.g.
//   ファイルを書き込めません: /home/u/out.txt
//   No space left on device
class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

// IoErrorFromErrno()
//
// The IoError for `operation` (a short Japanese phrase such as "ファイルを開けません") on
// `path`, with the text of the system error number `error_number` as the reason.
IoError IoErrorFromErrno(std::string_view operation, std::string_view path, int error_number);

}  // namespace ostrel
