#include "codec/utf8_text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace ostrel::codec {
namespace {

// A character's UTF-8 bytes, at most three for code page 932 (all of it lies in the BMP); size
// 0 for a code that is no character.
struct Utf8Bytes {
  std::array<char, 3> bytes{};
  std::uint8_t size = 0;
};

constexpr std::size_t kFirstLead = 0x81;
constexpr std::size_t kLastLead = 0xFC;
constexpr std::size_t kFirstTrail = 0x40;
constexpr std::size_t kLastTrail = 0xFC;
constexpr std::size_t kTrails = kLastTrail - kFirstTrail + 1;

// Every code of the page, asked of glibc's table once: a line then costs a look-up per
// character, where iconv would cost a call with its checks.
struct Cp932Table {
  std::array<Utf8Bytes, 256> single;  // size 0 also for the lead bytes
  std::array<bool, 256> lead{};
  std::array<Utf8Bytes, (kLastLead - kFirstLead + 1) * kTrails> pair;
};

Utf8Bytes Converted(iconv_t cd, std::string_view code) {
  std::array<char, 8> out{};
  char* in = const_cast<char*>(code.data());
  std::size_t in_left = code.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const std::size_t done = iconv(cd, &in, &in_left, &to, &out_left);
  Utf8Bytes result;
  const auto size = static_cast<std::size_t>(to - out.data());
  if (done != 0 || in_left != 0 || size == 0 || size > result.bytes.size()) return result;
  std::copy_n(out.begin(), size, result.bytes.begin());
  result.size = static_cast<std::uint8_t>(size);
  return result;
}

std::unique_ptr<Cp932Table> MakeTable() {
  auto table = std::make_unique<Cp932Table>();
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;  // then nothing converts
  for (std::size_t lead = 0; lead < 256; ++lead) {
    const char byte = static_cast<char>(lead);
    table->lead[lead] =
        lead >= kFirstLead && lead <= kLastLead && Converted(cd, {&byte, 1}).size == 0;
    if (!table->lead[lead]) {
      table->single[lead] = Converted(cd, {&byte, 1});
      continue;
    }
    for (std::size_t trail = kFirstTrail; trail <= kLastTrail; ++trail) {
      const std::array<char, 2> code = {byte, static_cast<char>(trail)};
      table->pair[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] =
          Converted(cd, {code.data(), 2});
    }
  }
  iconv_close(cd);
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

bool SjisToUtf8InPlace(std::string& text) {
  const auto first_high = std::ranges::find_if(text, [](char c) { return (c & 0x80) != 0; });
  if (first_high == text.end()) return true;
  const Cp932Table& table = Table();
  std::string utf8;
  utf8.reserve(text.size() * 3 / 2 + 8);
  utf8.append(text.begin(), first_high);
  for (std::size_t i = static_cast<std::size_t>(first_high - text.begin()); i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      utf8 += text[i++];
      continue;
    }
    const Utf8Bytes* character = &table.single[c];
    std::size_t length = 1;
    if (table.lead[c]) {
      if (i + 1 >= text.size()) return false;
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      if (trail < kFirstTrail || trail > kLastTrail) return false;
      character = &table.pair[(c - kFirstLead) * kTrails + (trail - kFirstTrail)];
      length = 2;
    }
    if (character->size == 0) return false;
    utf8.append(character->bytes.data(), character->size);
    i += length;
  }
  text.swap(utf8);
  return true;
}

}  // namespace ostrel::codec
