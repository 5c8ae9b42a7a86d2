// ui/DurUraz.h -- TForm2, the about box.
#pragma once

#include <QDialog>

#include "ui/main_window_design.h"

class QFrame;
class QLabel;
class QPushButton;

namespace ostrel::ui {

class TForm2 : public QDialog {
  Q_OBJECT
  // The help context that F1 opens while this box is active.
  Q_PROPERTY(int helpContext READ HelpContext CONSTANT)

 public:
  explicit TForm2(QWidget* parent = nullptr);

  static constexpr int kHelpContext = design::kAboutHelpContext;
  int HelpContext() const { return kHelpContext; }

  QFrame* Bevel1;
  QLabel* Image1;
  QLabel* Label1;  // the version line
  QLabel* Label2;  // the maker
  QLabel* Label3;  // contact lines
  QLabel* Label4;
  QPushButton* BitBtn1;

 private:
  void BitBtn1Click() { accept(); }
};

}  // namespace ostrel::ui
