// codec/utf8_text.h -- UTF-8 for the lines and words that UTF8OUT writes. Positions are 0-based.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/internal/words.h"

namespace ostrel::codec {

// IsValidUtf8()
//
// Whether `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF. Plain ASCII is.
bool IsValidUtf8(std::string_view text);

namespace internal {

// Whether the byte at `at` begins no UTF-8 character of two bytes or more that the next byte
// continues, as the first byte above 0x7F of a UTF-8 text must.
inline bool BeginsNoUtf8Character(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  return lead < 0xC2 || lead > 0xF4 || at + 1 == text.size() ||
         (static_cast<unsigned char>(text[at + 1]) & 0xC0) != 0x80;
}

// IsUtf8Text() by a walk over the text, out of line.
bool IsUtf8TextByWalk(std::string_view text);

}  // namespace internal

// RefusedAsUtf8Early()
//
// True for a text that IsUtf8Text() refuses by its first eight bytes alone: its first byte
// above 0x7F or ESC lies among them and is ESC, no lead byte of UTF-8, or a lead byte that the
// next byte does not continue. False says nothing.
inline bool RefusedAsUtf8Early(std::string_view text) {
  if (text.size() < internal::kWord) return false;
  const std::uint64_t first = internal::LoadWord(text.data());
  const std::uint64_t marks = (first & internal::kHighBits) | internal::BytesEqual(first, 0x1B);
  if (marks == 0) return false;
  return internal::BeginsNoUtf8Character(text, internal::FirstMarked(marks));
}

// IsUtf8Text()
//
// Whether `text` is UTF-8 and no other code: it holds a byte above 0x7F, no ESC (with which
// JIS text shifts) and is well-formed. Shift_JIS and EUC-JP text is mostly refused at its
// first byte above 0x7F, JIS text at its first escape; inline where that byte lies in the
// first eight bytes, so that a caller that asks line after line pays no call for most lines.
inline bool IsUtf8Text(std::string_view text) {
  return !RefusedAsUtf8Early(text) && internal::IsUtf8TextByWalk(text);
}

// SjisToUtf8()
//
// The UTF-8 text of Shift_JIS (Windows code page 932) text, "\" and "~" staying themselves,
// written over `utf8`, whose storage is kept for the next call. Returns false, with `utf8`
// unspecified, when a byte does not form a character of the code page: nothing is guessed or
// substituted.
//
// Example: "\x82\xA0" gives "\xE3\x81\x82" (あ).
bool SjisToUtf8(std::string_view sjis, std::string& utf8);

// SjisToUtf8InPlace()
//
// SjisToUtf8() of `text` into `text`; false, with `text` as it was, when it does not convert.
// ASCII text is not touched.
bool SjisToUtf8InPlace(std::string& text);

// SjisToUtf8Writer
//
// SjisToUtf8() for a caller that converts text after text, the lines of a pass: the storage
// grows to what the longest text needs and is kept, so that a text costs neither an allocation
// nor the filling of new storage.
class SjisToUtf8Writer {
 public:
  // The UTF-8 text of `sjis`, valid until the next call; nullopt when a byte does not form a
  // character of the code page.
  std::optional<std::string_view> Convert(std::string_view sjis);

 private:
  std::string storage_;
};

}  // namespace ostrel::codec
