// SystemCharsetToCp932 on Windows: the charset's code page (windows_code_pages.h) gives the
// text's Unicode characters, the program's own table their CP932 bytes.
#include <windows.h>

#include <climits>
#include <string>

#include "charset/system_charset.h"
#include "charset/table_charsets.h"
#include "charset/windows_code_pages.h"

namespace ostrel::charset {
namespace {

// Code pages whose converters refuse MB_ERR_INVALID_CHARS; a byte they cannot read becomes
// U+FFFD, which CP932 has no code for, so such a text fails all the same.
bool TakesNoFlags(UINT code_page) {
  return code_page == 42 || code_page == CP_UTF7 || (code_page >= 50220 && code_page <= 50229) ||
         code_page == 52936 || code_page == 54936 || (code_page >= 57002 && code_page <= 57011);
}

}  // namespace

struct SystemCharsetToCp932::State {
  UINT code_page;
};

SystemCharsetToCp932::SystemCharsetToCp932(std::string_view name) {
  const std::optional<unsigned> code_page = WindowsCodePage(name);
  // A code page the table names may still be missing from the system (wine 8 lacks some).
  if (code_page && ::IsValidCodePage(*code_page) != 0) {
    state_ = std::make_unique<State>(State{*code_page});
  }
}

SystemCharsetToCp932::~SystemCharsetToCp932() = default;
SystemCharsetToCp932::SystemCharsetToCp932(SystemCharsetToCp932&&) noexcept = default;
SystemCharsetToCp932& SystemCharsetToCp932::operator=(SystemCharsetToCp932&&) noexcept = default;

bool SystemCharsetToCp932::AppendAsCp932(std::string_view text, std::string& out) {
  if (text.empty()) return true;
  if (text.size() > INT_MAX / 4) return false;
  const UINT code_page = state_->code_page;
  const DWORD flags = TakesNoFlags(code_page) ? 0 : MB_ERR_INVALID_CHARS;
  const int size = static_cast<int>(text.size());
  const int wide_size = ::MultiByteToWideChar(code_page, flags, text.data(), size, nullptr, 0);
  if (wide_size <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(code_page, flags, text.data(), size, wide.data(), wide_size);
  // An unpaired surrogate is no character: WC_ERR_INVALID_CHARS refuses it.
  const int utf8_size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wide_size,
                                              nullptr, 0, nullptr, nullptr);
  if (utf8_size <= 0) return false;
  std::string utf8(static_cast<std::size_t>(utf8_size), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wide_size, utf8.data(),
                        utf8_size, nullptr, nullptr);
  return AppendUtf8AsCp932(utf8, out, Cp932Form::kReadsBack);
}

}  // namespace ostrel::charset
