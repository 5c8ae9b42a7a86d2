// win32/window_text.h -- what the program's windows share: texts, scale and fonts.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ostrel::win32 {

// The text of a window (a control's caption or an edit's content) as UTF-8.
std::string WindowText(HWND window);
void SetWindowText(HWND window, std::string_view utf8);

// The dots per inch of the monitor `window` is on (96 where the system cannot say).
UINT DpiOf(HWND window);

// Pixels at 96 dots per inch at `dpi`.
inline int Scaled(int pixels, UINT dpi) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); }

// A font the window owns: deleted with it.
class UniqueFont {
 public:
  UniqueFont() = default;
  // The face `family` (UTF-8), `pixels` high at 96 dots per inch, at `dpi`.
  UniqueFont(std::string_view family, int pixels, UINT dpi);
  // The bold face of `window`'s font, `pixels` high at 96 dots per inch, at its monitor's scale.
  static UniqueFont Bold(HWND window, int pixels);
  ~UniqueFont() { Reset(); }
  UniqueFont(UniqueFont&& other) noexcept;
  UniqueFont& operator=(UniqueFont&& other) noexcept;
  UniqueFont(const UniqueFont&) = delete;
  UniqueFont& operator=(const UniqueFont&) = delete;

  HFONT get() const { return font_; }

 private:
  explicit UniqueFont(HFONT font) : font_(font) {}
  void Reset();
  HFONT font_ = nullptr;
};

// The width of `text` in `font`, in pixels.
int TextWidth(HWND window, HFONT font, std::string_view utf8);

}  // namespace ostrel::win32
