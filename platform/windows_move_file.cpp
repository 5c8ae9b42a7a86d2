// MoveFileOnDisk() on Windows.
#include <windows.h>

#include <string>

#include "platform/file_messages.h"
#include "platform/move_file.h"
#include "platform/windows_api.h"
#include "platform/windows_output_file.h"

namespace ostrel::platform {
namespace {

std::string MoveDescription(const std::string& from, const std::string& to) {
  return from + " → " + to;
}

// Copies a file to `to`, which must not exist, for a move across volumes: into a PendingFile,
// so that a kill leaves nothing, flushed, then named without replacing, with the original's
// attributes and times.
void CopyWithoutReplacing(const std::string& from, const std::string& to) {
  const std::string what = MoveDescription(from, to);
  const UniqueHandle in(::CreateFileW(ApiPath(from).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!in) throw IoErrorFromWindows(kCannotOpen, from, ::GetLastError());
  FILE_BASIC_INFO basic{};
  if (::GetFileInformationByHandleEx(in.get(), FileBasicInfo, &basic, sizeof basic) == 0) {
    throw IoErrorFromWindows(kCannotMove, what, ::GetLastError());
  }
  PendingFile copy(to);
  std::string block(std::size_t{1} << 20, '\0');
  for (;;) {
    DWORD got = 0;
    if (::ReadFile(in.get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr) == 0) {
      throw IoErrorFromWindows(kCannotRead, from, ::GetLastError());
    }
    if (got == 0) break;
    copy.Write(std::string_view(block.data(), got));
  }
  copy.Flush();
  copy.Name(false, basic);
}

}  // namespace

void MoveFileOnDisk(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing `to` is never replaced.
  if (::MoveFileExW(ApiPath(from).c_str(), ApiPath(to).c_str(), 0) != 0) return;
  const DWORD error = ::GetLastError();
  if (error != ERROR_NOT_SAME_DEVICE) {
    throw IoErrorFromWindows(kCannotMove, MoveDescription(from, to), error);
  }
  CopyWithoutReplacing(from, to);
  if (::DeleteFileW(ApiPath(from).c_str()) == 0) {
    throw IoErrorFromWindows(kCannotMove, MoveDescription(from, to), ::GetLastError());
  }
}

}  // namespace ostrel::platform
