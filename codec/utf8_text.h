// codec/utf8_text.h -- UTF-8 for the lines and words that UTF8OUT writes. Positions are 0-based.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::codec {

// IsValidUtf8()
//
// Whether `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF. Plain ASCII is.
bool IsValidUtf8(std::string_view text);

// IsUtf8Text()
//
// Whether `text` is UTF-8 and no other code: it holds a byte above 0x7F, no ESC (with which
// JIS text shifts) and is well-formed. Shift_JIS and EUC-JP text is mostly refused at its
// first byte above 0x7F, JIS text at its first escape.
bool IsUtf8Text(std::string_view text);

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
