// DecodeEncodedWords on any line: every decoded word is shorter than the word it replaces.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/mime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (ostrel::codec::DecodeEncodedWords(line).size() > size) __builtin_trap();
  return 0;
}
