#include "win32/dialogs/dialog_fonts.h"

namespace ostrel::win32 {

int ScreenPixels(HWND window, int pixels) {
  const HDC screen = ::GetDC(window);
  const int dots_per_inch = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(window, screen);
  return ::MulDiv(pixels, dots_per_inch, 96);
}

OwnedFont OwnedFont::Bold(HWND window, int pixels) {
  LOGFONTW face{};
  const auto shown = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  ::GetObjectW(shown != nullptr ? shown : ::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfHeight = -ScreenPixels(window, pixels);
  face.lfWidth = 0;
  face.lfWeight = FW_BOLD;
  return OwnedFont(::CreateFontIndirectW(&face));
}

}  // namespace ostrel::win32
