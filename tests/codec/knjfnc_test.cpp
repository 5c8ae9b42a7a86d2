/*
 * Checks that JIS text with escape sequences becomes Shift_JIS. Tables give input and expected
 * output as hex text, which Bytes() turns into bytes before the call and Hex() back afterwards, so
 * NUL and high bytes can be written plainly. The whole-text function, its in-place form and the
 * pair function are checked apart, and a last pass compares the first with iconv.
 */
#include "codec/knjfnc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "tests/testutil/bytes.h"
#include "tests/testutil/iconv.h"

namespace ostrel::codec {
namespace {

using testutil::Bytes;
using testutil::Hex;

struct Case {
  const char* why;
  const char* in;
  const char* out;
};

// After an unknown escape in two-byte mode, ESC is copied alone and 28 49 is read as a pair. Row
// 0x28 gives the lead 0x81 + 7 / 2 = 0x84, and as the row is even, the cell gives 0x49 + 0x7E =
// 0xC7.
constexpr Case kJisCases[] = {
    {"empty text", "", ""},
    {"no ESC: bytes pass, high ones and NUL too", "61 62 00 63 82 A0", "61 62 00 63 82 A0"},
    {"kanji, then roman", "1B 24 42 24 22 30 21 1B 28 42 41 42", "82 A0 88 9F 41 42"},
    {"ESC $ @ and ESC ( J act like ESC $ B and ESC ( B", "1B 24 40 24 22 1B 28 4A 21", "82 A0 21"},
    {"a repeated kanji escape is consumed, ESC ( H ends two-byte mode",
     "1B 24 42 24 22 1B 24 42 24 24 1B 28 48", "82 A0 82 A2"},
    {"a roman escape in one-byte mode is consumed", "41 1B 28 42 42", "41 42"},
    {"a space ends two-byte mode", "1B 24 42 24 22 20 24 22", "82 A0 20 24 22"},
    {"a byte above 0x7E ends two-byte mode", "1B 24 42 24 22 A4 24 22", "82 A0 A4 24 22"},
    {"a LF ends two-byte mode", "1B 24 42 0A 24 22", "0A 24 22"},
    {"a lone last byte in two-byte mode is copied", "1B 24 42 24", "24"},
    {"the cell byte is not validated", "1B 24 42 24 0D", "82 8B"},
    {"an unknown escape in one-byte mode passes", "1B 28 49 31", "1B 28 49 31"},
    {"after an unknown escape in two-byte mode the pairs go on", "1B 24 42 1B 28 49 24 22",
     "1B 84 C7 82 A0"},
    {"SO and SI mean nothing here", "0E 31 0F", "0E 31 0F"},
    {"an escape cut short by the end is copied", "41 42 1B 24", "41 42 1B 24"},
    {"a lone ESC at the end is copied", "1B 24 42 24 22 1B", "82 A0 1B"},
    {"NUL after ESC $ is not an escape", "1B 24 00 41", "1B 24 00 41"},
};

TEST(JisToSjis, ConvertsAndPassesThrough) {
  for (const Case& c : kJisCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Hex(JisToSjis(Bytes(c.in))), c.out);
  }
}

TEST(JisToSjisInPlace, WritesOverTheStartOfItsBytesOnly) {
  std::string buffer = Bytes("1B 24 42 24 22 1B 28 42") + "|tail";
  // The span covers the 8 input bytes. The result 2 is the new length; the old bytes from index 2
  // on stay, so a caller has to cut the text itself.
  EXPECT_EQ(JisToSjisInPlace(std::span<char>(buffer).first(8)), 2u);
  EXPECT_EQ(Hex(buffer), Hex(Bytes("82 A0 42 24 22 1B 28 42") + "|tail"));
}

TEST(JisToSjis, EveryCallStartsInOneByteMode) {
  EXPECT_EQ(Hex(JisToSjis(Bytes("1B 24 42 24 22"))), "82 A0");
  EXPECT_EQ(Hex(JisToSjis(Bytes("24 22"))), "24 22");
}

TEST(JisPairToSjis, KnownCodes) {
  // 0x215F and 0x2160 are neighbours whose results skip 0x7F, which is no Shift_JIS trail byte.
  // 0x5E7E and 0x5F21 lie on either side of the lead's jump from 0x9F to 0xE0.
  constexpr struct {
    std::uint16_t jis, sjis;
  } kPairs[] = {
      {0x2121, 0x8140},
      {0x2160, 0x8180},
      {0x215F, 0x817E},
      {0x2422, 0x82A0},
      {0x3021, 0x889F},
      {0x5E7E, 0x9FFC},
      {0x5F21, 0xE040},
      {0x7426, 0xEAA4},
      // Outside the set, the same arithmetic in bytes: lead modulo 256, the cell wraps.
      {0xFF21, 0x3040},
      {0x2400, 0x827E},
      {0x23F0, 0x820F},
      {0x23E0, 0x8200},
  };
  for (const auto& pair : kPairs) {
    EXPECT_EQ(JisPairToSjis(pair.jis), pair.sjis) << std::hex << pair.jis;
  }
}

// glibc iconv is the reference for every JIS X 0208 character it knows.
TEST(JisToSjis, AgreesWithIconvOnJisX0208) {
  int compared = 0;
  for (int row = 0x21; row <= 0x74; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const std::string pair{static_cast<char>(row), static_cast<char>(cell)};
      const std::string jis = "\x1B$B" + pair + "\x1B(B";
      const auto expected = testutil::Iconv("ISO-2022-JP", "SHIFT_JIS", jis);
      if (!expected) continue;  // not assigned
      ++compared;
      ASSERT_EQ(Hex(JisToSjis(jis)), Hex(*expected)) << Hex(pair);
    }
  }
  // If iconv rejected every pair, the loop would compare nothing and pass, so the count has to be
  // checked.
  EXPECT_GT(compared, 6800);  // iconv knew the set
}

}  // namespace
}  // namespace ostrel::codec
