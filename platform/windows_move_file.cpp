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
  if (!copy.Name(false, basic)) throw IoErrorFromWindows(kCannotMove, what, ERROR_FILE_EXISTS);
}

// The path of the file `path` names, through symbolic links and junctions, in the "\\?\" form.
std::wstring FinalPathOf(const std::string& path) {
  const UniqueHandle handle(
      ::CreateFileW(ApiPath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!handle) throw IoErrorFromWindows(kCannotOpen, path, ::GetLastError());
  std::wstring final_path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(handle.get(), final_path.data(),
                                                     static_cast<DWORD>(final_path.size()), 0);
    if (length == 0) throw IoErrorFromWindows(kCannotOpen, path, ::GetLastError());
    if (length < final_path.size()) {
      final_path.resize(length);
      return final_path;
    }
    final_path.resize(length);
  }
}

// Errors of a volume or a target that cannot give a file a second name (FAT, a share, a file
// system under wine without links).
bool CannotLink(DWORD error) {
  return error == ERROR_NOT_SAME_DEVICE || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED || error == ERROR_TOO_MANY_LINKS ||
         error == ERROR_ACCESS_DENIED;
}

}  // namespace

void LinkFileOnDisk(const std::string& from, const std::string& to) {
  // Not `from` itself: a link to a symbolic link would be a second link, not a second name of
  // the file.
  if (::CreateHardLinkW(ApiPath(to).c_str(), FinalPathOf(from).c_str(), nullptr) != 0) return;
  const DWORD error = ::GetLastError();
  if (!CannotLink(error)) throw IoErrorFromWindows(kCannotMove, MoveDescription(from, to), error);
  CopyWithoutReplacing(from, to);
}

// NTFS journals every change of a name and replays the journal in order after a crash: the
// names stand as they stood at some moment of the run, a change never kept without those made
// before it, which is the order a folder flush gives on POSIX.
void FlushFolderOnDisk(const std::string& /*folder*/) {}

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
