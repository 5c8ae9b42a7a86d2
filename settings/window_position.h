// settings/window_position.h -- the main window's position, kept in the section "Kelvane".
#pragma once

#include <cstdint>

namespace ostrel::settings {

struct MainWindowPosition {
  std::int32_t MainTop = 0;
  std::int32_t MainLeft = 0;
};

// LoadMainWindowPosition()
//
// "MainTop" and "MainLeft", read as numbers (0 when missing or not a number); nothing is
// created. Throws IoError when the database cannot be read.
MainWindowPosition LoadMainWindowPosition();

// SaveMainWindowPosition()
//
// Writes "MainLeft", then "MainTop", into "Kelvane", creating the database when needed.
// Throws IoError when they cannot be written.
void SaveMainWindowPosition(const MainWindowPosition& position);

}  // namespace ostrel::settings
