/*
 * Checks Base64 decoding and the replacement of ISO-2022-JP B-encoded words in a header line by
 * Shift_JIS text. Base64Encode() and Word() build inputs from raw bytes. Fixed tables state the
 * rules; the word decoder is then compared with a reference on damaged and random lines, and at
 * last with iconv on Japanese text. The encoded-word table runs through both the copying and the
 * in-place form, which have to agree.
 */
#include "codec/mime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/testutil/bytes.h"
#include "tests/testutil/encoded_words_reference.h"
#include "tests/testutil/iconv.h"

namespace ostrel::codec {
namespace {

using testutil::Bytes;
using testutil::Hex;

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs up to three bytes into a 24-bit group and cuts it into four 6-bit indexes. Bytes past the
// end count as zero in the group, and '=' takes the place of their characters: "AB" is 0x414200,
// with the indexes 16, 20 and 8, and gives "QUI=".
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char has to come first: a plain char may be signed, and 0x82 would then
    // spread ones over the upper bits.
    std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
    if (i + 1 < bytes.size()) group |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::string Word(std::string_view jis) { return "=?iso-2022-jp?b?" + Base64Encode(jis) + "?="; }

TEST(Base64Value, AlphabetPaddingAndTheRest) {
  for (int byte = 0; byte < 256; ++byte) {
    // A NUL byte is not found, since the view leaves out the literal's terminator, so 254 is
    // expected for it.
    const std::size_t index = kAlphabet.find(static_cast<char>(byte));
    const int expected = byte == '=' ? 64 : index != std::string_view::npos ? int(index) : 254;
    EXPECT_EQ(Base64Value(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

struct Case {
  const char* why;
  std::string in;
  const char* out;  // hex
};

// '=' has the value 64, one bit more than a place holds, and ends the decoding only in the third
// or fourth place. In "A=AA" it counts as 64 << 12 = 0x40000, which gives 04 00 00; in "=AAA" 64
// << 18 falls outside the 24 bits and gives zeros.
TEST(Base64Decode, GroupsPaddingAndSkippedBytes) {
  const Case kCases[] = {
      {"a full group", "QUJD", "41 42 43"},
      {"padding in the fourth place", "QUI=", "41 42"},
      {"padding in the third place", "QQ==", "41"},
      {"padding ends the whole decoding", "QQ==QUJD", "41"},
      {"an incomplete group gives nothing", "abc", ""},
      {"an incomplete last group is dropped", "QUJDRA", "41 42 43"},
      {"empty text", "", ""},
      {"blanks between the values", "QU JD", "41 42 43"},
      {"other bytes anywhere, inside a group too", "Q?U-J.D", "41 42 43"},
      {"line breaks and high bytes", "QU\r\n" + Bytes("82 A0") + "JD", "41 42 43"},
      {"padding in the first place counts as 64", "=AAA", "00 00 00"},
      {"padding in the second place counts as 64, decoding goes on", "A=AAQUJD",
       "04 00 00 41 42 43"},
      {"a skipped byte inside a later group", "QUJDQ UJDQUJD", "41 42 43 41 42 43 41 42 43"},
      {"a whole group, then a padded one", "QUJDQUI=", "41 42 43 41 42"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Hex(Base64Decode(c.in)), c.out);
  }
}

const std::string kA = "GyRCJCIbKEI=";  // Base64 of ESC $ B 24 22 ESC ( B, which is 82 A0

TEST(Base64DecodeInPlace, WritesOverTheStartOfItsBytesOnly) {
  std::string buffer = "QUJD QUI=|tail";
  // The 9 bytes hold two groups and a blank and decode to 5 bytes, ABCAB. What lay from index 5
  // on, "QUI=|tail", remains.
  EXPECT_EQ(Base64DecodeInPlace(std::span<char>(buffer).first(9)), 5u);
  EXPECT_EQ(buffer, "ABCABQUI=|tail");
}

TEST(DecodeEncodedWords, MarkerIsFoundInAnyCaseAndNowhereElse) {
  const std::string word = "=?iso-2022-jp?b?" + kA + "?=";
  // The marker has 16 characters, so k damages each in turn, with 0 to 8 bytes in front. Flipping
  // 0x20 swaps the case of a letter, which keeps the marker valid, but turns a digit, '-', '=' or
  // '?' into a control byte. The second word stays whole, so the search must also get past a
  // damaged first one.
  for (std::size_t before = 0; before < 9; ++before) {
    for (std::size_t k = 0; k < 16; ++k) {
      for (const int flip : {0x20, 0x80, 0x01}) {
        std::string line = std::string(before, 'x') + word + " " + word;
        line[before + k] = static_cast<char>(line[before + k] ^ flip);
        ASSERT_EQ(Hex(DecodeEncodedWords(line)), Hex(testutil::ReferenceDecodeEncodedWords(line)))
            << line;
      }
    }
  }
}

TEST(DecodeEncodedWords, ReplacesWordsAndKeepsTheRest) {
  const std::string a = Bytes("82 A0");
  const std::string word = "=?iso-2022-jp?b?" + kA + "?=";
  // Decoding is refused at two levels. A line that holds "?==?iso-2022-jp?b?" in any case, as two
  // words without a gap form it, comes back whole; otherwise a single word stays when its final
  // text has a CR, LF or NUL. That check has to look at the Shift_JIS result: in the pair 21 EB
  // the cell becomes 0xEB + 0x1F = 0x10A, cut to 0x0A, a LF.
  const struct {
    const char* why;
    std::string in, out;
  } kCases[] = {
      {"a word in upper case", "Subject: =?ISO-2022-JP?B?" + kA + "?=", "Subject: " + a},
      {"the space between two words stays", word + " " + word, a + " " + a},
      {"a word with no text is removed",
       "a=?iso-2022-jp?b?"
       "?=b",
       "ab"},
      {"the marker's own ? does not close the word", "=?iso-2022-jp?b?=?=x", "x"},
      {"no marker: unchanged", "a?=b=?c" + a, "a?=b=?c" + a},
      {"other charsets and the Q encoding stay, a later B word is decoded",
       "=?shift_jis?B?gqA=?= =?iso-2022-jp?q?abc?= " + word,
       "=?shift_jis?B?gqA=?= =?iso-2022-jp?q?abc?= " + a},
      {"a terminator before the first marker does not disturb", "a?=b " + word, "a?=b " + a},
      {"a marker without a terminator ends the decoding", word + " =?iso-2022-jp?b?" + kA,
       a + " =?iso-2022-jp?b?" + kA},
      {"Base64 is read from the line, not its lowercase copy",
       "=?Iso-2022-Jp?b?GyRCMCEbKEI=?=", Bytes("88 9F")},
      {"adjacent words leave the whole line undecoded", word + " x " + word + word,
       word + " x " + word + word},
      {"the guard is found in any case", word + " ?==?ISO-2022-JP?b?",
       word + " ?==?ISO-2022-JP?b?"},
      // Decoded, these would start header lines of their own in the output.
      {"a word whose text holds a LF stays, the next is decoded",
       "Subject: " + Word("a\nX-Mailer: b") + " " + word,
       "Subject: " + Word("a\nX-Mailer: b") + " " + a},
      {"a CR stays", "Bad" + Word("\r") + "Bcc: x@example.com",
       "Bad" + Word("\r") + "Bcc: x@example.com"},
      {"a NUL stays", Word(std::string(1, '\0')) + " " + word,
       Word(std::string(1, '\0')) + " " + a},
      {"a LF made from a JIS pair's cell stays", Word("\x1B$B!\xEB") + " " + word,
       Word("\x1B$B!\xEB") + " " + a},
      {"a marker across the end of a word that stays is none",
       "=?iso-2022-jp?b?Cg==?=?iso-2022-jp?b?" + kA + "?=",
       "=?iso-2022-jp?b?Cg==?=?iso-2022-jp?b?" + kA + "?="},
      {"nor one that a later decoded text completes",
       Word("\n") + "?iso-2022-jp?b" + Word("?QUJD?="), Word("\n") + "?iso-2022-jp?b?QUJD?="},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Hex(DecodeEncodedWords(c.in)), Hex(c.out));
    std::string in_place = c.in;
    DecodeEncodedWordsInPlace(in_place);
    EXPECT_EQ(Hex(in_place), Hex(c.out)) << "in place";
  }
}

// Replaced text joins what stands before it, so the search must go back far enough to see a marker
// that begins there. Going on behind the replacement would leave the inner word undecoded.
TEST(DecodeEncodedWords, DecodedTextCanCompleteAMarkerBeforeIt) {
  // The first round leaves "=?iso-2022-jp?b" + "?" + kA + "?=", a word of its own.
  const std::string line = "=?iso-2022-jp?b" + Word("?" + kA + "?=");
  EXPECT_EQ(Hex(DecodeEncodedWords(line)), "82 A0");
}

TEST(DecodeEncodedWords, ManyWordsInOneLine) {
  std::string line, expected;
  for (int i = 0; i < 5000; ++i) {
    // The '-' keeps the words apart; without it they would form the guard and the line would stay
    // as it is. In all, 155000 bytes go in and 15000 come out.
    line += "=?iso-2022-jp?b?" + kA + "?=-";
    expected += Bytes("82 A0") + "-";
  }
  EXPECT_EQ(DecodeEncodedWords(line), expected);
}

TEST(DecodeEncodedWords, EqualsTheRoundByRoundRuleOnRandomLines) {
  const std::vector<std::string> pieces = {"=?iso-2022-jp?b?",
                                           "=?ISO-2022-JP?B?",
                                           "=?iso-2022-jp?b",
                                           "?=",
                                           "=?",
                                           "?",
                                           "=",
                                           " ",
                                           kA,
                                           "GyRCMCEbKEI",
                                           Base64Encode("=?iso-2022-jp?b?"),
                                           Base64Encode("?="),
                                           "QUJD",
                                           Base64Encode("\n"),
                                           Base64Encode("a\r"),
                                           Base64Encode(std::string(2, '\0')),
                                           Base64Encode("\x1B$B!\xEB"),
                                           "Zm9v",
                                           Bytes("82 A0"),
                                           Bytes("83 49"),
                                           Bytes("83"),
                                           "S",
                                           "o",
                                           "x"};
  // The standard fixes the output of mt19937, and % stands in place of a distribution, whose
  // results may differ between libraries, so a failing line comes again in the next run.
  std::mt19937 random(20261220);
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    const int count = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < count; ++k) line += pieces[random() % pieces.size()];
    // About one line in forty gets the guard at a random place, the end included; a "?=" drawn
    // just before a full marker forms it as well.
    if (random() % 40 == 0) line.insert(random() % (line.size() + 1), "?==?iso-2022-jp?b?");
    ASSERT_EQ(Hex(DecodeEncodedWords(line)), Hex(testutil::ReferenceDecodeEncodedWords(line)))
        << Hex(line);
  }
}

// Random Japanese text, encoded the way a mail program does it, comes back as iconv's Shift_JIS.
TEST(DecodeEncodedWords, RandomJapaneseTextAgreesWithIconv) {
  // Backslash and tilde are not in this set: Shift_JIS builds on JIS X 0201, which has other
  // characters at these two codes.
  const std::string ascii = "ABCXYZabcxyz0189 !\"#$%&'()*+,-./:;<=>?@[]^_`{|}";
  std::mt19937 random(1);
  for (int n = 0; n < 300; ++n) {
    std::string line = "Subject: ", expected = "Subject: ";
    const int words = 1 + static_cast<int>(random() % 4);
    for (int w = 0; w < words; ++w) {
      std::string euc;
      const int length = 1 + static_cast<int>(random() % 20);
      // The length counts two-byte units. A pair may pass the limit by one byte, and an unassigned
      // pair adds nothing, so the loop draws again.
      while (static_cast<int>(euc.size()) < length * 2) {
        if (random() % 4 == 0) {
          euc += ascii[random() % ascii.size()];
          continue;
        }
        // hiragana, katakana and the kanji rows
        const int rows[] = {0x24, 0x25, 0x30 + static_cast<int>(random() % 0x44)};
        const std::string pair{static_cast<char>(rows[random() % 3] | 0x80),
                               static_cast<char>((0x21 + random() % 94) | 0x80)};
        if (testutil::Iconv("EUC-JP", "SHIFT_JIS", pair)) euc += pair;
      }
      const auto jis = testutil::Iconv("EUC-JP", "ISO-2022-JP", euc);
      const auto sjis = testutil::Iconv("EUC-JP", "SHIFT_JIS", euc);
      ASSERT_TRUE(jis && sjis) << Hex(euc);
      // The blank keeps two words from forming the guard. It is expected in the output too, since
      // the decoder does not drop blanks between words.
      line += (w > 0 ? " " : "") + Word(*jis);
      expected += (w > 0 ? " " : "") + *sjis;
    }
    ASSERT_EQ(Hex(DecodeEncodedWords(line)), Hex(expected)) << line;
  }
}

}  // namespace
}  // namespace ostrel::codec
