// ui/main_form.h -- the application's main window.
#pragma once

#include <QPointer>
#include <QWidget>

namespace ostrel::ui {

// Set when the main window is created; dialogs that name no owner of their own belong to it.
inline QPointer<QWidget> MainForm;

}  // namespace ostrel::ui
