#include "platform/io_error.h"

#include <cstring>

namespace ostrel {

IoError IoErrorFromErrno(std::string_view operation, std::string_view path, int error_number) {
  std::string message(operation);
  message += ": ";
  message += path;
  message += "\n";
  message += std::strerror(error_number);
  return IoError(message);
}

}  // namespace ostrel
