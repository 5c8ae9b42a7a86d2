/*
 * Polls every 5 ms for a visible modal window and handles one per tick. Message boxes are recorded
 * and clicked; other windows go to the handler and are then rejected if still open.
 */
#include "tests/testutil/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ostrel::testutil {

ModalAnswerer::ModalAnswerer() {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Answer);
  timer_.start();
}

void ModalAnswerer::Answer() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    texts << box->text();
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    if (yes != nullptr) {
      const bool answer = !yes_answers.empty() && yes_answers.front();
      // Taken off the queue before the click, so a box that the click brings up gets the next
      // answer.
      if (!yes_answers.empty()) yes_answers.pop_front();
      (answer ? yes : box->button(QMessageBox::No))->click();
    } else {
      box->button(QMessageBox::Ok)->click();
    }
    return;
  }
  dialogs << modal->windowTitle();
  // Becomes null if the handler deletes the window, which the cast below then passes over.
  const QPointer<QWidget> window(modal);
  if (on_dialog) on_dialog(modal);
  // A handler whose check failed returns early: the window must close all the same.
  if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) {
    dialog->reject();
  }
}

}  // namespace ostrel::testutil
