// platform/windows_api.h -- the pieces every part of the Windows platform layer shares.
//
// Inside the program text is UTF-8, paths included; UTF-16 is made only for the call into the
// system, and paths go there in their long form ("\\?\C:\...") so that no length limit applies.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io_error.h"

namespace ostrel::platform {

// The UTF-16 text of UTF-8 `utf8`; an invalid byte throws IoError.
std::wstring WideText(std::string_view utf8);

// The UTF-8 text of UTF-16 `wide` (an unpaired surrogate becomes U+FFFD).
std::string Utf8Text(std::wstring_view wide);

// ApiPath()
//
// `path` (UTF-8, "\" or "/" between levels, relative to the working folder or absolute) as
// the system takes it without a length limit: made absolute, "." and ".." resolved, in the
// "\\?\" form ("\\?\UNC\server\share\..." for a network path). Throws IoError for an empty or
// unusable path.
std::wstring ApiPath(const std::string& path);

// WindowsErrorText()
//
// The system's own text for a Windows error code (FormatMessageW), in UTF-8, without the line
// break at its end; "Windows error N" for a code the system has no text for.
std::string WindowsErrorText(DWORD error);

// IoErrorFromWindows()
//
// The IoError for `operation` on `path` with the text of `error` as the reason, as
// IoErrorFromErrno() makes it for an errno.
IoError IoErrorFromWindows(std::string_view operation, std::string_view path, DWORD error);

// UniqueHandle
//
// Owns a file handle (INVALID_HANDLE_VALUE: none) and closes it exactly once.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Gives up the handle without closing it.
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void Reset() {
    if (handle_ != INVALID_HANDLE_VALUE)
      ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The sharing that lets every other program go on with a file that is open here.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A file's identity: its volume's serial number and its index on the volume.
struct FileIdentity {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `handle` holds open; nothing when the system cannot tell it.
std::optional<FileIdentity> IdentityOf(HANDLE handle);

// The identity of the file or folder `path` names; nothing when it names none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace ostrel::platform
