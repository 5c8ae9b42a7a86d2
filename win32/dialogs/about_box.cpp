// TForm2, the about box, from its template in dialogs.rc.
#include <windows.h>

#include <string>

#include "ostrel/version.h"
#include "platform/windows_api.h"
#include "win32/dialogs/dialog_fonts.h"
#include "win32/dialogs/dialogs.h"
#include "win32/dialogs/resource_ids.h"

namespace ostrel::win32 {
namespace {

constexpr int kVersionLinePixels = 21;

// The program's icon: the first icon group of the program file, as the desktop shows it.
HICON ProgramIcon() {
  const HMODULE program = ::GetModuleHandleW(nullptr);
  LPCWSTR first = nullptr;
  ::EnumResourceNamesW(
      program, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
        *reinterpret_cast<LPCWSTR*>(found) = name;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  HICON icon = first != nullptr && IS_INTRESOURCE(first) ? ::LoadIconW(program, first) : nullptr;
  return icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_APPLICATION);
}

INT_PTR CALLBACK Form2Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* version_font = reinterpret_cast<OwnedFont*>(lparam);
      *version_font = OwnedFont::Bold(box, kVersionLinePixels);
      const HWND label1 = ::GetDlgItem(box, IDC_FORM2_LABEL1);
      ::SendMessageW(label1, WM_SETFONT, reinterpret_cast<WPARAM>(version_font->get()), FALSE);
      const std::string version_line = "Ostrel " + std::string(kVersion);
      ::SetWindowTextW(label1, platform::WideText(version_line).c_str());
      ::SendDlgItemMessageW(box, IDC_FORM2_IMAGE1, STM_SETICON,
                            reinterpret_cast<WPARAM>(ProgramIcon()), 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        ::EndDialog(box, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void ShowForm2(HWND owner) {
  OwnedFont version_font;
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_FORM2), owner, Form2Proc,
                    reinterpret_cast<LPARAM>(&version_font));
}

}  // namespace ostrel::win32
