// platform/windows_code_pages.h -- charset names (as mail and iconv write them) to the Windows
// code pages that convert them.
#pragma once

#include <optional>
#include <string_view>

namespace ostrel::platform {

// CodePageOfCharset()
//
// The code page of the charset `name` (any ASCII case); nothing for a name not in the table.
// "CP932" and the Shift_JIS names give 932, "EUC-JP-MS" and the EUC-JP names 20932.
std::optional<unsigned> CodePageOfCharset(std::string_view name);

}  // namespace ostrel::platform
