/*
 * Copies the description of a window's font, changes its height and weight and makes an owned font
 * from it.
 */
#include "win32/dialogs/dialog_fonts.h"

namespace ostrel::win32 {

OwnedFont OwnedFont::Bold(HWND window, int pixels) {
  LOGFONTW face{};
  const auto shown = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  ::GetObjectW(shown != nullptr ? shown : ::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  const HDC screen = ::GetDC(window);
  // A negative height means character height; 20 pixels at 144 dots give -30.
  face.lfHeight = -::MulDiv(pixels, ::GetDeviceCaps(screen, LOGPIXELSY), 96);
  ::ReleaseDC(window, screen);
  face.lfWidth = 0;
  face.lfWeight = FW_BOLD;
  return OwnedFont(::CreateFontIndirectW(&face));
}

}  // namespace ostrel::win32
