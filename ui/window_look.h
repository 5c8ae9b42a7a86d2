// ui/window_look.h -- what the program's windows share in look.
#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QString>

namespace ostrel::ui {

// A fixed frame with the system menu, minimize and close, and no maximize (combine with the
// window type).
inline constexpr Qt::WindowFlags kFixedFrameHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The font the labels and buttons ask for, `pixels` high; where it is not installed, the
// desktop's own font (the system's nearest match would be a script face).
inline QFont ComicSans(int pixels) {
  QFont font = QGuiApplication::font();
  font.setFamilies({"Comic Sans MS", font.family()});
  font.setPixelSize(pixels);
  return font;
}

// A Japanese font request such as "ＭＳ ゴシック", `pixels` high; where it is not installed, the
// Gothic face of the same spacing (`proportional` or fixed).
inline QFont JapaneseFont(const QString& family, int pixels, bool proportional) {
  QFont font = QGuiApplication::font();
  font.setFamilies({family, proportional ? "IPAPGothic" : "IPAGothic"});
  font.setPixelSize(pixels);
  return font;
}

// The program's icon, from the resources.
inline QString ProgramIconPath() { return QStringLiteral(":/ostrel/ostrel.png"); }

}  // namespace ostrel::ui
