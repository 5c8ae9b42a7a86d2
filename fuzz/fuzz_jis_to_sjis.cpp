// JisToSjis on any bytes: escapes vanish and pairs keep their length, so it never grows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/knjfnc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view jis(reinterpret_cast<const char*>(data), size);
  if (ostrel::codec::JisToSjis(jis).size() > size) __builtin_trap();
  return 0;
}
