// ui/start_up.h -- the program's start-up: application settings and its three windows.
#pragma once

#include "settings/CutSettei.h"
#include "ui/DurUraz.h"
#include "ui/help.h"
#include "ui/main_window.h"

class QApplication;

namespace ostrel::ui {

// SetUpApplication()
//
// The title "Ostrel", the program's icon, and F1 opening the help through `help_keys`.
void SetUpApplication(QApplication& application, HelpKeyFilter& help_keys);

// The three windows, created in this order and living until the program ends: the main window
// (whose creation loads the recent path lists and its position), the Settings dialog (whose
// creation restores the current preset and loads the settings) and the about box.
struct ProgramWindows {
  ProgramWindows();

  TForm1 Form1;
  settings::THedderSakujoForm HedderSakujoForm;
  TForm2 Form2;
};

}  // namespace ostrel::ui
