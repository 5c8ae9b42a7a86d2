/*
 * Tests the failure's dynamic type, so it must arrive by reference: a copy sliced to
 * std::exception would get the general text at the end.
 */
#include "platform/failure_message.h"

#include <new>

#include "platform/io_error.h"
#include "platform/message_text.h"

namespace ostrel::platform {

std::string FailureMessage(const std::exception& failure) {
  if (dynamic_cast<const IoError*>(&failure) != nullptr) return failure.what();
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    return Message("メモリが足りないため、処理を中止しました");
  }
  return Message("処理を中止しました: %1", {failure.what()});
}

}  // namespace ostrel::platform
