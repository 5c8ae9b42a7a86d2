// The tables against glibc iconv, which they were made from: every byte sequence of up to two
// bytes (three after EUC-JP-MS's 0x8F), every code point, malformed UTF-8, and random texts
// that mix them.
#include "charset/table_charsets.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "tests/testutil/bytes.h"
#include "tests/testutil/iconv.h"

namespace ostrel::charset {
namespace {

using testutil::Bytes;
using testutil::Hex;
using testutil::IconvReference;

using Conversion = std::function<bool(std::string_view, std::string&)>;

// Counts the texts on which `convert` and iconv differ, naming the first few. Each conversion
// appends to a prefix, which a refused text must leave as it was.
class Comparison {
 public:
  Comparison(Conversion convert, const char* from, const char* to)
      : convert_(std::move(convert)), iconv_(from, to) {}

  void Check(std::string_view text) {
    ++checked_;
    const std::optional<std::string> expected = iconv_(text);
    std::string out = "<";
    const bool converted = convert_(text, out);
    const std::string actual = converted ? out.substr(1) : out;
    if (converted == expected.has_value() && (converted ? actual == *expected : out == "<")) {
      return;
    }
    if (++differed_ <= 5) {
      ADD_FAILURE() << Hex(text) << ": " << (converted ? Hex(actual) : "refused") << " but iconv "
                    << (expected ? Hex(*expected) : "refuses");
    }
  }

  ~Comparison() { EXPECT_EQ(differed_, 0) << "of " << checked_ << " texts"; }

 private:
  Conversion convert_;
  IconvReference iconv_;
  long checked_ = 0;
  long differed_ = 0;
};

// Every single byte, and every byte after each byte from `leads` on.
void CheckEverySequence(Comparison& comparison, unsigned leads) {
  for (unsigned first = 0; first < 256; ++first) {
    comparison.Check(std::string(1, static_cast<char>(first)));
    if (first < leads) continue;
    for (unsigned second = 0; second < 256; ++second) {
      comparison.Check(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
  }
}

// Texts of up to 12 pieces drawn from `pieces` and random bytes, so that a character cut short
// or followed by a stray byte is met in every position.
void CheckRandomTexts(Comparison& comparison, const std::vector<std::string>& pieces) {
  std::mt19937 random(19);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  std::bernoulli_distribution stray(0.05);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int k = length(random); k > 0; --k) {
      if (stray(random)) {
        text += static_cast<char>(byte(random));
      } else {
        text += pieces[piece(random)];
      }
    }
    comparison.Check(text);
  }
}

// The sequences of one or two bytes that iconv reads as one character of `charset`.
std::vector<std::string> CharactersOf(const char* charset) {
  IconvReference decode(charset, "UTF-32BE");
  std::vector<std::string> characters;
  for (unsigned code = 0; code < 0x10000; ++code) {
    std::string text =
        code < 0x100 ? std::string(1, static_cast<char>(code))
                     : std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const std::optional<std::string> decoded = decode(text);
    if (decoded && decoded->size() == 4) characters.push_back(std::move(text));
  }
  return characters;
}

std::string Utf8Of(char32_t point) {
  static IconvReference to_utf8("UTF-32BE", "UTF-8");
  return to_utf8(std::string{static_cast<char>(point >> 24), static_cast<char>(point >> 16 & 0xFF),
                             static_cast<char>(point >> 8 & 0xFF), static_cast<char>(point & 0xFF)})
      .value_or("");
}

TEST(AppendCp932AsUtf8, AgreesWithIconv) {
  Comparison comparison(AppendCp932AsUtf8, "CP932", "UTF-8");
  CheckEverySequence(comparison, 0x80);
  CheckRandomTexts(comparison, CharactersOf("CP932"));
}

// CP932 to CP932 rewrites the NEC-selected IBM extensions as the IBM ones, as iconv does.
TEST(AppendAsCp932, Cp932AgreesWithIconv) {
  Comparison comparison(
      [](std::string_view text, std::string& out) {
        return AppendAsCp932(TableCharset::kCp932, text, out);
      },
      "CP932", "CP932");
  CheckEverySequence(comparison, 0x80);
  CheckRandomTexts(comparison, CharactersOf("CP932"));
  std::string out;
  ASSERT_TRUE(AppendAsCp932(TableCharset::kCp932, Bytes("ED 40 87 9A"), out));
  EXPECT_EQ(Hex(out), "FA 5C 81 E6");
}

// Every sequence of EUC-JP-MS, its three-byte ones after 0x8F included, and random texts.
void CheckEucJpMs(Comparison& comparison) {
  CheckEverySequence(comparison, 0x80);
  for (unsigned second = 0; second < 256; ++second) {
    for (unsigned third = 0; third < 256; ++third) {
      comparison.Check(std::string{'\x8F', static_cast<char>(second), static_cast<char>(third)});
    }
  }
  std::vector<std::string> pieces = CharactersOf("EUC-JP-MS");
  for (const char* row13 : {"8F F3 F3", "8F A2 B7", "8F B0 A1", "AD A1", "F5 A1"}) {
    pieces.push_back(Bytes(row13));
  }
  CheckRandomTexts(comparison, pieces);
}

TEST(AppendAsCp932, EucJpMsAgreesWithIconv) {
  Comparison comparison(
      [](std::string_view text, std::string& out) {
        return AppendAsCp932(TableCharset::kEucJpMs, text, out);
      },
      "EUC-JP-MS", "CP932");
  CheckEucJpMs(comparison);
}

TEST(AppendAsUtf8, EucJpMsAgreesWithIconv) {
  Comparison comparison(
      [](std::string_view text, std::string& out) {
        return AppendAsUtf8(TableCharset::kEucJpMs, text, out);
      },
      "EUC-JP-MS", "UTF-8");
  CheckEucJpMs(comparison);
}

bool AppendUtf8AsIconvCp932(std::string_view utf8, std::string& out) {
  return AppendUtf8AsCp932(utf8, out);
}

TEST(AppendUtf8AsCp932, AgreesWithIconvOnEveryCodePoint) {
  Comparison comparison(AppendUtf8AsIconvCp932, "UTF-8", "CP932");
  for (char32_t point = 0; point <= 0x10FFFF; ++point) {
    if (point < 0xD800 || point > 0xDFFF) comparison.Check(Utf8Of(point));
  }
}

// Overlong forms, surrogates, code points past U+10FFFF, stray and missing continuation bytes.
TEST(AppendUtf8AsCp932, RefusesMalformedUtf8AsIconvDoes) {
  Comparison comparison(AppendUtf8AsIconvCp932, "UTF-8", "CP932");
  CheckEverySequence(comparison, 0x80);
  for (unsigned lead = 0xE0; lead < 0x100; ++lead) {
    for (unsigned second = 0; second < 256; ++second) {
      for (const unsigned third : {0x00U, 0x41U, 0x80U, 0xA0U, 0xBFU, 0xC0U, 0xFFU}) {
        const std::string text{static_cast<char>(lead), static_cast<char>(second),
                               static_cast<char>(third)};
        comparison.Check(text);
        comparison.Check(text + '\x80');
        comparison.Check(text + '\xBF');
        comparison.Check(text + 'A');
      }
    }
  }
  std::vector<std::string> pieces;
  for (const char32_t point : {0x41U, 0xA5U, 0x3042U, 0x301CU, 0x7E8AU, 0xE0001U, 0x20BB7U}) {
    pieces.push_back(Utf8Of(point));
  }
  CheckRandomTexts(comparison, pieces);
}

TEST(TableCharsetNamed, TakesTheNamesIconvTakesForTheCharset) {
  struct Case {
    const char* name;
    std::optional<TableCharset> charset;
  };
  const Case kCases[] = {
      {"CP932", TableCharset::kCp932},
      {"windows-31j", TableCharset::kCp932},
      {"CsWindows31J", TableCharset::kCp932},
      {"ms932", TableCharset::kCp932},
      {"sjis-open", TableCharset::kCp932},
      {"SJIS-win", TableCharset::kCp932},
      {"c{p}932", TableCharset::kCp932},  // iconv leaves such bytes out of a name
      {"euc-jp-ms", TableCharset::kEucJpMs},
      {"eucJP-ms", TableCharset::kEucJpMs},
      {"eucjp-open", TableCharset::kEucJpMs},
      {"EUCJP-WIN", TableCharset::kEucJpMs},
      {"shift_jis", std::nullopt},  // iconv's SHIFT_JIS is another table
      {"euc-jp", std::nullopt},
      {"cp9320", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TableCharsetNamed(c.name), c.charset) << c.name;
    if (!c.charset) continue;
    // iconv, too, reads text of that name as the charset.
    const bool cp932 = c.charset == TableCharset::kCp932;
    const std::string sample =
        Bytes(cp932 ? "41 5C 82 A0 87 40 ED 40 FA 5C" : "41 5C A4 A2 AD A1 8F F3 F3 F5 A1");
    EXPECT_EQ(testutil::Iconv(c.name, "UTF-8", sample),
              testutil::Iconv(cp932 ? "CP932" : "EUC-JP-MS", "UTF-8", sample))
        << c.name;
  }
}

// kReadsBack takes exactly the characters whose CP932 bytes read back as themselves: U+00A5
// (0x5C) and the tag characters (nothing) are refused, the NEC and IBM duplicates taken.
TEST(AppendUtf8AsCp932, ReadsBackTakesOnlyCharactersThatComeBack) {
  long refused = 0;
  for (char32_t point = 0; point <= 0x10FFFF; ++point) {
    if (point >= 0xD800 && point <= 0xDFFF) continue;
    const std::string utf8 = Utf8Of(point);
    std::string cp932;
    std::string read_back;
    const bool comes_back =
        AppendUtf8AsCp932(utf8, cp932) && AppendCp932AsUtf8(cp932, read_back) && read_back == utf8;
    std::string exact = "<";
    const bool taken = AppendUtf8AsCp932(utf8, exact, Cp932Form::kReadsBack);
    ASSERT_EQ(taken, comes_back) << std::hex << static_cast<unsigned long>(point);
    ASSERT_EQ(exact, taken ? "<" + cp932 : "<");
    if (!taken && AppendUtf8AsCp932(utf8, cp932)) ++refused;
  }
  EXPECT_GT(refused, 0);
  std::string out;
  EXPECT_FALSE(AppendUtf8AsCp932(Utf8Of(0xA5), out, Cp932Form::kReadsBack));
  EXPECT_TRUE(AppendUtf8AsCp932(Utf8Of(0x7E8A), out, Cp932Form::kReadsBack));
}

}  // namespace
}  // namespace ostrel::charset
