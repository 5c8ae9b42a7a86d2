#include "engine/lower_line.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "tests/testutil/bytes.h"

namespace ostrel::engine {
namespace {

using testutil::Bytes;
using testutil::Hex;

struct Case {
  const char* why;
  const char* in;
  const char* out;
};

constexpr Case kCases[] = {
    {"capitals lowered, the rest unchanged", "53 55 42 4A 3A 20 41 5A 61 7A",
     "73 75 62 6A 3A 20 61 7A 61 7A"},
    {"the neighbours of A..Z stay", "40 5B 60 7B", "40 5B 60 7B"},
    {"eight ASCII bytes at once: edges of A..Z, NUL, DEL", "41 5A 40 5B 61 7A 00 7F",
     "61 7A 40 5B 61 7A 00 7F"},
    {"a two-byte character across an eight-byte boundary",
     "41 41 41 41 41 41 41 83 41 41 41 41 41 41 41 41 41 41",
     "61 61 61 61 61 61 61 83 41 61 61 61 61 61 61 61 61 61"},
    {"second byte of a two-byte character stays", "83 41 41", "83 41 61"},
    {"lowest and highest lead bytes of the first range", "81 5A 9F 41", "81 5A 9F 41"},
    {"lowest and highest lead bytes of the second range", "E0 41 FC 5A", "E0 41 FC 5A"},
    {"80, A0..DF and FD..FF are single bytes", "80 41 A0 41 DF 41 FD 41 FF 41",
     "80 61 A0 61 DF 61 FD 61 FF 61"},
    {"a second byte with a lead byte's value starts nothing", "81 81 41", "81 81 61"},
    {"a lead byte at the end of the line", "41 81", "61 81"},
    {"empty line", "", ""},
};

TEST(LowerLine, LowersAsciiCapitalsOutsideTwoByteCharacters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Hex(LowerLine(Bytes(c.in))), c.out);
  }
}

// The rule read byte by byte, to check the word-at-a-time code against.
std::string LowerLineByteByByte(std::string_view line) {
  std::string lower(line);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const auto byte = static_cast<unsigned char>(lower[i]);
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      ++i;
    } else if (byte >= 'A' && byte <= 'Z') {
      lower[i] = static_cast<char>(byte + 0x20);
    }
  }
  return lower;
}

TEST(LowerLine, AgreesWithTheByteByByteRuleOnMixedText) {
  // Capitals, their neighbours, lead bytes and bytes that are none of these, in every order
  // and at every offset within eight bytes.
  constexpr unsigned char kPool[] = {'A',  'Z',  'a',  '@',  '[',  ' ',  0x00, 0x7F, 0x80,
                                     0x81, 0x9F, 0xA0, 0xDF, 0xE0, 0xFC, 0xFD, 0x41, 0x5A};
  constexpr std::size_t kAsciiInPool = 8;  // the first eight
  std::mt19937 random(1);
  for (int round = 0; round < 40000; ++round) {
    // Half the lines mostly ASCII, so that words below 0x80 and the last bytes after them meet
    // a two-byte character at every place.
    const bool mostly_ascii = round % 2 == 1;
    std::string line(random() % 40, '\0');
    for (char& c : line) {
      const bool ascii = mostly_ascii && random() % 8 != 0;
      c = static_cast<char>(kPool[random() % (ascii ? kAsciiInPool : std::size(kPool))]);
    }
    ASSERT_EQ(Hex(LowerLine(line)), Hex(LowerLineByteByByte(line))) << Hex(line);
  }
}

TEST(LowerLine, ReusedBufferTakesTheNewLineWhole) {
  std::string lower;
  LowerLine("A LONGER FIRST LINE", lower);
  LowerLine("To", lower);
  EXPECT_EQ(lower, "to");
}

}  // namespace
}  // namespace ostrel::engine
