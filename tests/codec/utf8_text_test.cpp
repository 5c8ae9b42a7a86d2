/*
 * Checks how the codec tells UTF-8 from other encodings, how it turns Shift_JIS into UTF-8, and
 * how the RFC 2047 decoder writes UTF-8. The classifying tests build on each other: validity alone
 * accepts plain ASCII, the text check also wants eight-bit bytes and no escape, and the early
 * refusal must not contradict that check. The conversions are held to iconv's CP932 or to one
 * another, and a refused in-place conversion must leave its input untouched. Most byte sequences
 * are written as hex and go through Bytes(), and SCOPED_TRACE names the row or text that failed.
 */
#include "codec/utf8_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "codec/rfc2047.h"
#include "tests/testutil/bytes.h"
#include "tests/testutil/iconv.h"

namespace ostrel::codec {
namespace {

using testutil::Bytes;
using testutil::Hex;

TEST(IsValidUtf8, WellFormedOnly) {
  struct Case {
    const char* why;
    const char* text;
    bool valid;
  };
  // The overlong, surrogate and out-of-range rows have well-shaped lead and continuation bytes, so
  // only a range check refuses them: C0 AF and E0 80 AF would both give U+002F, ED A0 80 gives
  // U+D800, and F4 90 80 80 gives U+110000.
  constexpr Case kCases[] = {
      {"empty", "", true},
      {"ASCII, NUL and controls too", "41 00 1B 7F", true},
      {"two, three and four bytes", "C3 A9 E3 81 82 F0 A0 AE B7", true},
      {"a stray continuation byte", "80", false},
      {"a lead byte cut by the end", "E3 81", false},
      {"overlong two bytes", "C0 AF", false},
      {"overlong three bytes", "E0 80 AF", false},
      {"a surrogate", "ED A0 80", false},
      {"above U+10FFFF", "F4 90 80 80", false},
      {"Shift_JIS", "82 A0", false},
      {"EUC-JP", "A4 A2", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(IsValidUtf8(Bytes(c.text)), c.valid);
  }
}

TEST(IsUtf8Text, Utf8WithEightBitBytesAndNoEscape) {
  struct Case {
    const char* why;
    std::string text;
    bool utf8;
  };
  // "Subject: " is nine bytes, so in those rows the first eight-byte word is pure ASCII and the
  // answer has to come from the bytes after it. The "caf" row is five bytes in all, shorter than
  // one word.
  const Case kCases[] = {
      {"ASCII is no UTF-8 text of its own", "Subject: plain ASCII text", false},
      {"UTF-8 after a run of ASCII", "Subject: 日本語", true},
      {"UTF-8 within the first word", "日本", true},
      {"an escape before the UTF-8", "\x1B$B 日本", false},
      {"an escape after it, past a word of ASCII", "日本 and then ASCII \x1B(B", false},
      {"Shift_JIS after a run of ASCII", "Subject: " + Bytes("93 FA 96 7B"), false},
      {"malformed UTF-8 at the end", "Subject: 日本" + Bytes("E6"), false},
      {"a lead byte alone at the end", "Subject: " + Bytes("C3"), false},
      {"a lead byte before ASCII", "Subject: " + Bytes("E3") + "AB", false},
      {"a two-byte character as the last bytes", "caf" + Bytes("C3 A9"), true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(IsUtf8Text(c.text), c.utf8);
  }
}

// The early refusal never turns away UTF-8, and turns away the other codes wherever their first
// byte lies in the first word; past it, or in a text shorter than a word, it says nothing.
TEST(RefusedAsUtf8Early, OnlyOtherCodesWithinTheFirstWord) {
  struct Code {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  const Code kCodes[] = {
      {"UTF-8", "日本", true},
      {"Shift_JIS", Bytes("93 FA 96 7B"), false},
      {"EUC-JP", Bytes("C6 FC CB DC"), false},
      {"JIS", "\x1B$B" + std::string("F|K\\") + "\x1B(B", false},
  };
  for (const Code& code : kCodes) {
    // Places 0 to 9 move the first byte of the code across the end of the eight-byte word. At 7
    // only that byte is inside: E6 must pass though its character is cut, while the C6 of EUC-JP
    // could itself lead a two-byte character, so the FC after it has to decide. The ASCII tail
    // keeps each text longer than a word.
    for (std::size_t place = 0; place <= 9; ++place) {
      const std::string text = std::string(place, 'a') + code.bytes + " and ASCII";
      SCOPED_TRACE(std::string(code.name) + " at " + std::to_string(place));
      const bool within_first_word = place < 8;
      EXPECT_EQ(RefusedAsUtf8Early(text), !code.utf8 && within_first_word);
      EXPECT_EQ(IsUtf8Text(text), code.utf8);
    }
  }
  // False here means undecided, not UTF-8: 93 cannot begin a UTF-8 character, but two bytes do not
  // fill a word.
  EXPECT_FALSE(RefusedAsUtf8Early(Bytes("93 FA")));
}

// The writer keeps its storage from text to text: each text comes out alone whatever the size
// of the one before.
TEST(SjisToUtf8Writer, EachTextAsSjisToUtf8GivesIt) {
  SjisToUtf8Writer writer;
  const std::string kanji = Bytes("93 FA 96 7B");
  // The order matters: outputs of 46, 6, 2, 23 and 0 bytes shrink and grow the storage, then a
  // text cut after a lead byte is refused, and the 112-byte one after it must show nothing of that
  // failure.
  for (const std::string& sjis :
       {std::string(40, 'a') + kanji, kanji, std::string("ab"), kanji + std::string(17, 'b'),
        std::string(), kanji + Bytes("82"), std::string(100, 'c') + kanji + kanji}) {
    SCOPED_TRACE(Hex(sjis));
    std::string expected;
    const bool converts = SjisToUtf8(sjis, expected);
    const std::optional<std::string_view> utf8 = writer.Convert(sjis);
    ASSERT_EQ(utf8.has_value(), converts);
    if (converts) {
      EXPECT_EQ(*utf8, expected);
    }
  }
}

// Every code of the page against glibc's iconv, the reference for the tables.
TEST(SjisToUtf8InPlace, AgreesWithIconvOnEveryCode) {
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    for (unsigned trail = 0; trail < 0x100; ++trail) {
      // The braces make a string of exactly two bytes, even when the trail is 00. Where the first
      // byte is a character by itself, as B1 is, the second converts separately: B1 41 is a kana
      // and an A.
      const std::string code = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::optional<std::string> expected = testutil::Iconv("CP932", "UTF-8", code);
      std::string text = code;
      const bool converted = SjisToUtf8InPlace(text);
      ASSERT_EQ(converted, expected.has_value()) << Hex(code);
      ASSERT_EQ(text, expected.value_or(code)) << Hex(code);
    }
  }
}

// Runs of pairs are written four at a time where each takes three bytes: a character of
// another length, or none, at any place of a run, and runs that begin at any place of a word.
TEST(SjisToUtf8InPlace, RunsOfPairsWithAnOtherCharacterAnywhere) {
  const std::string wide = Bytes("93 FA");  // 日, three bytes of UTF-8
  // In UTF-8 these take one byte, three bytes from a single Shift_JIS byte, and two bytes (C3 97);
  // 85 40 has no character and refuses the whole text. The empty string just shortens the run to
  // eleven pairs.
  const std::string others[] = {"A", Bytes("B1"), Bytes("81 7E"), Bytes("85 40"), ""};
  testutil::IconvReference reference("CP932", "UTF-8");
  for (const std::string& other : others) {
    for (std::size_t lead_in = 0; lead_in < 8; ++lead_in) {
      // Place 12 never equals k, so it leaves an unbroken run of twelve pairs.
      for (std::size_t place = 0; place <= 12; ++place) {
        std::string sjis(lead_in, 'a');
        for (std::size_t k = 0; k < 12; ++k) sjis += k == place ? other : wide;
        SCOPED_TRACE(Hex(sjis));
        const std::optional<std::string> expected = reference(sjis);
        std::string text = sjis;
        ASSERT_EQ(SjisToUtf8InPlace(text), expected.has_value());
        ASSERT_EQ(Hex(text), Hex(expected.value_or(sjis)));
      }
    }
  }
}

TEST(SjisToUtf8InPlace, WhatDoesNotConvertStaysAsItWas) {
  struct Case {
    const char* why;
    const char* in;
    const char* out;  // nullptr: refused, unchanged
  };
  // In the row 41 82 the A converts before the cut lead byte is met, yet the text must come back
  // whole. In 82 20 the second byte lies below 40, where trail bytes start.
  constexpr Case kCases[] = {
      {"ASCII, backslash and tilde stay", "5C 7E 41", "5C 7E 41"},
      {"kanji and half-width kana", "93 FA 96 7B B1", "E6 97 A5 E6 9C AC EF BD B1"},
      {"NEC special character", "87 40", "E2 91 A0"},
      {"a lead byte at the end", "41 82", nullptr},
      {"a lead byte before a byte that is no trail", "82 20", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::string text = Bytes(c.in);
    EXPECT_EQ(SjisToUtf8InPlace(text), c.out != nullptr);
    EXPECT_EQ(Hex(text), Hex(Bytes(c.out != nullptr ? c.out : c.in)));
  }
}

TEST(Rfc2047Decoder, WritesUtf8WhenAsked) {
  struct Case {
    const char* why;
    std::string in;
    std::string out;
  };
  // White space between two encoded words goes when both decode, but stays beside a word left
  // encoded, as before the last A. The split character shows why bytes are joined before they are
  // judged: the first word ends in E8, the second holds AA 8D, and only together are they 認.
  const Case kCases[] = {
      {"UTF-8 B and Q", "Subject: =?UTF-8?B?44GC?= =?utf-8?q?=E3=81=84?=", "Subject: あい"},
      {"ISO-2022-JP through Shift_JIS", "=?ISO-2022-JP?B?GyRCJCIbKEI=?=", "あ"},
      {"what CP932 cannot hold, UTF-8 can", "=?UTF-8?B?8KCutw==?= =?iso-8859-1?q?=E9?=", "𠮷é"},
      {"malformed UTF-8 stays encoded", "=?UTF-8?B?gA==?=", "=?UTF-8?B?gA==?="},
      {"EUC-JP and Shift_JIS through the program's tables",
       "=?EUC-JP?B?pKI=?==?shift_jis?B?gqI=?=", "あい"},
      {"a yen sign, which CP932 would turn into a backslash", "=?UTF-8?B?wqU=?=", "¥"},
      {"a character split between two words comes out whole",
       "=?UTF-8?B?5om/6A==?= =?UTF-8?Q?=AA=8D?=", "承認"},
      {"split words that do not decode together go one by one",
       "=?UTF-8?B?5ok=?= =?UTF-8?B?QQ==?=", "=?UTF-8?B?5ok=?= A"},
      {"a line break stays encoded",
       "a=?UTF-8?Q?=0A?=b =?UTF-8?B?AA==?=", "a=?UTF-8?Q?=0A?=b =?UTF-8?B?AA==?="},
  };
  // One decoder serves all rows, so nothing from a refused or split word may reach the next line.
  Rfc2047Decoder decoder(Rfc2047Decoder::Output::kUtf8);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::string line = c.in;
    decoder.DecodeInPlace(line);
    EXPECT_EQ(line, c.out);
    EXPECT_TRUE(IsValidUtf8(line));
  }
}

}  // namespace
}  // namespace ostrel::codec
