#include "win32/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <string_view>

#include "platform/message_text.h"
#include "platform/windows_api.h"
#include "ui/main_window_design.h"

namespace ostrel::win32 {
namespace {

// "description|pattern|..." as the dialog takes it: each description in the installed
// language, every field ended by a null character, and one more at the end.
std::wstring DialogFilter(std::string_view pairs) {
  std::wstring filter;
  bool description = true;
  while (true) {
    const std::size_t bar = pairs.find('|');
    const std::string_view field = pairs.substr(0, bar);
    filter += platform::WideText(description ? Message(field) : std::string(field));
    filter += L'\0';
    description = !description;
    if (bar == std::string_view::npos) break;
    pairs.remove_prefix(bar + 1);
  }
  return filter + L'\0';
}

}  // namespace

std::optional<std::string> FileDialog::Execute(HWND owner) {
  const std::wstring filter = DialogFilter(ui::design::kFileFilter);
  const std::wstring title = platform::WideText(Message(title_));
  std::wstring file = platform::WideText(FileName);
  file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  // The Start command asks before it adds to an existing output file.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (kind_ == Kind::Open) dialog.Flags |= OFN_FILEMUSTEXIST;
  const BOOL chosen =
      kind_ == Kind::Open ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
  if (chosen == FALSE) return std::nullopt;
  FileName = platform::Utf8Text(file.c_str());
  return FileName;
}

}  // namespace ostrel::win32
