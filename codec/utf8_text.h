// codec/utf8_text.h -- UTF-8 for the lines and words that UTF8OUT writes. Positions are 0-based.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::codec {

// IsValidUtf8()
//
// Whether `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF. Plain ASCII is.
bool IsValidUtf8(std::string_view text);

// SjisToUtf8InPlace()
//
// Replaces Shift_JIS (Windows code page 932) text by its UTF-8 text, "\" and "~" staying
// themselves. Returns false, with `text` as it was, when a byte does not form a character of
// the code page: nothing is guessed or substituted. ASCII text is not touched.
//
// Example: "\x82\xA0" becomes "\xE3\x81\x82" (あ).
bool SjisToUtf8InPlace(std::string& text);

}  // namespace ostrel::codec
