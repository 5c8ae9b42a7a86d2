// bytes/bytes.h -- the byte rules every layer shares: ASCII case, the lead bytes of Shift_JIS
// and UTF-8, and eight bytes at a time. Header-only and free of any library, so that the
// codecs, the fuzz targets and the windows use the same few lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ostrel::bytes {

constexpr bool IsAsciiCapital(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiSmall(unsigned char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiLetter(unsigned char c) { return IsAsciiCapital(c) || IsAsciiSmall(c); }
constexpr bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHighByte(char c) { return static_cast<unsigned char>(c) > 0x7F; }

// Only A-Z and a-z change: Shift_JIS bytes, the second byte of a pair included, stay as they
// are.
constexpr char AsciiLower(char c) {
  return IsAsciiCapital(static_cast<unsigned char>(c)) ? static_cast<char>(c + ('a' - 'A')) : c;
}
// AsciiLower() for a byte taken as unsigned, as the tables indexed by byte take it.
constexpr unsigned char AsciiLowerByte(unsigned char c) {
  return IsAsciiCapital(c) ? c + ('a' - 'A') : c;
}
constexpr char AsciiUpper(char c) {
  return IsAsciiSmall(static_cast<unsigned char>(c)) ? static_cast<char>(c - ('a' - 'A')) : c;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Byte order of the lowered texts, the bytes taken as signed chars as std::string compares
// them.
constexpr bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(
      a, b, [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

// The value of a hex digit (0-9, A-F, a-f), or -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The first byte of a two-byte Shift_JIS character.
constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Utf8SequenceLength()
//
// The length of the UTF-8 sequence that starts at text[i] (i < text.size()): what its lead
// byte announces, cut at the end of the text, when each byte after the first is a continuation
// byte (10xxxxxx); else 1. A stray continuation byte is a sequence of its own, 1 byte long, so
// that a walk in these steps never swallows the character after a damaged one.
constexpr std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t announced = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  const std::size_t length = std::min(announced, text.size() - i);
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// Eight bytes at a time: a word of eight bytes, each byte's 0x01 and each byte's 0x80.
inline constexpr std::size_t kWord = 8;
inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x80 * kOnes;

// FirstHighByte()
//
// The position of the first byte above 0x7F, or the size of `text` when it is ASCII; read
// eight bytes at a time.
inline std::size_t FirstHighByte(std::string_view text) {
  std::size_t i = 0;
  for (std::uint64_t word; i + kWord <= text.size(); i += kWord) {
    std::memcpy(&word, text.data() + i, kWord);
    if ((word & kHighBits) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

}  // namespace ostrel::bytes
