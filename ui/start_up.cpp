/*
 * Sets the application-wide name, version, icon and F1 filter, and connects the windows. Form1 is
 * built first because both dialogs take its address; only then can it be given theirs.
 */
#include "ui/start_up.h"

#include <QApplication>
#include <QIcon>

#include "ostrel/version.h"
#include "ui/window_look.h"

namespace ostrel::ui {

void SetUpApplication(QApplication& application, HelpKeyFilter& help_keys) {
  QApplication::setApplicationName("Ostrel");
  QApplication::setApplicationVersion(QLatin1StringView(kVersion.data(), kVersion.size()));
  QApplication::setWindowIcon(ProgramIcon());
  application.installEventFilter(&help_keys);
}

ProgramWindows::ProgramWindows() : HedderSakujoForm(&Form1), Form2(&Form1) {
  Form1.SetDialogs(&HedderSakujoForm, &Form2);
}

}  // namespace ostrel::ui
