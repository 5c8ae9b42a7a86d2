#include "platform/io_error.h"

#include <system_error>

#include "platform/message_text.h"

namespace ostrel {

IoError IoErrorFromErrno(std::string_view operation, std::string_view path, int error_number) {
  std::string message = Message(operation);
  message += ": ";
  message += path;
  message += "\n";
  // Not strerror: worker threads report errors too, and it may share one buffer.
  message += std::generic_category().message(error_number);
  return IoError(message);
}

}  // namespace ostrel
