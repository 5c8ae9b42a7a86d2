// TAutoSjisConv::ConvertToUtf8() against the two steps it stands for: ConvertInPlace() into
// Shift_JIS, then SjisToUtf8(). No iconv: the Windows build runs it too.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "codec/sjisconv.h"
#include "codec/utf8_text.h"
#include "tests/testutil/bytes.h"

namespace ostrel::codec {
namespace {

using testutil::Bytes;
using testutil::Hex;

std::string Chars(std::initializer_list<unsigned> bytes) {
  std::string text;
  for (const unsigned b : bytes) text += static_cast<char>(b);
  return text;
}

// Lines that go through the converter in turn, the modes carried from one to the next.
struct Case {
  const char* why;
  std::vector<std::string> lines;
};

// A JIS line starts with a LF, so that a high cell byte does not make it EUC-JP or Shift_JIS
// (the class is decided before the LF).
std::vector<std::string> EveryRowWithEveryCellByte(bool euc) {
  std::vector<std::string> lines;
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned cell = 0; cell <= 0xFF; ++cell) {
      lines.push_back(euc ? Chars({row | 0x80, cell}) : "\n\x1B$B" + Chars({row, cell}) + "\x1B(B");
    }
  }
  return lines;
}

// Every JIS X 0208 character in a line of its row, pairs the eight-byte steps take included.
std::vector<std::string> EveryRowAsOneLine(bool euc) {
  std::vector<std::string> lines;
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    std::string line = euc ? "" : "\x1B$B";
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell)
      line += Chars({row | (euc ? 0x80 : 0), cell | (euc ? 0x80 : 0)});
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> EveryKatakanaByte() {
  std::string jis_escape = "\x1B(I", jis_shift = "\x0E", euc_ss2, euc_kana = "\xA4\xA2\x1B(I";
  for (unsigned b = 0x20; b <= 0x7F; ++b) {
    jis_escape += Chars({b});
    jis_shift += Chars({b});
    euc_kana += Chars({b});
  }
  for (unsigned b = 0xA0; b <= 0xE0; ++b) euc_ss2 += Chars({0x8E, b});
  return {jis_escape + "\x1B(B", jis_shift + "\x0F", euc_ss2, euc_kana + "\x0F"};
}

// Random runs of the bytes that make the steps do something, one text after another.
std::vector<std::string> RandomTexts() {
  const std::vector<std::string> pieces = {"A4 A2",       "B1 B2",
                                           "8E B1",       "8E",
                                           "82 A0",       "A0",
                                           "FF",          "E0",
                                           "FD",          "0A",
                                           "0D",          "00",
                                           "0E",          "0F",
                                           "1B",          "21",
                                           "7E",          "24 22",
                                           "30 21 30 21", "41 42 43",
                                           "1B 24 42",    "1B 28 42",
                                           "1B 28 4A",    "1B 28 49",
                                           "9B 28 42",    "A4 A2 A4 A2 A4 A2 A4 A2"};
  std::mt19937 random(20261221);
  std::vector<std::string> lines;
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < count; ++k) text += Bytes(pieces[random() % pieces.size()]);
    lines.push_back(text);
  }
  return lines;
}

TEST(ConvertToUtf8, AgreesWithShiftJisThenUtf8) {
  const Case cases[] = {
      {"JIS: every row with every cell byte, the codes that do not map included",
       EveryRowWithEveryCellByte(false)},
      {"EUC-JP: every row with every cell byte", EveryRowWithEveryCellByte(true)},
      {"JIS: each row's characters in one line", EveryRowAsOneLine(false)},
      {"EUC-JP: each row's characters in one line", EveryRowAsOneLine(true)},
      {"half-width katakana by ESC ( I, SO, SS2 and in an EUC-JP line", EveryKatakanaByte()},
      {"a JIS shift and its end on other lines", {"\x1B$B", "$\"$$", "\x1B(BA", "$\""}},
      {"kana mode from SO carried into JIS and EUC-JP lines", {"\x0E", "12", "\xA4\xA2", "\x0F"}},
      {"an escape cut by the line end is no escape", {"A\x1B$", "B$\"", "\x1B(", "B"}},
      {"a lead byte alone in kana mode pairs with the next byte", {"\x1B(I", "\xA4\xA2\xE0\xA1"}},
      {"a lead byte alone at the end does not convert", {"\xA4\xA2\x0A\xE0"}},
      {"a pair that does not convert keeps the modes moving", {"\x1B$B\x29\x21", "$\""}},
      {"random texts", RandomTexts()},
  };
  const TAutoSjisConv converter;
  std::string work, storage;  // kept from text to text, as a pass keeps them
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    KanjiMode = KanaMode = false;
    for (const std::string& line : c.lines) {
      const bool kanji_before = KanjiMode, kana_before = KanaMode;
      std::string sjis = line;
      converter.ConvertInPlace(sjis);
      std::string utf8;
      const std::optional<std::string> expected =
          SjisToUtf8(sjis, utf8) ? std::optional(utf8) : std::nullopt;
      const bool kanji_after = KanjiMode, kana_after = KanaMode;

      KanjiMode = kanji_before;
      KanaMode = kana_before;
      const std::optional<std::string_view> direct = converter.ConvertToUtf8(line, work, storage);
      ASSERT_EQ(direct.has_value(), expected.has_value()) << Hex(line);
      if (direct) {
        ASSERT_EQ(Hex(*direct), Hex(*expected)) << Hex(line);
      }
      ASSERT_EQ(KanjiMode, kanji_after) << Hex(line);
      ASSERT_EQ(KanaMode, kana_after) << Hex(line);
    }
  }
}

}  // namespace
}  // namespace ostrel::codec
