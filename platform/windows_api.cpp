/*
 * Carries text, paths, errors and file identities between the program's UTF-8 and the
 * wide-character system calls. ApiPath() builds on WideText(), and failures become IoErrors
 * through IoErrorFromWindows(), which takes its reason from WindowsErrorText().
 */
#include "platform/windows_api.h"

#include <climits>

#include "platform/message_text.h"

namespace ostrel::platform {
namespace {

constexpr std::string_view kBadPath = "パスを使えません";

// The conversion calls take lengths as int, so a longer text is refused before the cast could cut
// it.
int ApiSize(std::size_t size) {
  if (size > INT_MAX) throw IoError(Message(kBadPath));
  return static_cast<int>(size);
}

}  // namespace

std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = ApiSize(utf8.size());
  // The first call only measures, the second fills a string of just that size: "aé" is 3 bytes and
  // needs 2 units. No terminator is counted, because the length is passed.
  const int needed =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (needed <= 0) throw IoErrorFromWindows(kBadPath, utf8, ::GetLastError());
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), needed);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = ApiSize(wide.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::wstring ApiPath(const std::string& path) {
  if (path.empty()) throw IoErrorFromWindows(kBadPath, path, ERROR_PATH_NOT_FOUND);
  const std::wstring wide = WideText(path);
  // Already in the long form, which the system takes literally, so it is passed on unchanged.
  if (wide.starts_with(L"\\\\?\\")) return wide;
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) throw IoErrorFromWindows(kBadPath, path, ::GetLastError());
    // On success the length leaves out the terminating zero and is below the buffer size.
    // Otherwise it is the size needed, zero included, and the loop tries again with that much
    // room.
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  if (full.starts_with(L"\\\\.\\") || full.starts_with(L"\\\\?\\")) return full;  // a device
  // Drops the two leading backslashes: "\\server\share\a" becomes "\\?\UNC\server\share\a".
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string WindowsErrorText(DWORD error) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system makes the buffer and stores its address in
  // `text`, hence the cast; LocalFree() releases it. Inserts such as %1 stay as they are, since no
  // arguments are passed.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "Windows error " + std::to_string(error);
  std::wstring_view wide(text, length);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.remove_suffix(1);
  }
  std::string utf8 = Utf8Text(wide);
  ::LocalFree(text);
  return utf8;
}

IoError IoErrorFromWindows(std::string_view operation, std::string_view path, DWORD error) {
  return IoError(Message(operation) + ": " + std::string(path) + "\n" + WindowsErrorText(error));
}

// The index is unique only within a volume, so the serial number belongs to the comparison.
std::optional<FileIdentity> IdentityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(handle, &info) == 0) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  // An empty path names no file; ApiPath() would throw for it.
  if (path.empty()) return std::nullopt;
  // No access asked for: a file another program holds open is looked at too. Folders need the
  // backup flag to be opened at all.
  const UniqueHandle handle(::CreateFileW(ApiPath(path).c_str(), 0, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return std::nullopt;
  return IdentityOf(handle.get());
}

}  // namespace ostrel::platform
