/*
 * Checks the converter that judges by itself whether a text is JIS, EUC or Shift_JIS and gives
 * back Shift_JIS. The two flags KanjiMode and KanaMode live outside the converter and carry a
 * shift state from one text to the next, so a test either resets them, sets them or relies on the
 * order of its calls. Most checks go through the fixture, which runs the copying form, the
 * in-place form and the scan on the same text. Expected results come from tables, from a reference
 * that follows the rules step by step, and from iconv.
 */
#include "codec/sjisconv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "tests/testutil/bytes.h"
#include "tests/testutil/convert_reference.h"
#include "tests/testutil/iconv.h"
#include "tests/testutil/state_fixture.h"

namespace ostrel::codec {
namespace {

using testutil::Bytes;
using testutil::Hex;

class ConvertTest : public testutil::StateFixture {
 protected:
  std::string Convert(const std::string& hex) { return Hex(ConvertBytes(Bytes(hex))); }

  // Convert() on the bytes, which lie in a buffer of their exact size so that a read past the
  // end is caught; ConvertInPlace() from the same flags must agree, flags included.
  std::string ConvertBytes(const std::string& bytes) {
    const auto exact = std::make_unique<char[]>(bytes.size() + (bytes.empty() ? 1 : 0));
    std::copy(bytes.begin(), bytes.end(), exact.get());
    const bool kanji_before = KanjiMode, kana_before = KanaMode;
    const std::string converted = converter_.Convert(std::string_view(exact.get(), bytes.size()));
    const bool kanji_after = KanjiMode, kana_after = KanaMode;

    // The first run may have changed the flags, and both the scan and the in-place run depend on
    // them: 24 22 is plain text in one-byte mode but a kanji in two-byte mode. After the in-place
    // run the flags stand as one conversion leaves them, not two, which the tests that carry a
    // mode over several calls rely on.
    KanjiMode = kanji_before;
    KanaMode = kana_before;
    // A byte that may need work outranks the one searched for: with both in the text, the answer
    // is kMayChange, and '=' is reported only for a text that is left as is.
    EXPECT_EQ(converter_.ScanFor(bytes, '='),
              !converter_.LeavesAsIs(bytes)          ? TAutoSjisConv::Scan::kMayChange
              : bytes.find('=') == std::string::npos ? TAutoSjisConv::Scan::kAsIs
                                                     : TAutoSjisConv::Scan::kAsIsWithAlso);
    // The check runs one way: true promises that neither the bytes nor the flags change, while
    // false promises nothing.
    if (converter_.LeavesAsIs(bytes)) {
      EXPECT_EQ(Hex(converted), Hex(bytes)) << "a text left as is was changed";
      EXPECT_TRUE(kanji_after == kanji_before && kana_after == kana_before) << "left as is";
    }
    std::string in_place = bytes;
    converter_.ConvertInPlace(in_place);
    EXPECT_EQ(Hex(in_place), Hex(converted)) << "in place";
    EXPECT_EQ(KanjiMode, kanji_after) << "in place";
    EXPECT_EQ(KanaMode, kana_after) << "in place";
    return converted;
  }

  // Convert() from the given flags against the rules read one step at a time.
  void ExpectAsTheRulesRead(const std::string& bytes, const testutil::ShiftState& before) {
    SCOPED_TRACE(Hex(bytes) + (before.kanji ? " kanji" : "") + (before.kana ? " kana" : ""));
    // ReferenceConvert() takes the flags in this variable and leaves the new ones there, so it
    // starts as a copy of the given state and is compared with the real flags at the end.
    testutil::ShiftState after = before;
    const std::string expected = testutil::ReferenceConvert(bytes, after);
    KanjiMode = before.kanji;
    KanaMode = before.kana;
    EXPECT_EQ(Hex(ConvertBytes(bytes)), Hex(expected));
    EXPECT_EQ(KanjiMode, after.kanji);
    EXPECT_EQ(KanaMode, after.kana);
  }

 private:
  TAutoSjisConv converter_;
};

struct Case {
  const char* why;
  const char* in;
  const char* out;
};

// The pair cases follow from one offset, (row - 0x21) * 94 + cell - 0x21, divided by 188: the
// quotient is added to the lead 0x81, the remainder to 0x40. For 21 E0 the offset is 191, so 1 and
// 3, which gives 82 43. For 21 01 it is -32; the quotient truncates to 0 and the remainder stays
// -32, which gives 81 20.
constexpr Case kJisCases[] = {
    {"plain 7-bit text", "61 62 63", "61 62 63"},
    {"kanji, then roman", "1B 24 42 24 22 1B 28 42", "82 A0"},
    {"ESC $ @ and ESC ( J, ESC ( H", "1B 24 40 24 22 1B 28 4A 41 1B 24 42 24 22 1B 28 48 42",
     "82 A0 41 82 A0 42"},
    {"half-width katakana by ESC ( I", "1B 28 49 31 32 1B 28 42", "B1 B2"},
    {"half-width katakana by SO and SI", "0E 31 0F 41", "B1 41"},
    {"kana mode marks 0x21..0x5F only", "0E 21 5F 60 7E", "A1 DF 60 7E"},
    {"SO ends two-byte mode", "1B 24 42 24 22 0E 31", "82 A0 B1"},
    {"an unknown escape is ordinary text", "1B 24 28 44", "1B 24 28 44"},
    {"a byte outside 0x21..0x7E is kept, two-byte mode goes on", "1B 24 42 24 22 20 24 22",
     "82 A0 20 82 A0"},
    {"a row without a cell at the end stays", "1B 24 42 24 22 24", "82 A0 24"},
    {"the class comes before the LF; after it bit 7 is cleared", "0A A4 A2", "0A 24 22"},
    {"a high escape after a LF is an escape", "41 0A 9B A4 C2 24 22", "41 0A 82 A0"},
    {"in two-byte mode the cell keeps its bit 7", "0A 1B 24 42 30 A1", "0A 89 62"},
    {"a high cell carries into the lead byte", "0A 1B 24 42 21 E0", "0A 82 43"},
    {"a failed escape clears bit 7 of the two bytes after it", "0A 1B 24 42 1B 30 A1",
     "0A 1B 88 9F"},
    {"a negative offset truncates toward zero", "0A 1B 24 42 21 01", "0A 81 20"},
    {"an escape cut short by the end", "41 1B 24", "41 1B 24"},
    {"the bytes after a NUL are kept", "41 00 42", "41 00 42"},
    {"a NUL in two-byte mode stays, the mode goes on", "1B 24 42 24 22 00 24 22", "82 A0 00 82 A0"},
    {"a removal before a LF keeps the text after it", "0E 31 0A 41 1B 28 42 0A 42",
     "B1 0A C1 0A 42"},
};

// What precedes the first LF decides the class for the whole text. Here A4 A2 stands before it, so
// the same pair after the LF is converted too, whereas in the JIS table 0A A4 A2 has nothing
// before the LF and its pair only loses bit 7.
constexpr Case kEucCases[] = {
    {"a kanji", "A4 A2", "82 A0"},
    {"SS2 and a katakana byte", "8E B1 A4 A2", "B1 82 A0"},
    {"two katakana bytes alone are one EUC character", "B1 B2", "89 51"},
    {"SS2 without a katakana byte loses bit 7", "8E 41", "0E 41"},
    {"0xA0 and 0xFF lose bit 7", "A0 41 FF 41", "20 41 7F 41"},
    {"ESC ( J is consumed", "A4 A2 1B 28 4A 41", "82 A0 41"},
    {"ESC ( I turns on kana, later pairs stay", "A4 A2 1B 28 49 31 A4 A2", "82 A0 B1 A4 A2"},
    {"SO and SI", "A4 A2 0E 31 0F A4 A2", "82 A0 B1 82 A0"},
    {"other escapes are ordinary bytes", "A4 A2 1B 24 42", "82 A0 1B 24 42"},
    {"the class comes from before the LF, the steps run over all", "A4 A2 0A A4 A2",
     "82 A0 0A 82 A0"},
    {"a row without a cell at the end stays", "A4 A2 0A A4", "82 A0 0A A4"},
    {"a removal before a LF keeps the text after it", "A4 A2 8E B1 0A A4 A2 0E 31 0A 41",
     "82 A0 B1 0A 82 A0 B1 0A C1"},
    {"the class comes from before the NUL, the steps run over all", "A4 A2 00 A4 A2",
     "82 A0 00 82 A0"},
};

// Each output equals its input, as Shift_JIS is the target form. The class shows in what is not
// done: in A4 A2 82 A0 A4 A2 the pairs would become 82 A0 if the text were taken for EUC. With CR
// or SUB, the A4 before it is judged alone, like the single B1.
constexpr Case kSjisCases[] = {
    {"a byte in 0x80..0x9F", "82 A0 41", "82 A0 41"},
    {"a high byte alone at the end", "B1", "B1"},
    {"SS2 and a pair leave a byte alone", "8E A4 A2", "8E A4 A2"},
    {"a pair and SS2 leave a byte alone", "A4 A2 8E", "A4 A2 8E"},
    {"the three-byte introducer", "41 8F A4 A2 0A", "41 8F A4 A2 0A"},
    {"the class is final", "A4 A2 82 A0 A4 A2", "A4 A2 82 A0 A4 A2"},
    {"the bytes after a NUL are kept", "82 A0 00 A4 A2", "82 A0 00 A4 A2"},
    {"CR ends the scanned part", "A4 0D A2", "A4 0D A2"},
    {"SUB ends the scanned part", "A4 1A A2", "A4 1A A2"},
};

// The scan that also looks for one byte finds it at every place of a word, in texts of every
// length up to a dozen words, and only that byte; a byte the steps act on is found before or
// after it, past plain control bytes too.
TEST_F(ConvertTest, ScanForFindsTheExtraByteWhereverItLies) {
  using enum TAutoSjisConv::Scan;
  const TAutoSjisConv converter;
  for (std::size_t size = 0; size <= 96; ++size) {
    std::string plain(size, 'a');
    // A step of 7 against words of 8 bytes moves the tab one place down from word to word, so in
    // long texts it stands at every place of a word.
    for (std::size_t tab = 5; tab < size; tab += 7) plain[tab] = '\t';
    EXPECT_EQ(converter.ScanFor(plain, '='), kAsIs);
    for (std::size_t at = 0; at < size; ++at) {
      SCOPED_TRACE("size " + std::to_string(size) + ", at " + std::to_string(at));
      std::string with = plain;
      with[at] = '=';
      EXPECT_EQ(converter.ScanFor(with, '='), kAsIsWithAlso);
      EXPECT_TRUE(converter.LeavesAsIs(with));
      for (const std::size_t escape : {std::size_t{0}, at / 2, (at + size) / 2, size - 1}) {
        std::string both = with;
        // Writing the escape here would replace the '=', and the text would no longer hold both
        // bytes.
        if (escape == at) continue;
        both[escape] = '\x1B';
        EXPECT_EQ(converter.ScanFor(both, '='), kMayChange) << "escape at " << escape;
      }
      with[at] = '\x1B';
      EXPECT_EQ(converter.ScanFor(with, '='), kMayChange);
    }
  }
}

TEST_F(ConvertTest, SingleTexts) {
  const std::span<const Case> tables[] = {kJisCases, kEucCases, kSjisCases};
  for (const std::span<const Case> table : tables) {
    for (const Case& c : table) {
      SCOPED_TRACE(c.why);
      // Some cases leave a mode on. The row without a cell ends in two-byte mode, and the next
      // case expects 24 22 to stay, which that mode would turn into 82 A0.
      testutil::ResetProgramState();
      EXPECT_EQ(Convert(c.in), c.out);
    }
  }
}

// Long lines are scanned eight bytes at a time: a byte that matters is found at any place.
TEST_F(ConvertTest, LongLinesAtEveryPlace) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVW";
  const TAutoSjisConv converter;
  for (std::size_t k = 0; k <= letters.size(); ++k) {
    SCOPED_TRACE(k);
    const std::string before = letters.substr(0, k), after = letters.substr(k);
    std::string kana = after;
    // The letters run from 0x41 to 0x57, inside the range 0x21..0x5F that kana mode marks, so each
    // one gets bit 7 after a SO.
    for (char& c : kana) c = static_cast<char>(c | 0x80);
    const struct {
      std::string in, out;
    } kCases[] = {
        {before + '\0' + after, before + '\0' + after},
        {before + Bytes("0E") + after, before + kana},
        {before + Bytes("0F") + after, before + after},
        {Bytes("0F") + before + Bytes("0E") + after, before + kana},
        {before + Bytes("1B 28 4A") + after, before + after},
        {before + Bytes("A4 A2") + after, before + Bytes("82 A0") + after},
        {"AB\n" + before + Bytes("A4 A2") + after, "AB\n" + before + Bytes("24 22") + after},
    };
    for (const auto& c : kCases) {
      testutil::ResetProgramState();
      EXPECT_EQ(Hex(converter.Convert(c.in)), Hex(c.out));
    }
  }
}

// The random test picks an entry with random() % 4, so a change in the number of entries has to be
// made there too.
constexpr testutil::ShiftState kEveryShiftState[] = {
    {.kanji = false, .kana = false},
    {.kanji = true, .kana = false},
    {.kanji = false, .kana = true},
    {.kanji = true, .kana = true},
};

// Runs of pairs and of plain bytes are taken eight bytes at a time: whatever ends a run, at
// whatever place of a word, the result is the rules' one.
TEST_F(ConvertTest, RunsEndAnywhereInAWord) {
  const std::string runs[] = {Bytes("A4 A2"), Bytes("30 21"), "ab"};
  const char* const ends[] = {"", "82 A0", "A4", "A4 0A A4 A2", "8E B1", "8E E0 A2 A2", "A0 41",
                              "FF 41", "0A A4 A2", "0D A4 A2", "00 A4 A2", "0E 31", "0F 31",
                              "1B 28 49 31", "1B 28 42", "1B 24 42", "1B 28 4A", "9B 28 42 41",
                              "24", "21 0A", "41 7F 80",
                              // one byte just outside the pair bytes, in a word of pair bytes
                              "20 30 21 30 21 30 21 30 21", "7F 30 21 30 21 30 21 30 21",
                              "A0 A4 A2 A4 A2 A4 A2 A4 A2", "FF A4 A2 A4 A2 A4 A2 A4 A2"};
  // Up to seven plain bytes move the run to each place of an 8-byte word, and nine pairs are 18
  // bytes, enough to fill two words. In two-byte mode an odd number of them also shifts which byte
  // of the run is taken as row and which as cell.
  for (std::size_t plain = 0; plain < 8; ++plain) {
    for (const std::string& run : runs) {
      for (std::size_t count = 0; count <= 9; ++count) {
        std::string start(plain, 'x');
        for (std::size_t k = 0; k < count; ++k) start += run;
        for (const char* end : ends) {
          for (const testutil::ShiftState& state : kEveryShiftState) {
            ExpectAsTheRulesRead(start + Bytes(end), state);
            // The escape turns two-byte mode on from within the text, whatever the starting flags,
            // and its three bytes move the run once more.
            ExpectAsTheRulesRead(Bytes("1B 24 42") + start + Bytes(end), state);
          }
        }
      }
    }
  }
}

TEST_F(ConvertTest, AgreesWithTheRulesOnRandomTexts) {
  const std::vector<std::string> pieces = {
      "A4 A2",      "B1 B2",    "8E",       "8E B1",    "82 A0",    "A0",
      "FF",         "8F",       "9B",       "0A",       "0D",       "1A",
      "00",         "0E",       "0F",       "1B",       "E0",       "21",
      "7E",         "7F",       "20",       "24 22",    "30 21",    "41 42 43 44 45",
      "1B 24 42",   "1B 24 40", "1B 28 42", "1B 28 4A", "1B 28 48", "1B 28 49",
      "A4 A2 A4 A2"};
  std::mt19937 random(20261220);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 30);
    for (int k = 0; k < count; ++k) text += Bytes(pieces[random() % pieces.size()]);
    ExpectAsTheRulesRead(text, kEveryShiftState[random() % 4]);
    // The helper's checks do not end the test by themselves, so this stops at the first text that
    // differs.
    if (HasFailure()) return;
  }
}

// Each call starts from the flags that the one before it left, so the order of the calls is part
// of the test. The escape alone gives an empty result and still ends the mode for the next text.
TEST_F(ConvertTest, TwoByteModeCarriesToTheNextLines) {
  EXPECT_EQ(Convert("1B 24 42 24 22"), "82 A0");
  EXPECT_TRUE(KanjiMode);
  EXPECT_EQ(Convert("24 22"), "82 A0");
  EXPECT_EQ(Convert("82 A0 41"), "82 A0 41");  // Shift_JIS: the flags stay
  EXPECT_EQ(Convert("A4 A2"), "82 A0");        // EUC does not touch two-byte mode
  EXPECT_TRUE(KanjiMode);
  EXPECT_EQ(Convert("1B 28 42"), "");
  EXPECT_FALSE(KanjiMode);
  EXPECT_EQ(Convert("24 22"), "24 22");
}

TEST_F(ConvertTest, KanaModeCarriesToTheNextLines) {
  EXPECT_EQ(Convert("A4 A2 1B 28 49 31"), "82 A0 B1");
  EXPECT_TRUE(KanaMode);
  // In kana mode the high pair is not converted. SI ends the mode within its own text, so the pair
  // right behind it in the last call becomes 82 A0 again.
  EXPECT_EQ(Convert("A4 A2"), "A4 A2");
  EXPECT_EQ(Convert("31 32"), "B1 B2");  // into a JIS line too
  EXPECT_EQ(Convert("0F A4 A2"), "82 A0");
  EXPECT_FALSE(KanaMode);
}

TEST_F(ConvertTest, EmptyTextLeavesTheFlags) {
  // With both flags on, a text of ordinary bytes could be converted; an empty one must neither use
  // up nor reset them.
  KanjiMode = KanaMode = true;
  EXPECT_EQ(Convert(""), "");
  EXPECT_TRUE(KanjiMode);
  EXPECT_TRUE(KanaMode);
}

TEST_F(ConvertTest, TheTextPassedInIsNotChanged) {
  // This text needs both kinds of work, bit 7 cleared after the LF and an escape removed, so
  // writing into the source would show.
  const std::string jis = Bytes("41 0A 9B A4 C2 24 22");
  const std::string copy = jis;
  TAutoSjisConv().Convert(jis);
  EXPECT_EQ(jis, copy);
}

// glibc iconv is the reference for every JIS X 0208 character it knows, in both forms.
TEST_F(ConvertTest, AgreesWithIconvOnJisX0208) {
  const TAutoSjisConv converter;
  int compared = 0;
  for (int row = 0x21; row <= 0x74; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const std::string jis =
          std::string("\x1B$B") + static_cast<char>(row) + static_cast<char>(cell) + "\x1B(B";
      const std::string euc{static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
      const auto from_jis = testutil::Iconv("ISO-2022-JP", "SHIFT_JIS", jis);
      const auto from_euc = testutil::Iconv("EUC-JP", "SHIFT_JIS", euc);
      // Both forms must agree on what is assigned, because the skip below looks only at from_jis,
      // and from_euc is read after it without a test of its own.
      ASSERT_EQ(from_jis.has_value(), from_euc.has_value()) << Hex(euc);
      if (!from_jis) continue;  // not assigned
      ++compared;
      ASSERT_EQ(Hex(converter.Convert(jis)), Hex(*from_jis)) << Hex(jis);
      ASSERT_EQ(Hex(converter.Convert(euc)), Hex(*from_euc)) << Hex(euc);
    }
  }
  EXPECT_GT(compared, 6800);
  // Each JIS text closes with ESC ( B and EUC pairs leave two-byte mode alone, so no flag may be
  // left on.
  EXPECT_FALSE(KanjiMode || KanaMode);
}

}  // namespace
}  // namespace ostrel::codec
