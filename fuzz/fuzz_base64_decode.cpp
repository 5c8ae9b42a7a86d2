// Base64Decode on any bytes: never more than three bytes for every four of the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/mime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ostrel::codec::Base64Decode(text).size() > size / 4 * 3) __builtin_trap();
  return 0;
}
