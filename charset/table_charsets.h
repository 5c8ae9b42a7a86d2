// charset/table_charsets.h -- CP932 and EUC-JP-MS through the program's own tables.
//
// The tables (charset_tables.inc) are made from glibc's iconv by
// scripts/make_charset_tables.py, so that the program converts these two charsets into the
// same bytes on every system, glibc or not. They agree with iconv on every byte sequence and
// code point, including its choice among CP932's duplicate characters (NEC and IBM), its
// one-way mappings (U+00A5 to 0x5C, U+2016 to 0x8161, ...) and the tag characters
// U+E0000..U+E007F, which it drops.
//
// Each function appends to `out` and returns true, or returns false with `out` as it was when
// a byte sequence is no character of its charset (also one cut short at the end) or a
// character has no CP932 code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::charset {

enum class TableCharset { kCp932, kEucJpMs };

// TableCharsetNamed()
//
// The table charset that iconv takes `name` for: CP932 for "CP932", "MS932", "WINDOWS-31J",
// "CSWINDOWS31J", "SJIS-OPEN" and "SJIS-WIN"; EUC-JP-MS for "EUC-JP-MS", "EUCJP-MS",
// "EUCJP-OPEN" and "EUCJP-WIN". Read as iconv reads names (see CharsetNameKey()).
std::optional<TableCharset> TableCharsetNamed(std::string_view name);

// How characters go into CP932. kAsIconv: as iconv's CP932 does, a few of them as the bytes of
// another character (U+00A5 as 0x5C, U+203E as 0x7E) and the tag characters as nothing.
// kReadsBack: only characters whose bytes read back as themselves, so that no text changes.
enum class Cp932Form { kAsIconv, kReadsBack };

// AppendAsCp932()
//
// The characters of `text`, in the charset `from`, as CP932. CP932 text comes back in iconv's
// form of each character: an NEC-selected IBM extension (0xED40...) as the IBM one (0xFA5C...).
[[nodiscard]] bool AppendAsCp932(TableCharset from, std::string_view text, std::string& out,
                                 Cp932Form form = Cp932Form::kAsIconv);

// AppendAsUtf8()
//
// The characters of `text`, in the charset `from`, as UTF-8.
[[nodiscard]] bool AppendAsUtf8(TableCharset from, std::string_view text, std::string& out);

// AppendCp932AsUtf8()
[[nodiscard]] bool AppendCp932AsUtf8(std::string_view cp932, std::string& out);

// AppendUtf8AsCp932()
//
// Strict UTF-8: an overlong form, a surrogate or a code point above U+10FFFF is no character.
[[nodiscard]] bool AppendUtf8AsCp932(std::string_view utf8, std::string& out,
                                     Cp932Form form = Cp932Form::kAsIconv);

}  // namespace ostrel::charset
