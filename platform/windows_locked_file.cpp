// LockForAppending() on Windows: LockFileEx on the open file.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/file_messages.h"
#include "platform/locked_file.h"
#include "platform/message_text.h"
#include "platform/windows_api.h"

namespace ostrel::platform {
namespace {

constexpr int kLockAttempts = 100;

// The lock is on one byte far past any file's end: Windows locks keep other handles from the
// bytes they cover, and the user's other programs must still read the file while a run
// appends to it.
constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;
constexpr DWORD kLockedByteLow = 0xFFFFFFFE;

class WindowsLockedFile final : public LockedFile {
 public:
  WindowsLockedFile(UniqueHandle handle, std::string path)
      : handle_(std::move(handle)), path_(std::move(path)) {}

  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD step = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
    DWORD got = 0;
    if (::ReadFile(handle_.get(), buffer, step, &got, &at) == 0) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_HANDLE_EOF) return 0;
      throw IoErrorFromWindows(kCannotRead, path_, error);
    }
    return got;
  }

  // An open file cannot be replaced on Windows: the lock ends just before the commit. A run
  // that takes the lock in that moment makes the commit fail (held open), so that no append is
  // lost.
  void BeforeReplaced() override { handle_.Reset(); }

 private:
  UniqueHandle handle_;  // the lock goes with it
  std::string path_;
};

}  // namespace

// The lock is on the file the name gives once it is held: a run that replaced the file while
// this one waited has left its lock on a file that no longer has the name.
std::unique_ptr<LockedFile> LockForAppending(const std::string& path) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // Shared for deletion too, so that the run's own commit can replace the file.
    UniqueHandle handle(::CreateFileW(ApiPath(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle) throw IoErrorFromWindows(kCannotOpen, path, ::GetLastError());
    OVERLAPPED at{};
    at.Offset = kLockedByteLow;
    at.OffsetHigh = kLockedByteHigh;
    if (::LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &at) == 0) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        throw IoError(Message(kCannotWrite) + ": " + path + "\n" + Message(kAppendingElsewhere));
      }
      throw IoErrorFromWindows(kCannotOpen, path, error);
    }
    const std::optional<FileIdentity> held = IdentityOf(handle.get());
    if (held && held == IdentityOf(path)) {
      return std::make_unique<WindowsLockedFile>(std::move(handle), path);
    }
  }
  throw IoErrorFromWindows(kCannotOpen, path, ERROR_SHARING_VIOLATION);
}

}  // namespace ostrel::platform
