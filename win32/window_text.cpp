/*
 * Carries text between UTF-8 strings and the wide Win32 calls, and turns sizes given at 96 dots
 * per inch into fonts at a window's scale. Bold asks DpiOf for that scale, while the family
 * constructor is handed it. A UniqueFont holds at most one GDI font, which a move hands over and
 * Reset deletes.
 */
#include "win32/window_text.h"

#include <utility>

#include "platform/windows_api.h"

namespace ostrel::win32 {

std::string WindowText(HWND window) {
  // The extra element is room for the terminating null; the count GetWindowTextW returns then
  // trims it off.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return platform::Utf8Text(text);
}

void SetWindowText(HWND window, std::string_view utf8) {
  ::SetWindowTextW(window, platform::WideText(utf8).c_str());
}

// GetDpiForWindow() is there from Windows 10 on; before it, one scale for the whole screen.
UINT DpiOf(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  // Looked up by name once, since a direct import would keep the program from loading on older
  // systems.
  static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (dpi_for_window != nullptr) {
    if (const UINT dpi = dpi_for_window(window); dpi != 0) return dpi;
  }
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UniqueFont::UniqueFont(std::string_view family, int pixels, UINT dpi) {
  LOGFONTW face{};
  // Negative means character height, not cell height: 12 pixels at 144 dpi give -18.
  face.lfHeight = -Scaled(pixels, dpi);
  face.lfWeight = FW_NORMAL;
  face.lfCharSet = DEFAULT_CHARSET;
  face.lfQuality = CLEARTYPE_QUALITY;
  const std::wstring name = platform::WideText(family);
  // copy() writes no null; the zeroed structure supplies it after at most 31 units.
  name.copy(face.lfFaceName, LF_FACESIZE - 1);
  font_ = ::CreateFontIndirectW(&face);
}

UniqueFont UniqueFont::Bold(HWND window, int pixels) {
  LOGFONTW face{};
  const auto shown = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  ::GetObjectW(shown != nullptr ? shown : ::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfHeight = -Scaled(pixels, DpiOf(window));
  // Zero lets GDI choose a width to match the new height.
  face.lfWidth = 0;
  face.lfWeight = FW_BOLD;
  return UniqueFont(::CreateFontIndirectW(&face));
}

UniqueFont::UniqueFont(UniqueFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

UniqueFont& UniqueFont::operator=(UniqueFont&& other) noexcept {
  // Without this test, self-assignment would delete the font and leave null.
  if (this != &other) {
    Reset();
    font_ = std::exchange(other.font_, nullptr);
  }
  return *this;
}

void UniqueFont::Reset() {
  if (font_ != nullptr) ::DeleteObject(std::exchange(font_, nullptr));
}

int TextWidth(HWND window, HFONT font, std::string_view utf8) {
  const std::wstring text = platform::WideText(utf8);
  const HDC context = ::GetDC(window);
  const HGDIOBJ old = ::SelectObject(context, font);
  SIZE size{};
  ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(context, old);
  ::ReleaseDC(window, context);
  return size.cx;
}

}  // namespace ostrel::win32
