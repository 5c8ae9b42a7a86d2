#include "codec/rfc2047.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::codec {
namespace {

struct Case {
  const char* why;
  const char* line;
  const char* decoded;
};

// Each expected line is Python's decoding (make_rfc2047_cases.py).
constexpr Case kCases[] = {
#include "tests/codec/rfc2047_cases.inc"
};

TEST(Rfc2047Decoder, DecodesAsPythonsEmailPackageDoes) {
  Rfc2047Decoder decoder;
  // Twice through one decoder: the converters and buffers it keeps change nothing.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.why);
      std::string line = c.line;
      decoder.DecodeInPlace(line);
      EXPECT_EQ(line, c.decoded);
    }
  }
}

TEST(Rfc2047Decoder, ALineWithoutADecodedWordIsNotTouched) {
  Rfc2047Decoder decoder;
  for (const char* text : {"plain text", "a =?X-UNKNOWN-8?B?QUJD?= b", "=?", ""}) {
    std::string line = text;
    const char* storage = line.data();
    decoder.DecodeInPlace(line);
    EXPECT_EQ(line, text);
    EXPECT_EQ(line.data(), storage) << text;
  }
}

TEST(Rfc2047Decoder, ManyCharsetsInOneRunAllDecode) {
  // More charsets than the decoder keeps converters for.
  Rfc2047Decoder decoder;
  for (int round = 0; round < 3; ++round) {
    for (int i = 1; i <= 40; ++i) {
      for (const std::string& charset :
           {"ISO-8859-" + std::to_string(i), "X-NONE-" + std::to_string(i)}) {
        std::string line = "=?" + charset + "?Q?A_b?= =?UTF-8?B?QUJD?=";
        decoder.DecodeInPlace(line);
        // There is no ISO-8859-12, nor any past 16; Windows has no code pages for parts 10, 11,
        // 14 and 16.
#ifdef _WIN32
        const bool known = charset.starts_with("ISO") && i <= 16 && i != 12 && i != 10 && i != 11 &&
                           i != 14 && i != 16;
#else
        const bool known = charset.starts_with("ISO") && i != 12 && i <= 16;
#endif
        EXPECT_EQ(line, known ? "A bABC" : "=?" + charset + "?Q?A_b?= ABC") << charset;
      }
    }
  }
}

// Lines of candidates that all fail, as a hostile mail writes them: each must be read about
// once, and `stop` is asked as the decoding passes each interval.
TEST(Rfc2047Decoder, HostileLinesAskStopAtEachInterval) {
  const std::size_t size = 4 * Rfc2047Decoder::kStopInterval;
  const std::string candidates[] = {"=?x?B?a", "=?x?B?a b", "=?x?B?a?", "=?x?X?QUJD?=", "=?=?"};
  for (const std::string& candidate : candidates) {
    SCOPED_TRACE(candidate);
    std::string hostile;
    while (hostile.size() < size) hostile += candidate;
    Rfc2047Decoder decoder;
    std::size_t asked = 0;
    decoder.StopWithinLongLines([&asked] {
      ++asked;
      return false;
    });
    std::string line = hostile;
    EXPECT_TRUE(decoder.DecodeInPlace(line));
    EXPECT_EQ(line, hostile);
    EXPECT_EQ(asked, 3u);
  }
}

TEST(Rfc2047Decoder, AStopLeavesTheLineAsItWas) {
  std::string words;
  while (words.size() < 2 * Rfc2047Decoder::kStopInterval) words += "=?UTF-8?B?44GC?= ";
  Rfc2047Decoder decoder;
  decoder.StopWithinLongLines([] { return true; });
  std::string line = words;
  EXPECT_FALSE(decoder.DecodeInPlace(line));
  EXPECT_EQ(line, words);
  // A short line never asks.
  line = "=?UTF-8?B?44GC?=";
  EXPECT_TRUE(decoder.DecodeInPlace(line));
  EXPECT_EQ(line, "\x82\xA0");
}

}  // namespace
}  // namespace ostrel::codec
