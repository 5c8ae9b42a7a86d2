#include "codec/utf8_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "bytes/bytes.h"
#include "charset/table_charsets.h"
#include "codec/internal/words.h"

namespace ostrel::codec {
namespace {

// A character's UTF-8 bytes, at most three for code page 932 (all of it lies in the BMP); size
// 0 for a code that is no character, kLead for the first byte of a pair.
struct Utf8Bytes {
  std::array<char, 3> bytes{};
  std::uint8_t size = 0;
};

static_assert(sizeof(Utf8Bytes) == 4, "a character is copied as one word of four bytes");

using internal::kWord;

constexpr std::uint8_t kLead = 0xFF;
constexpr char kEsc = '\x1B';
constexpr std::size_t kFirstLead = 0x81;
constexpr std::size_t kLastLead = 0xFC;

// Every code of the page, asked of the program's CP932 table (charset/table_charsets.h) once: a
// line then costs a look-up per character, where the table's decoder would cost a call. A byte's
// own entry also says whether it leads a pair, and a pair is looked up by its two bytes as they
// stand, every trail byte included, so that no range is tested per character.
struct Cp932Table {
  std::array<Utf8Bytes, 256> single;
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
    table->single[lead] = Converted({&byte, 1});
    if (lead < kFirstLead || lead > kLastLead || table->single[lead].size != 0) continue;
    table->single[lead].size = kLead;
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

// The most bytes WriteUtf8() writes for `size` bytes: a byte gives at most three (half-width
// katakana one to three, a pair two to three), and a character is written as a word of four.
constexpr std::size_t MostUtf8Bytes(std::size_t size) { return size * 3 + 1; }

// The UTF-8 text of `sjis` at `out`, which has room for MostUtf8Bytes(); one past its end, or
// nullptr when a byte forms no character.
char* WriteUtf8(std::string_view sjis, char* out) {
  const Cp932Table& table = Table();
  const auto* in = reinterpret_cast<const unsigned char*>(sjis.data());
  const auto* const end = in + sjis.size();
  while (in < end) {
    if (*in < 0x80) {
      // Runs of ASCII eight bytes at a time.
      for (std::uint64_t word; end - in >= 8; in += sizeof word, out += sizeof word) {
        std::memcpy(&word, in, sizeof word);
        if ((word & bytes::kHighBits) != 0) break;
        std::memcpy(out, &word, sizeof word);
      }
      while (in < end && *in < 0x80) *out++ = static_cast<char>(*in++);
      continue;
    }
    const Utf8Bytes* character = &table.single[*in];
    if (character->size == kLead) {
      if (end - in < 2) return nullptr;
      character = &table.pair[(*in - kFirstLead) * 256 + in[1]];
      ++in;
    }
    ++in;
    if (character->size == 0) return nullptr;
    std::memcpy(out, character, sizeof *character);
    out += character->size;
  }
  return out;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const auto at = [text](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  for (std::size_t i = bytes::FirstHighByte(text); i < text.size();) {
    if (at(i) < 0x80) {
      i += bytes::FirstHighByte(text.substr(i));
      continue;
    }
    const unsigned char c = at(i);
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

bool IsUtf8Text(std::string_view text) {
  std::size_t i = 0;
  while (i + kWord <= text.size()) {
    const std::uint64_t word = internal::LoadWord(text.data() + i);
    if (((word & bytes::kHighBits) | internal::BytesEqual(word, kEsc)) != 0) break;
    i += kWord;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80 && text[i] != kEsc) ++i;
  return i < text.size() && text[i] != kEsc && IsValidUtf8(text.substr(i)) &&
         text.find(kEsc, i) == std::string_view::npos;
}

bool SjisToUtf8(std::string_view sjis, std::string& utf8) {
  utf8.resize(MostUtf8Bytes(sjis.size()));
  const char* const end = WriteUtf8(sjis, utf8.data());
  if (end == nullptr) return false;
  utf8.resize(static_cast<std::size_t>(end - utf8.data()));
  return true;
}

bool SjisToUtf8InPlace(std::string& text) {
  if (bytes::FirstHighByte(text) == text.size()) return true;
  std::string utf8;
  if (!SjisToUtf8(text, utf8)) return false;
  text.swap(utf8);
  return true;
}

std::optional<std::string_view> SjisToUtf8Writer::Convert(std::string_view sjis) {
  // Grown only: a smaller size would be filled again when a longer text comes.
  if (storage_.size() < MostUtf8Bytes(sjis.size())) storage_.resize(MostUtf8Bytes(sjis.size()));
  const char* const end = WriteUtf8(sjis, storage_.data());
  if (end == nullptr) return std::nullopt;
  return std::string_view(storage_.data(), static_cast<std::size_t>(end - storage_.data()));
}

}  // namespace ostrel::codec
