#include "ui/window_look.h"

// The resources live in a static library: nothing would pull them into the program unless they
// are registered by name, which has to happen outside any namespace.
static void RegisterUiResources() { Q_INIT_RESOURCE(ui); }

namespace ostrel::ui {

QIcon ProgramIcon() {
  static const bool registered = (RegisterUiResources(), true);
  (void)registered;
  return QIcon(QStringLiteral(":/ostrel/ostrel.png"));
}

}  // namespace ostrel::ui
