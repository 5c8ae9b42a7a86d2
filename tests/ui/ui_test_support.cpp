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
      if (!yes_answers.empty()) yes_answers.pop_front();
      (answer ? yes : box->button(QMessageBox::No))->click();
    } else {
      box->button(QMessageBox::Ok)->click();
    }
    return;
  }
  dialogs << modal->windowTitle();
  const QPointer<QWidget> window(modal);
  if (on_dialog) on_dialog(modal);
  // A handler whose check failed returns early: the window must close all the same.
  if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) {
    dialog->reject();
  }
}

UrlRecorder::UrlRecorder() { QDesktopServices::setUrlHandler("file", this, "Open"); }

UrlRecorder::~UrlRecorder() { QDesktopServices::unsetUrlHandler("file"); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace ostrel::testutil
