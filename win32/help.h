// win32/help.h -- F1: the HTML help at the topic of the window it was pressed in.
#pragma once

#include <windows.h>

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

}  // namespace ostrel::win32
