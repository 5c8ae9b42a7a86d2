// charset/windows_code_pages.h -- the Windows code page that converts a mail charset on
// Windows, where iconv converts it on Linux.
//
// Only charsets that glibc's iconv knows are listed, so that a word Linux leaves encoded is
// left encoded on Windows too. CP932 and EUC-JP-MS are not code pages here: the program's
// tables convert them on both systems (table_charsets.h).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ostrel::charset {

// WindowsCodePage()
//
// The code page of the charset `name` (read as CharsetNameKey()), or nothing when Windows has
// none for it (UTF-16 and UTF-32 among them: MultiByteToWideChar() takes no such code page).
//
// Example: WindowsCodePage("iso-8859-1") == 28591.
std::optional<unsigned> WindowsCodePage(std::string_view name);

struct CharsetCodePage {
  std::string_view name;  // a CharsetNameKey()
  unsigned code_page;
};

// CharsetCodePages()
//
// Every charset WindowsCodePage() knows, by name. Wine 8 has no code pages 50220 and 51932.
std::span<const CharsetCodePage> CharsetCodePages();

}  // namespace ostrel::charset
