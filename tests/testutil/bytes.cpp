/*
 * Converts between raw bytes and spaced hex text, throwing std::invalid_argument for text that
 * does not form whole pairs.
 */
#include "tests/testutil/bytes.h"

#include <cstdio>
#include <stdexcept>

#include "bytes/bytes.h"

namespace ostrel::testutil {
namespace {

int Nibble(char c) {
  const int value = bytes::HexDigitValue(c);
  if (value < 0) throw std::invalid_argument(std::string("not a hex digit: ") + c);
  return value;
}

}  // namespace

std::string Bytes(std::string_view hex) {
  std::string out;
  // Holds the first digit of a pair, or -1 between pairs: "1B" gives 1 * 16 + 11 = 27.
  int high = -1;
  for (const char c : hex) {
    if (c == ' ') continue;
    if (high < 0) {
      high = Nibble(c);
    } else {
      out.push_back(static_cast<char>(high * 16 + Nibble(c)));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string out;
  char pair[4];
  for (const char c : bytes) {
    // Without the unsigned cast a negative char would be sign-extended and print more than two
    // digits.
    std::snprintf(pair, sizeof pair, out.empty() ? "%02X" : " %02X", static_cast<unsigned char>(c));
    out += pair;
  }
  return out;
}

}  // namespace ostrel::testutil
