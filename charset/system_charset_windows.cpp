// SystemCharsetToCp932 on Windows: the charset's code page (windows_code_pages.h) gives the
// text's Unicode characters, and so its UTF-8.
#include <windows.h>

#include <climits>
#include <string>

#include "charset/system_charset.h"
#include "charset/windows_code_pages.h"

namespace ostrel::charset {
namespace {

// Code pages whose converters refuse MB_ERR_INVALID_CHARS; a byte they cannot read becomes
// U+FFFD.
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

bool SystemCharsetToCp932::AppendAsUtf8(std::string_view text, std::string& out) {
  if (text.empty()) return true;
  if (text.size() > INT_MAX / 4) return false;
  const UINT code_page = state_->code_page;
  const bool flagless = TakesNoFlags(code_page);
  const int size = static_cast<int>(text.size());
  const int wide_size = ::MultiByteToWideChar(code_page, flagless ? 0 : MB_ERR_INVALID_CHARS,
                                              text.data(), size, nullptr, 0);
  if (wide_size <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(code_page, flagless ? 0 : MB_ERR_INVALID_CHARS, text.data(), size,
                        wide.data(), wide_size);
  // Such a converter writes U+FFFD for a byte it cannot read: a substitute, not the text.
  if (flagless && wide.find(L'\xFFFD') != std::wstring::npos) return false;
  // An unpaired surrogate is no character: WC_ERR_INVALID_CHARS refuses it.
  const int utf8_size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wide_size,
                                              nullptr, 0, nullptr, nullptr);
  if (utf8_size <= 0) return false;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(utf8_size));
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wide_size, out.data() + start,
                        utf8_size, nullptr, nullptr);
  return true;
}

}  // namespace ostrel::charset
