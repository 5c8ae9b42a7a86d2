// The desktop program. It takes no arguments.
#include <QApplication>

#include "ui/start_up.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  ostrel::ui::HelpKeyFilter help_keys;
  ostrel::ui::SetUpApplication(application, help_keys);
  ostrel::ui::ProgramWindows windows;
  windows.Form1.show();
  return QApplication::exec();
}
