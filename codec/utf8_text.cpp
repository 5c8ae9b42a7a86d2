/*
 * Tells UTF-8 text from text in other codes, and turns Shift_JIS into UTF-8. Recognition skips the
 * plain bytes, refuses a bad first character cheaply and only then runs the full validity check.
 * The conversions share one writer, which fills a buffer sized beforehand and signals failure with
 * a null end pointer; they differ in whether that buffer is the caller's string, a temporary or
 * storage kept between calls.
 */
#include "codec/utf8_text.h"

#include <cstdint>
#include <string>

#include "bytes/bytes.h"
#include "codec/internal/cp932_utf8.h"
#include "codec/internal/words.h"

namespace ostrel::codec {
namespace {

using internal::kWord;
using internal::MostUtf8Bytes;
using internal::WriteSjisAsUtf8;

constexpr char kEsc = '\x1B';

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  // Past the end this gives 0, which is no continuation byte, so a character cut off by the end
  // fails the range tests below without a length check.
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
    // For example, ED A0 80 (U+D800) fails here, as A0 is above the 9F set for ED.
    if (at(i + 1) < low || at(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (!IsContinuation(at(i + k))) return false;
    }
    i += length;
  }
  return true;
}

bool internal::IsUtf8TextByWalk(std::string_view text) {
  std::size_t i = 0;
  while (i + kWord <= text.size()) {
    const std::uint64_t word = internal::LoadWord(text.data() + i);
    if (((word & bytes::kHighBits) | internal::BytesEqual(word, kEsc)) != 0) break;
    i += kWord;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80 && text[i] != kEsc) ++i;
  if (i == text.size() || text[i] == kEsc) return false;
  // Shift_JIS and EUC-JP text mostly fails at its first two bytes: no walk is set up for it.
  if (internal::BeginsNoUtf8Character(text, i)) return false;
  // ESC needs its own search because the validity check takes it as ordinary ASCII.
  return IsValidUtf8(text.substr(i)) && text.find(kEsc, i) == std::string_view::npos;
}

bool SjisToUtf8(std::string_view sjis, std::string& utf8) {
  utf8.resize(MostUtf8Bytes(sjis.size()));
  const char* const end = WriteSjisAsUtf8(sjis, utf8.data());
  if (end == nullptr) return false;
  utf8.resize(static_cast<std::size_t>(end - utf8.data()));
  return true;
}

bool SjisToUtf8InPlace(std::string& text) {
  if (bytes::FirstHighByte(text) == text.size()) return true;
  std::string utf8;
  // Needs a second string because the text can grow: the two bytes 82 A0 become the three bytes E3
  // 81 82.
  if (!SjisToUtf8(text, utf8)) return false;
  text.swap(utf8);
  return true;
}

std::optional<std::string_view> SjisToUtf8Writer::Convert(std::string_view sjis) {
  // Grown only: a smaller size would be filled again when a longer text comes.
  if (storage_.size() < MostUtf8Bytes(sjis.size())) storage_.resize(MostUtf8Bytes(sjis.size()));
  const char* const end = WriteSjisAsUtf8(sjis, storage_.data());
  if (end == nullptr) return std::nullopt;
  // Bytes of an earlier, longer text may remain after the view's end.
  return std::string_view(storage_.data(), static_cast<std::size_t>(end - storage_.data()));
}

}  // namespace ostrel::codec
