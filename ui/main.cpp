// The desktop program. It takes no arguments.
#include <QApplication>

#include "i18n/program_language.h"
#include "platform/message_text.h"
#include "ui/start_up.h"

// Sets up the application and its language, shows the main window and runs the event loop; the
// windows, declared last, are destroyed first.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const ostrel::ProgramLanguage language(ostrel::WantsEnglish());
  ostrel::ui::HelpKeyFilter help_keys;
  ostrel::ui::SetUpApplication(application, help_keys);
  ostrel::ui::ProgramWindows windows;
  windows.Form1.show();
  return QApplication::exec();
}
