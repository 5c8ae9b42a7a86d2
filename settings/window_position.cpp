/*
 * Keeps the main window's position as two decimal texts in the root section; a save writes both
 * within one transaction.
 */
#include "settings/window_position.h"

#include "settings/stored_values.h"
#include "settings/value_forms.h"

namespace ostrel::settings {

MainWindowPosition LoadMainWindowPosition() {
  // Designated initializers must follow the order of the members, so MainTop comes first here
  // although a save writes MainLeft first.
  return {.MainTop = ReadStoredNumber(kRootSection, "MainTop", 0),
          .MainLeft = ReadStoredNumber(kRootSection, "MainLeft", 0)};
}

void SaveMainWindowPosition(const MainWindowPosition& position) {
  const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForWriting();
  RegistryTransaction transaction(*tree);
  const std::unique_ptr<RegistrySection> section = tree->CreateSection(kRootSection);
  section->WriteText("MainLeft", FormatStoredNumber(position.MainLeft));
  section->WriteText("MainTop", FormatStoredNumber(position.MainTop));
  transaction.Commit();
}

}  // namespace ostrel::settings
