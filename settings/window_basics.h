// settings/window_basics.h -- what every window of the program shares, kept with the lowest Qt
// target so that the Settings dialog and the windows of ui/ take it from one place.
#pragma once

#include <string_view>

#include <QString>
#include <Qt>

namespace ostrel::settings {

// A fixed frame with the system menu, minimize and close, and no maximize (combine with the
// window type).
inline constexpr Qt::WindowFlags kFixedFrameHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// A text of the core (UTF-8, not NUL-terminated) as Qt shows it.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ostrel::settings
