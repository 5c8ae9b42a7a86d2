// Rfc2047Decoder on any line, with one decoder for the whole run as in a pass: no read or write
// outside a buffer, and a line without "=?" stays as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/rfc2047.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ostrel::codec::Rfc2047Decoder decoder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string line(input);
  decoder.DecodeInPlace(line);
  if (input.find("=?") == std::string_view::npos && line != input) __builtin_trap();
  return 0;
}
