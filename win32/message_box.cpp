/*
 * Converts the UTF-8 text and the fixed caption to wide strings, then blocks in MessageBoxW until
 * the user answers.
 */
#include "win32/message_box.h"

#include "platform/windows_api.h"
#include "ui/main_window_design.h"

namespace ostrel::win32 {

int ShowMessage(HWND owner, std::string_view text, UINT style) {
  return ::MessageBoxW(owner, platform::WideText(text).c_str(),
                       platform::WideText(ui::design::kWindowCaption).c_str(), style);
}

}  // namespace ostrel::win32
