#include "engine/lower_line.h"

namespace ostrel::engine {
namespace {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

void LowerLine(std::string_view line, std::string& lower) {
  lower.assign(line);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(lower[i]))) {
      ++i;  // the second byte stays as it is
    } else {
      lower[i] = LowerAscii(lower[i]);
    }
  }
}

std::string LowerLine(std::string_view line) {
  std::string lower;
  LowerLine(line, lower);
  return lower;
}

}  // namespace ostrel::engine
