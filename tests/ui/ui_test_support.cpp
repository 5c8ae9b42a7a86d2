/*
 * Gives UI tests a private configuration and work folder, captures file URLs that would otherwise
 * open on the desktop, and reads and writes test files.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "tests/testutil/program_state.h"

namespace ostrel::testutil {

FreshProgram::FreshProgram() : previous_config_(qgetenv("XDG_CONFIG_HOME")) {
  qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  ResetProgramState();
}

FreshProgram::~FreshProgram() { qputenv("XDG_CONFIG_HOME", previous_config_); }

QString FreshProgram::DataFolder() const { return config_.path() + "/Halvorne"; }

QString FreshProgram::Work(const QString& name) const {
  return name.isEmpty() ? work_.path() : work_.path() + "/" + name;
}

// The handler is global to the process and holds this object, so the destructor must unregister
// it.
UrlRecorder::UrlRecorder() { QDesktopServices::setUrlHandler("file", this, "Open"); }

UrlRecorder::~UrlRecorder() { QDesktopServices::unsetUrlHandler("file"); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  // QFile does not create missing parent folders.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

// A file that cannot be opened reads as empty, just like one without content.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace ostrel::testutil
