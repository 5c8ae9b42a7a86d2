// win32/message_box.h -- the program's message boxes.
#pragma once

#include <windows.h>

#include <string_view>

namespace ostrel::win32 {

// ShowMessage()
//
// A MessageBoxW titled "Ostrel" over `owner` with `text` (UTF-8) and the icon and buttons of
// `style`; the button the user pressed (IDOK, IDYES, ...).
int ShowMessage(HWND owner, std::string_view text, UINT style);

}  // namespace ostrel::win32
