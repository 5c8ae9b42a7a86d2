/*
 * Builds the key byte by byte, dropping bytes above 0x7F too; a name with no byte to keep gives an
 * empty key.
 */
#include "charset/charset_name.h"

#include "bytes/bytes.h"

namespace ostrel::charset {

std::string CharsetNameKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (bytes::IsAsciiLetter(byte) || bytes::IsAsciiDigit(byte) ||
        std::string_view("_-.,:").find(c) != std::string_view::npos) {
      key += bytes::AsciiUpper(c);
    }
  }
  return key;
}

}  // namespace ostrel::charset
