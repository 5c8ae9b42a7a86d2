#include "engine/lower_line.h"

#include <gtest/gtest.h>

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
    {"capitals lowered, the rest unchanged", "53 55 42 4A 3A 20 41 5A 61 7A", "73 75 62 6A 3A 20 61 7A 61 7A"},
    {"the neighbours of A..Z stay", "40 5B 60 7B", "40 5B 60 7B"},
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

TEST(LowerLine, ReusedBufferTakesTheNewLineWhole) {
  std::string lower;
  LowerLine("A LONGER FIRST LINE", lower);
  LowerLine("To", lower);
  EXPECT_EQ(lower, "to");
}

}  // namespace
}  // namespace ostrel::engine
