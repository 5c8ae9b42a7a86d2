/*
 * Converts text between Windows code pages behind the iconv calls, with UTF-16 as the step
 * between. iconv_open turns two charset names into a heap-allocated pair of code pages, and the
 * iconv_t is the pointer to it until iconv_close deletes it. iconv first converts the whole input
 * at once, and goes on to single characters only when that fails or does not fit, so that it can
 * stop at the character in the way. The converter itself does not change between calls.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/bytes.h"
#include "platform/windows_code_pages.h"
#include "platform/windows_iconv/iconv.h"

namespace {

struct CodePageConverter {
  UINT from;
  UINT to;
};

// Code pages whose converters take no MB_ERR_INVALID_CHARS or WC_NO_BEST_FIT_CHARS.
bool TakesNoFlags(UINT code_page) {
  return code_page == 42 || code_page == CP_UTF7 || (code_page >= 50220 && code_page <= 50229) ||
         code_page == 52936 || code_page == 54936 || (code_page >= 57002 && code_page <= 57011);
}

// The bytes of the first character of `bytes` in `code_page`, where they can be told without
// converting; 0 when the whole text must go at once.
std::size_t CharacterLength(UINT code_page, std::string_view bytes) {
  if (code_page == CP_UTF8) return ostrel::bytes::Utf8SequenceLength(bytes, 0);
  CPINFO info{};
  if (::GetCPInfo(code_page, &info) == 0) return 0;
  if (info.MaxCharSize == 1) return 1;
  const auto lead = static_cast<BYTE>(bytes.front());
  // In code page 932 the byte 0x82 leads a pair, which gives 2, while 0x41 stands alone and gives
  // 1.
  if (info.MaxCharSize == 2) return ::IsDBCSLeadByteEx(code_page, lead) != 0 ? 2 : 1;
  return 0;
}

// `bytes` of `from` in `to`; nothing when any character does not convert.
std::optional<std::string> Converted(const CodePageConverter& converter, std::string_view bytes) {
  // The system calls count in int. A byte such as the euro sign of code page 1252 grows to 3 bytes
  // in UTF-8, and a quarter of INT_MAX leaves room for that.
  if (bytes.size() > INT_MAX / 4) return std::nullopt;
  const int size = static_cast<int>(bytes.size());
  const DWORD in_flags = TakesNoFlags(converter.from) ? 0 : MB_ERR_INVALID_CHARS;
  const int wide_size =
      ::MultiByteToWideChar(converter.from, in_flags, bytes.data(), size, nullptr, 0);
  // Empty input gives 0 here too, so it has no result; iconv() then skips its loop and returns 0.
  if (wide_size <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(converter.from, in_flags, bytes.data(), size, wide.data(), wide_size);
  // UTF-8 refuses the flags; it holds every character anyway.
  const bool checked = converter.to != CP_UTF8 && !TakesNoFlags(converter.to);
  BOOL used_default = FALSE;
  const DWORD out_flags = checked ? WC_NO_BEST_FIT_CHARS : 0;
  // For UTF-8 this pointer must be null, or WideCharToMultiByte fails.
  BOOL* used = checked ? &used_default : nullptr;
  const int out_size = ::WideCharToMultiByte(converter.to, out_flags, wide.data(), wide_size,
                                             nullptr, 0, nullptr, used);
  if (out_size <= 0 || used_default) return std::nullopt;
  std::string out(static_cast<std::size_t>(out_size), '\0');
  ::WideCharToMultiByte(converter.to, out_flags, wide.data(), wide_size, out.data(), out_size,
                        nullptr, used);
  if (used_default) return std::nullopt;
  return out;
}

std::size_t Fail(int error) {
  errno = error;
  return static_cast<std::size_t>(-1);
}

}  // namespace

iconv_t iconv_open(const char* to, const char* from) {
  const std::optional<UINT> to_page = ostrel::platform::CodePageOfCharset(to);
  const std::optional<UINT> from_page = ostrel::platform::CodePageOfCharset(from);
  if (!to_page || !from_page || ::IsValidCodePage(*to_page) == 0 ||
      ::IsValidCodePage(*from_page) == 0) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return new CodePageConverter{*from_page, *to_page};
}

std::size_t iconv(iconv_t cd, char** in, std::size_t* in_left, char** out, std::size_t* out_left) {
  if (in == nullptr || *in == nullptr) return 0;
  const auto& converter = *static_cast<const CodePageConverter*>(cd);
  std::string_view rest(*in, *in_left);
  // The whole text when it fits, else a character at a time.
  if (const std::optional<std::string> whole = Converted(converter, rest);
      whole && whole->size() <= *out_left) {
    std::memcpy(*out, whole->data(), whole->size());
    *out += whole->size();
    *out_left -= whole->size();
    *in += rest.size();
    *in_left = 0;
    return 0;
  }
  // With 82 A0 41 from code page 932 to UTF-8 and 3 bytes of room, the first character fills the
  // room and the second ends in E2BIG, with 1 input byte left.
  while (!rest.empty()) {
    const std::size_t length = CharacterLength(converter.from, rest);
    // Without character bounds the rest is converted once more just to choose the error: if it
    // converts, only room was lacking.
    if (length == 0) return Fail(Converted(converter, rest) ? E2BIG : EILSEQ);
    const std::optional<std::string> character = Converted(converter, rest.substr(0, length));
    if (!character) return Fail(EILSEQ);
    if (character->size() > *out_left) return Fail(E2BIG);
    std::memcpy(*out, character->data(), character->size());
    *out += character->size();
    *out_left -= character->size();
    *in += length;
    *in_left -= length;
    rest.remove_prefix(length);
  }
  return 0;
}

int iconv_close(iconv_t cd) {
  // The handle is a void*, so the cast gives delete its type back. The -1 of a failed iconv_open
  // must not come here.
  delete static_cast<CodePageConverter*>(cd);
  return 0;
}
