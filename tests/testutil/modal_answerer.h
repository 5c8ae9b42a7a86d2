// tests/testutil/modal_answerer.h -- answers the modal windows of a QTest suite.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace ostrel::testutil {

// Answers modal windows as they come up, from a timer that also runs inside nested event loops
// (message boxes, dialogs, and the pumping of a run).
class ModalAnswerer : public QObject {
 public:
  ModalAnswerer();

  // A handler for a modal window that is not a message box; a window it leaves open (or every
  // such window, without a handler) is rejected.
  std::function<void(QWidget*)> on_dialog;
  // Answers to confirmations, in order; No when the queue is empty.
  std::deque<bool> yes_answers;

  // The texts of the message boxes shown so far (line breaks as "\n").
  QStringList texts;
  // The titles of the non-message-box windows seen.
  QStringList dialogs;

 private:
  void Answer();
  QTimer timer_;
};

}  // namespace ostrel::testutil
