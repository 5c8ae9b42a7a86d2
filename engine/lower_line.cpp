#include "engine/lower_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "bytes/bytes.h"

namespace ostrel::engine {
namespace {

constexpr std::array<bool, 256> kLeadByte = [] {
  std::array<bool, 256> lead{};
  for (std::size_t byte = 0; byte < lead.size(); ++byte) {
    lead[byte] = bytes::IsSjisLeadByte(static_cast<unsigned char>(byte));
  }
  return lead;
}();

using bytes::AsciiLowerByte;
using bytes::kHighBits;
using bytes::kOnes;

// The case bit (0x20) of each capital among eight bytes below 0x80. Adding 0x80 - 'A' sets a
// byte's high bit from 'A' up, adding 0x80 - ('Z' + 1) from past 'Z'; as every byte is below
// 0x80, no byte carries into the next.
std::uint64_t CapitalBits(std::uint64_t word) {
  const std::uint64_t from_a = word + (0x80 - 'A') * kOnes;
  const std::uint64_t past_z = word + (0x80 - 'Z' - 1) * kOnes;
  return (from_a & ~past_z & kHighBits) >> 2;
}

}  // namespace

void LowerLineInto(std::string_view line, char* out) {
  const char* bytes = line.data();
  const std::size_t size = line.size();
  std::size_t i = 0;
  bool after_plain_word = false;  // bytes[i - 8, i) were eight bytes below 0x80
  while (i < size) {
    // Eight bytes below 0x80 hold no lead byte, so each is a character of its own.
    std::uint64_t word;
    const bool whole_word = size - i >= sizeof word;
    // The last bytes as the last word of the line, which overlaps words already done: lowering
    // them again changes nothing, and the byte before them is no lead byte.
    const std::size_t at = whole_word || !after_plain_word ? i : size - sizeof word;
    if (whole_word || after_plain_word) {
      std::memcpy(&word, bytes + at, sizeof word);
      if ((word & kHighBits) == 0) {
        word |= CapitalBits(word);
        std::memcpy(out + at, &word, sizeof word);
        i = at + sizeof word;
        after_plain_word = true;
        continue;
      }
    }
    // Otherwise character by character to the end of those eight bytes (or one past it).
    const std::size_t stop = std::min(size, i + sizeof word);
    while (i < stop) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (kLeadByte[byte]) {
        out[i] = bytes[i];
        if (i + 1 < size) out[i + 1] = bytes[i + 1];  // the second byte stays as it is
        i += 2;
      } else {
        out[i] = static_cast<char>(AsciiLowerByte(byte));
        ++i;
      }
    }
    after_plain_word = false;
  }
}

void LowerLine(std::string_view line, std::string& lower) {
  lower.resize(line.size());
  LowerLineInto(line, lower.data());
}

std::string LowerLine(std::string_view line) {
  std::string lower;
  LowerLine(line, lower);
  return lower;
}

}  // namespace ostrel::engine
