#include "platform/io_error.h"

#include <cstring>

#include "platform/message_text.h"

namespace ostrel {

IoError IoErrorFromErrno(std::string_view operation, std::string_view path, int error_number) {
  std::string message = Message(operation);
  message += ": ";
  message += path;
  message += "\n";
  // strerror_r: worker threads report errors too, and strerror may share one buffer.
  char buffer[256];
  message += ::strerror_r(error_number, buffer, sizeof buffer);
  return IoError(message);
}

}  // namespace ostrel
