// platform/sjis_text.h -- Shift_JIS (code page 932) <-> UTF-8 at the user-interface boundary.
//
// Mail lines and text settings are Shift_JIS bytes; what the user types and sees is Unicode.
// The conversion uses the Windows code page 932 table, in which "\" stays a backslash: the
// program's own (charset/table_charsets.h), so that every system gives the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::platform {

// Utf8ToSjis()
//
// The Shift_JIS bytes of a UTF-8 text, or nothing when the text holds a character that
// Shift_JIS cannot hold (or is not valid UTF-8); `refused`, when given, then receives that
// character (or the offending bytes) as UTF-8, for the message that names it.
std::optional<std::string> Utf8ToSjis(std::string_view utf8, std::string* refused = nullptr);

// SjisToUtf8()
//
// The UTF-8 text of Shift_JIS bytes, or nothing when a byte does not form a character.
std::optional<std::string> SjisToUtf8(std::string_view sjis);

// SjisToUtf8Escaped()
//
// Like SjisToUtf8(), but a byte that does not convert is written as "\xNN" (hex, upper case)
// and the conversion goes on with the next byte.
std::string SjisToUtf8Escaped(std::string_view sjis);

}  // namespace ostrel::platform
