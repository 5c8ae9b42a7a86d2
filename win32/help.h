// win32/help.h -- F1: the HTML help at the topic of the window it was pressed in.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace ostrel::win32 {

// HelpFilePath()
//
// help\index.html beside the program, where the installer puts it; empty when it is not there.
std::wstring HelpFilePath();

// HelpUrl()
//
// The file: address of `help_file` at the anchor of the topic `context`; blanks, "#" and "%" in
// the path are escaped.
// Example: HelpUrl(L"C:\\My Ostrel\\help\\index.html", 1) ==
//          L"file:///C:/My%20Ostrel/help/index.html#context-1"
std::wstring HelpUrl(const std::wstring& help_file, int context);

// OpenHelp()
//
// Opens the help at `context` in the browser; where there is no help file or nothing can open
// it, says so in a message box over `owner`.
void OpenHelp(int context, HWND owner);

// SetHelpBrowser()
//
// What OpenHelp hands the address to in place of the browser, for a test to see it; an empty
// function restores the browser.
void SetHelpBrowser(std::function<void(const std::wstring& url)> browser);

// HelpKey
//
// While it lives, F1 pressed in `window` or any window inside it opens the help at `context`,
// whichever message loop of the thread takes the key: a property sheet and a modal box run
// their own, and not every dialog manager turns F1 into WM_HELP.
class HelpKey {
 public:
  HelpKey(HWND window, int context);
  ~HelpKey();
  HelpKey(const HelpKey&) = delete;
  HelpKey& operator=(const HelpKey&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam);
  bool Take(MSG& message) const;

  HWND window_;
  int context_;
  HHOOK hook_;
};

}  // namespace ostrel::win32
