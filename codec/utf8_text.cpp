#include "codec/utf8_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "charset/table_charsets.h"

namespace ostrel::codec {
namespace {

// A character's UTF-8 bytes, at most three for code page 932 (all of it lies in the BMP); size
// 0 for a code that is no character.
struct Utf8Bytes {
  std::array<char, 3> bytes{};
  std::uint8_t size = 0;
};

static_assert(sizeof(Utf8Bytes) == 4, "a character is copied as one word of four bytes");

constexpr std::uint64_t kHighBits = 0x8080808080808080U;
constexpr std::size_t kFirstLead = 0x81;
constexpr std::size_t kLastLead = 0xFC;

// Every code of the page, asked of the program's CP932 table (charset/table_charsets.h) once: a
// line then costs a look-up per character, where the table's decoder would cost a call. A pair is
// looked up by its two bytes as they stand, every trail byte included, so that no range is tested
// per character.
struct Cp932Table {
  std::array<Utf8Bytes, 256> single;  // size 0 also for the lead bytes
  std::array<bool, 256> lead{};
  std::array<Utf8Bytes, (kLastLead - kFirstLead + 1) * 256> pair;
};

Utf8Bytes Converted(std::string_view code) {
  std::string utf8;
  Utf8Bytes result;
  if (!charset::AppendCp932AsUtf8(code, utf8) || utf8.empty() ||
      utf8.size() > result.bytes.size()) {
    return result;
  }
  std::ranges::copy(utf8, result.bytes.begin());
  result.size = static_cast<std::uint8_t>(utf8.size());
  return result;
}

std::unique_ptr<Cp932Table> MakeTable() {
  auto table = std::make_unique<Cp932Table>();
  for (std::size_t lead = 0; lead < 256; ++lead) {
    const char byte = static_cast<char>(lead);
    table->lead[lead] = lead >= kFirstLead && lead <= kLastLead && Converted({&byte, 1}).size == 0;
    if (!table->lead[lead]) {
      table->single[lead] = Converted({&byte, 1});
      continue;
    }
    for (std::size_t trail = 0; trail < 256; ++trail) {
      const std::array<char, 2> code = {byte, static_cast<char>(trail)};
      table->pair[(lead - kFirstLead) * 256 + trail] = Converted({code.data(), 2});
    }
  }
  return table;
}

const Cp932Table& Table() {
  static const std::unique_ptr<Cp932Table> table = MakeTable();
  return *table;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const auto at = [text](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = at(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80;   // the bounds of the second byte, which rule out the overlong
    unsigned char high = 0xBF;  // forms, the surrogates and what lies above U+10FFFF
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (at(i + 1) < low || at(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (!IsContinuation(at(i + k))) return false;
    }
    i += length;
  }
  return true;
}

bool SjisToUtf8(std::string_view sjis, std::string& utf8) {
  const Cp932Table& table = Table();
  // A byte gives at most three: half-width katakana one to three, a pair two to three; and a
  // character is written as a word of four.
  utf8.resize(sjis.size() * 3 + 1);
  char* out = utf8.data();
  const auto* in = reinterpret_cast<const unsigned char*>(sjis.data());
  const auto* const end = in + sjis.size();
  while (in < end) {
    const unsigned char c = *in;
    if (c < 0x80) {
      // Runs of ASCII eight bytes at a time.
      std::uint64_t word;
      if (end - in >= 8 && (std::memcpy(&word, in, sizeof word), (word & kHighBits) == 0)) {
        std::memcpy(out, in, sizeof word);
        in += sizeof word;
        out += sizeof word;
      } else {
        *out++ = static_cast<char>(*in++);
      }
      continue;
    }
    const Utf8Bytes* character = &table.single[c];
    if (table.lead[c]) {
      if (end - in < 2) return false;
      character = &table.pair[(c - kFirstLead) * 256 + in[1]];
      ++in;
    }
    ++in;
    if (character->size == 0) return false;
    std::memcpy(out, character, sizeof *character);
    out += character->size;
  }
  utf8.resize(static_cast<std::size_t>(out - utf8.data()));
  return true;
}

bool SjisToUtf8InPlace(std::string& text) {
  if (std::ranges::none_of(text, [](char c) { return (c & 0x80) != 0; })) return true;
  std::string utf8;
  if (!SjisToUtf8(text, utf8)) return false;
  text.swap(utf8);
  return true;
}

}  // namespace ostrel::codec
