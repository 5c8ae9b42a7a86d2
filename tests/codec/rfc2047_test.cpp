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
        // There is no ISO-8859-12, nor any past 16.
        const bool known = charset.starts_with("ISO") && i != 12 && i <= 16;
        EXPECT_EQ(line, known ? "A bABC" : "=?" + charset + "?Q?A_b?= ABC") << charset;
      }
    }
  }
}

}  // namespace
}  // namespace ostrel::codec
