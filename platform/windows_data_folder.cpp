// DataFolderLocation() on Windows: in the user's roaming application data folder.
#include <shlobj.h>
#include <windows.h>

#include "platform/data_folder.h"
#include "platform/windows_api.h"

namespace ostrel::platform {
namespace {

// %APPDATA% as the environment gives it (so that a test or a user can move it), else as the
// shell knows it.
std::string RoamingAppData() {
  std::wstring value(MAX_PATH, L'\0');
  DWORD length = ::GetEnvironmentVariableW(L"APPDATA", value.data(), MAX_PATH);
  if (length >= MAX_PATH) {
    value.resize(length);
    length = ::GetEnvironmentVariableW(L"APPDATA", value.data(), length);
  }
  if (length > 0 && length < value.size()) {
    value.resize(length);
    return Utf8Text(value);
  }
  wchar_t* known = nullptr;
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) != S_OK) {
    ::CoTaskMemFree(known);
    throw IoErrorFromWindows("フォルダを作成できません", "%APPDATA%", ERROR_PATH_NOT_FOUND);
  }
  std::string folder = Utf8Text(known);
  ::CoTaskMemFree(known);
  return folder;
}

}  // namespace

std::string DataFolderLocation() { return RoamingAppData() + "\\Halvorne"; }

}  // namespace ostrel::platform
