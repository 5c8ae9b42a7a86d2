// ui/help.h -- F1 opens the HTML help at the topic of the active window.
//
// Each window names its topic with the property "helpContext" (1 the main window, 5 the
// Settings dialog, 9 the about box); a window without one (a message box) takes the topic of
// the window it belongs to. The help opens in the desktop's browser at the anchor
// "context-<n>" of index.html.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace ostrel::ui {

// HelpFilePath()
//
// index.html of the help: in "help" beside the program in `program_folder`, where the
// installation puts it (share/ostrel/help next to the program's bin), or in the build tree it
// was built from; empty when none exists.
QString HelpFilePath(const QString& program_folder);

// HelpUrl()
//
// The help's address at the topic `context`; empty when there is no help file.
QUrl HelpUrl(int context);

// OpenHelp()
//
// Opens the help at `context` in the desktop's browser; where there is no help file or nothing
// can open it, says so in a message box over `window`.
void OpenHelp(int context, QWidget* window);

// The message for a file that nothing on the desktop can open.
QString CannotOpenMessage(const QString& path);

// HelpContextOf()
//
// The topic of `window` or of the nearest window it belongs to; 0 when none names one.
int HelpContextOf(const QWidget* window);

// Installed on the application: turns F1 in any of its windows into the help at that window's
// topic.
class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ostrel::ui
