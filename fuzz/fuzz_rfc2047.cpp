// Rfc2047Decoder on any line, with one decoder for the whole run as in a pass: no read or write
// outside a buffer, a line without "=?" stays as it was, and no decoded word brings a CR, LF or
// NUL into the line (the encoded text holds none, so the line keeps just the ones it had).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/rfc2047.h"

namespace {

bool SameLineBreaks(std::string_view a, std::string_view b) {
  return std::ranges::all_of(std::string_view("\r\n\0", 3), [a, b](char c) {
    return std::ranges::count(a, c) == std::ranges::count(b, c);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ostrel::codec::Rfc2047Decoder decoder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string line(input);
  if (!decoder.DecodeInPlace(line)) __builtin_trap();  // nothing asks it to stop
  if (input.find("=?") == std::string_view::npos && line != input) __builtin_trap();
  if (!SameLineBreaks(input, line)) __builtin_trap();
  return 0;
}
