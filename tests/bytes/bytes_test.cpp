// The shared byte rules, byte by byte where a table can say it.
#include "bytes/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/testutil/bytes.h"

namespace ostrel::bytes {
namespace {

using testutil::Bytes;

// Each expected result is worked out here from range checks on the int value, so the functions are
// held to rules written a second time, over the whole byte range.
TEST(Bytes, EveryByteAgainstItsRules) {
  for (int value = 0; value < 256; ++value) {
    SCOPED_TRACE(value);
    // The value is kept as an unsigned byte and as a char, because from 0x80 on a char can be
    // negative and the functions under test take one type or the other.
    const auto byte = static_cast<unsigned char>(value);
    const char c = static_cast<char>(byte);
    const bool capital = value >= 'A' && value <= 'Z';
    const bool small = value >= 'a' && value <= 'z';
    EXPECT_EQ(AsciiLower(c), capital ? static_cast<char>(value + 32) : c);
    EXPECT_EQ(AsciiLowerByte(byte), capital ? value + 32 : value);
    EXPECT_EQ(AsciiUpper(c), small ? static_cast<char>(value - 32) : c);
    EXPECT_EQ(IsAsciiLetter(byte), capital || small);
    EXPECT_EQ(IsAsciiDigit(byte), value >= '0' && value <= '9');
    // The number means something only where is_hex holds: 'B' gives 66 - 65 + 10 = 11. For 'G' the
    // last branch gives 71 - 97 + 10 = -16, which the check below replaces by -1.
    const int hex = value <= '9' ? value - '0' : value <= 'F' ? value - 'A' + 10 : value - 'a' + 10;
    const bool is_hex =
        IsAsciiDigit(byte) || (value >= 'A' && value <= 'F') || (value >= 'a' && value <= 'f');
    EXPECT_EQ(HexDigitValue(c), is_hex ? hex : -1);
    // The gap from 0xA0 to 0xDF matters: Shift_JIS has its one-byte katakana there, and taking one
    // for a lead byte would swallow the byte after it.
    EXPECT_EQ(IsSjisLeadByte(byte),
              (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC));
  }
}

TEST(Bytes, ComparisonIgnoresOnlyAsciiCase) {
  struct Case {
    std::string a, b;
    bool equal, less;
  };
  const Case cases[] = {
      {"Kelvane", "kELVANE", true, false},
      {"", "", true, false},
      {"abc", "abcd", false, true},
      {"ABD", "abc", false, false},
      {"[", "a", false, true},                        // compared in small letters: 0x5B before 0x61
      {"A", "_", false, false},                       // 'a' (0x61) sorts after '_' (0x5F)
      {Bytes("83 41"), Bytes("83 61"), true, false},  // bytes, not characters
      {Bytes("C0"), Bytes("E0"), false, true},        // no case outside ASCII
      {Bytes("E0"), "a", false, true},                // as signed chars, like std::string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testutil::Hex(c.a) + " | " + testutil::Hex(c.b));
    EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal);
    EXPECT_EQ(LessIgnoringAsciiCase(c.a, c.b), c.less);
  }
}

TEST(Bytes, Utf8SequenceLength) {
  struct Case {
    const char* why;
    std::string text;
    std::size_t at, length;
  };
  // The count stops at the first byte that does not continue the character or at the end of the
  // text: E3 81 gives 2, while E3 41 42 gives 1. A caller stepping by the length therefore stays
  // inside the text.
  const Case cases[] = {
      {"ASCII", "ab", 0, 1},
      {"two bytes", Bytes("C3 A9 41"), 0, 2},
      {"three bytes", Bytes("E3 81 82"), 0, 3},
      {"four bytes", Bytes("F0 9F 98 80"), 0, 4},
      {"a stray continuation byte stands alone", Bytes("80 41"), 0, 1},
      {"a continuation byte inside a character", Bytes("E3 81 82"), 1, 1},
      {"a lead byte without its continuation", Bytes("E3 41 42"), 0, 1},
      {"a lead byte cut by the end of the text", Bytes("E3 81"), 0, 2},
      {"the last byte", Bytes("41 E3"), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Utf8SequenceLength(c.text, c.at), c.length);
  }
}

TEST(Bytes, WordConstantsHoldEachByte) {
  // With all eight bytes equal, the comparison in memory holds for either byte order.
  const unsigned char each[kWord] = {1, 1, 1, 1, 1, 1, 1, 1};
  const unsigned char high[kWord] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
  EXPECT_EQ(std::memcmp(&kOnes, each, kWord), 0);
  EXPECT_EQ(std::memcmp(&kHighBits, high, kWord), 0);
  static_assert(sizeof(std::uint64_t) == kWord);
}

}  // namespace
}  // namespace ostrel::bytes
