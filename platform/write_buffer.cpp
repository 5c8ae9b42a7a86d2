/*
 * Appends small writes to held_, sending it before bytes that would take it past kBlockSize, so
 * order is kept.
 */
#include "platform/write_buffer.h"

namespace ostrel::platform {

void WriteBuffer::Write(std::string_view bytes) {
  if (held_.size() + bytes.size() > kBlockSize) Flush();
  if (bytes.size() >= kBlockSize) {
    send_(bytes);
  } else {
    held_.append(bytes);
  }
}

void WriteBuffer::Flush() {
  send_(held_);
  held_.clear();
}

void WriteBuffer::Release() {
  Flush();
  // clear() may keep the capacity; the swap gives it up.
  std::string().swap(held_);
}

}  // namespace ostrel::platform
