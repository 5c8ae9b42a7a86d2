// DecodeEncodedWords on any line: never longer than the line (every decoded word is shorter
// than the word it replaces), no more CR, LF or NUL bytes than the line had (a word that
// would bring one stays), and the same bytes as the rule applied round by round. That
// reference is quadratic, so it checks the lines of up to 1 KiB.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/mime.h"
#include "tests/testutil/encoded_words_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::string decoded = ostrel::codec::DecodeEncodedWords(line);
  if (decoded.size() > size) __builtin_trap();
  for (const char c : std::string_view("\r\n\0", 3)) {
    if (std::ranges::count(decoded, c) > std::ranges::count(line, c)) __builtin_trap();
  }
  if (size <= 1024 && decoded != ostrel::testutil::ReferenceDecodeEncodedWords(std::string(line))) {
    __builtin_trap();
  }
  return 0;
}
