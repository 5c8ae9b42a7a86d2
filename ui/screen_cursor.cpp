/*
 * Passes only real changes of state to Qt's override cursor stack, so pushes and pops stay paired.
 */
#include "ui/screen_cursor.h"

#include <QApplication>

namespace ostrel::ui {

void ScreenCursor::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace ostrel::ui
