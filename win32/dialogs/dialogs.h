// win32/dialogs/dialogs.h -- the Win32 dialogs the main window opens.
#pragma once
#include <windows.h>
namespace ostrel::win32 {
// THedderSakujoForm over `owner`, modal; it loads and saves the settings itself.
void ShowHedderSakujoForm(HWND owner);
// TForm2, the about box, over `owner`, modal.
void ShowForm2(HWND owner);
}  // namespace ostrel::win32
