// show_dialogs.exe settings PAGE | about -- shows the Settings dialog on page PAGE (0 to 5), or
// the about box, until it is closed: for scripts/screenshots-dialogs.sh.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string_view>

#include "win32/dialogs/dialogs.h"
#include "win32/dialogs/hedder_sakujo_form.h"

namespace {

int shown_page = 0;

// Turns the sheet to the page asked for once it stands.
void CALLBACK TurnPage(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND sheet = ::GetActiveWindow();
  if (sheet == nullptr) return;
  ::KillTimer(nullptr, timer);
  ::SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(shown_page), 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring_view what = argc > 1 ? argv[1] : L"";
  if (what == L"about") {
    ostrel::win32::ShowForm2(nullptr);
    return 0;
  }
  if (what != L"settings" || argc < 3) {
    std::fwprintf(stderr, L"usage: show_dialogs.exe settings PAGE | about\n");
    return 2;
  }
  shown_page = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
  ostrel::win32::CreateHedderSakujoForm(nullptr);
  ::SetTimer(nullptr, 0, 50, TurnPage);
  ostrel::win32::ShowHedderSakujoForm(nullptr);
  return 0;
}
