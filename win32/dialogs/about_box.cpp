// TForm2, the about box, from its template in dialogs.rc.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ostrel/version.h"
#include "platform/windows_api.h"
#include "ui/main_window_design.h"
#include "win32/dialogs/dialogs.h"
#include "win32/dialogs/resource_ids.h"
#include "win32/help.h"
#include "win32/window_text.h"

namespace ostrel::win32 {
namespace {

constexpr int kVersionLinePixels = 21;

// What the box holds while it is open.
struct Form2State {
  // WM_SETFONT lends the label this handle without handing it over, so the font has to live until
  // the box is gone.
  UniqueFont version_font;
  std::optional<HelpKey> help_key;
};

// The program's icon: the first icon group of the program file, as the desktop shows it.
HICON ProgramIcon() {
  // The enumeration stops at the first group, because the callback stores its name through `found`
  // and returns FALSE.
  const HMODULE program = ::GetModuleHandleW(nullptr);
  LPCWSTR first = nullptr;
  ::EnumResourceNamesW(
      program, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
        *reinterpret_cast<LPCWSTR*>(found) = name;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  // A group named by a string is not loaded: its pointer need not outlive the enumeration. Such a
  // group, or none at all, leads to the system's application icon.
  HICON icon = first != nullptr && IS_INTRESOURCE(first) ? ::LoadIconW(program, first) : nullptr;
  return icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_APPLICATION);
}

// As wide as designed, or as the longest line needs in the font found: the box, the bevel and
// the lines grow by what the longest line lacks, and OK stays in the middle.
void FitLongestLine(HWND box) {
  // Starting from zero keeps the box from shrinking. If the text widths less the label widths are
  // -10, 6, 2 and -3, the result is 6 and everything grows by 6 pixels.
  int lacking = 0;
  for (const int id : {IDC_FORM2_LABEL1, IDC_FORM2_LABEL2, IDC_FORM2_LABEL3, IDC_FORM2_LABEL4}) {
    const HWND line = ::GetDlgItem(box, id);
    // The string has its own slot for the terminator after size() characters, which is why the
    // call below may write one more.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(line)), L'\0');
    ::GetWindowTextW(line, text.data(), static_cast<int>(text.size()) + 1);
    // A fresh device context has the system font selected, so the label's font goes in for
    // measuring and the earlier one comes back before the release.
    const HDC dc = ::GetDC(line);
    const HGDIOBJ before =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(line, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, before);
    ::ReleaseDC(line, dc);
    RECT rect{};
    ::GetClientRect(line, &rect);
    lacking = std::max(lacking, static_cast<int>(extent.cx - rect.right));
  }
  if (lacking <= 0) return;
  const auto widen = [box, lacking](HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + lacking, rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  widen(box);
  for (const int id :
       {IDC_FORM2_BEVEL1, IDC_FORM2_LABEL1, IDC_FORM2_LABEL2, IDC_FORM2_LABEL3, IDC_FORM2_LABEL4}) {
    widen(::GetDlgItem(box, id));
  }
  // SetWindowPos wants a child's place in the parent's client coordinates, hence the mapping from
  // screen ones. When the box grows by 20 pixels, OK moves right by 10.
  const HWND ok = ::GetDlgItem(box, IDOK);
  RECT rect{};
  ::GetWindowRect(ok, &rect);
  ::MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&rect), 2);
  ::SetWindowPos(ok, nullptr, rect.left + lacking / 2, rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Form2Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<Form2State*>(lparam);
      state->version_font = UniqueFont::Bold(box, kVersionLinePixels);
      state->help_key.emplace(box, ui::design::kAboutHelpContext);
      const HWND label1 = ::GetDlgItem(box, IDC_FORM2_LABEL1);
      ::SendMessageW(label1, WM_SETFONT, reinterpret_cast<WPARAM>(state->version_font.get()),
                     FALSE);
      const std::string version_line = "Ostrel " + std::string(kVersion);
      ::SetWindowTextW(label1, platform::WideText(version_line).c_str());
      ::SendDlgItemMessageW(box, IDC_FORM2_IMAGE1, STM_SETICON,
                            reinterpret_cast<WPARAM>(ProgramIcon()), 0);
      // This comes after the bold font and the version text are set, since it measures both.
      FitLongestLine(box);
      return TRUE;
    }
    case WM_COMMAND:
      // Esc and the close button arrive as IDCANCEL, so they end the box as OK does.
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
  // The state can live on the stack because DialogBoxParamW returns after the box has closed.
  Form2State state;
  ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_FORM2), owner, Form2Proc,
                    reinterpret_cast<LPARAM>(&state));
}

}  // namespace ostrel::win32
