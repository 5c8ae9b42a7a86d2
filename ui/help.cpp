#include "ui/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace ostrel::ui {

QString HelpFilePath() {
  const QString program_folder = QCoreApplication::applicationDirPath();
  const QString candidates[] = {
      program_folder + "/help/index.html",
      program_folder + "/../share/ostrel/help/index.html",
      QStringLiteral(OSTREL_SOURCE_HELP_FILE),
  };
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return {};
}

QUrl HelpUrl(int context) {
  const QString path = HelpFilePath();
  if (path.isEmpty()) return {};
  QUrl url = QUrl::fromLocalFile(path);
  url.setFragment(QStringLiteral("context-%1").arg(context));
  return url;
}

int HelpContextOf(const QWidget* window) {
  for (const QWidget* widget = window; widget != nullptr; widget = widget->parentWidget()) {
    const QVariant context = widget->property("helpContext");
    if (context.isValid()) return context.toInt();
  }
  return 0;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
    return QObject::eventFilter(watched, event);
  }
  // The key goes to the active window, so the window that received it is the one to explain.
  const auto* target = qobject_cast<QWidget*>(watched);
  const int context =
      HelpContextOf(target != nullptr ? target->window() : QApplication::activeWindow());
  const QUrl url = HelpUrl(context);
  if (context != 0 && url.isValid()) QDesktopServices::openUrl(url);
  return true;
}

}  // namespace ostrel::ui
