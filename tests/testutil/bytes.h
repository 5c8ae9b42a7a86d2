// tests/testutil/bytes.h -- bytes written and compared in hex, so a failure reads "82 A0".
#pragma once

#include <string>
#include <string_view>

namespace ostrel::testutil {

// Bytes("1B 24 42") == "\x1B\x24\x42"; blanks between the pairs are optional.
std::string Bytes(std::string_view hex);

// Hex("\x82\xA0") == "82 A0".
std::string Hex(std::string_view bytes);

}  // namespace ostrel::testutil
