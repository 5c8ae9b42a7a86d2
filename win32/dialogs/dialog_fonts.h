// win32/dialogs/dialog_fonts.h -- fonts a dialog makes beside its template's one.
#pragma once

#include <windows.h>

#include <utility>

namespace ostrel::win32 {

// OwnedFont
//
// Owns a font handle and deletes it exactly once; the dialog that shows it outlives it not.
class OwnedFont {
 public:
  OwnedFont() = default;
  ~OwnedFont() { Reset(); }
  OwnedFont(OwnedFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}
  OwnedFont& operator=(OwnedFont&& other) noexcept {
    if (this != &other) {
      Reset();
      font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
  }
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;

  // The bold face of `window`'s font, `pixels` high at 96 dots an inch, scaled to the screen.
  static OwnedFont Bold(HWND window, int pixels);

  HFONT get() const { return font_; }

 private:
  explicit OwnedFont(HFONT font) : font_(font) {}
  void Reset() {
    if (font_ != nullptr) ::DeleteObject(std::exchange(font_, nullptr));
  }

  HFONT font_ = nullptr;
};

}  // namespace ostrel::win32
