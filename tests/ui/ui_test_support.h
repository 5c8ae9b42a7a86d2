// tests/ui/ui_test_support.h -- what the window tests share: a fresh program state and data
// folder per case, a scripted answerer for modal windows, and a recorder for opened addresses.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>

class QWidget;

namespace ostrel::testutil {

// Resets every record that exists once (settings, run state, recent lists, presets, folder
// mask, JIS state) and points XDG_CONFIG_HOME at a fresh folder for the lifetime of the object.
class FreshProgram {
 public:
  FreshProgram();
  ~FreshProgram();
  FreshProgram(const FreshProgram&) = delete;
  FreshProgram& operator=(const FreshProgram&) = delete;

  // The per-user data folder of this program ("<config>/Halvorne").
  QString DataFolder() const;
  // A scratch folder for input and output files.
  QString Work(const QString& name = {}) const;

 private:
  QTemporaryDir config_;
  QTemporaryDir work_;
  QByteArray previous_config_;
};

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

// Receives every file address the program opens (help, results) instead of the desktop.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  UrlRecorder();
  ~UrlRecorder() override;
  QList<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls << url; }
};

// Writes `bytes` to `path`, creating its folder.
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

}  // namespace ostrel::testutil
