// tests/ui/ui_test_support.h -- what the window tests share: a fresh program state and data
// folder per case, a scripted answerer for modal windows, and a recorder for opened addresses.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/testutil/modal_answerer.h"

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
