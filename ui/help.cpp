/*
 * Turns F1 into a page of the HTML help: the event filter finds the window, its topic number is
 * looked up along the parents, and the help file's URL with that topic as its anchor goes to the
 * desktop. An empty path or URL stands for a missing help file until OpenHelp() reports it.
 */
#include "ui/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

#include "i18n/program_language.h"

namespace ostrel::ui {

QString HelpFilePath(const QString& program_folder) {
  const QString candidates[] = {
      program_folder + "/help/index.html",
      program_folder + "/" + OSTREL_INSTALLED_HELP_FILE,
      QStringLiteral(OSTREL_SOURCE_HELP_FILE),
  };
  // The first candidate that is a regular file wins, so the order sets the priority.
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return {};
}

QUrl HelpUrl(int context) {
  const QString path = HelpFilePath(QCoreApplication::applicationDirPath());
  if (path.isEmpty()) return {};
  QUrl url = QUrl::fromLocalFile(path);
  url.setFragment(QStringLiteral("context-%1").arg(context));
  return url;
}

QString CannotOpenMessage(const QString& path) {
  return Tr("ファイル \n%1 を開けませんでした。\nこのファイルを開くプログラムがありません。")
      .arg(path);
}

void OpenHelp(int context, QWidget* window) {
  const QUrl url = HelpUrl(context);
  QString problem;
  if (url.isEmpty()) {
    problem = Tr("ヘルプファイルが見つかりません。");
  } else if (!QDesktopServices::openUrl(url)) {
    // toLocalFile() leaves the anchor out, so the message names just the file.
    problem = CannotOpenMessage(url.toLocalFile());
  }
  if (problem.isEmpty()) return;
  QMessageBox box(QMessageBox::Warning, "Ostrel", problem, QMessageBox::Ok, window);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

int HelpContextOf(const QWidget* window) {
  for (const QWidget* widget = window; widget != nullptr; widget = widget->parentWidget()) {
    const QVariant context = widget->property("helpContext");
    // A property set to 0 also ends the search, so a window can opt out of its parent's topic.
    if (context.isValid()) return context.toInt();
  }
  return 0;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
    return QObject::eventFilter(watched, event);
  }
  // The key goes to the active window, so the window that received it is the one to explain.
  auto* target = qobject_cast<QWidget*>(watched);
  // An object that is no widget falls back on the active window; if that is null, the topic is 0
  // and nothing opens.
  QWidget* window = target != nullptr ? target->window() : QApplication::activeWindow();
  if (const int context = HelpContextOf(window); context != 0) OpenHelp(context, window);
  return true;
}

}  // namespace ostrel::ui
