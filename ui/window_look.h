// ui/window_look.h -- what the program's windows share in look.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QString>

#include "settings/window_basics.h"

namespace ostrel::ui {

using settings::kFixedFrameHints;

// The main window's frame: that of a fixed window, but resizable (see TForm1::resizeEvent).
inline constexpr Qt::WindowFlags kWidenableFrameHints =
    kFixedFrameHints & ~Qt::WindowFlags(Qt::MSWindowsFixedSizeDialogHint);

// The font the labels and buttons ask for, `pixels` high. Where it is not installed (the
// system's nearest match for it is a slanted script face), the proportional Japanese Gothic,
// whose narrow Latin letters fit the captions into their buttons, or else the desktop's font.
// Families are asked for by their English names, which the font database knows beside the
// localised ones it lists ("IPA Pゴシック" under a Japanese locale).
inline QFont CaptionFont(int pixels) {
  QFont font = QGuiApplication::font();
  for (const char* family : {"Comic Sans MS", "IPAPGothic"}) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
      font.setFamily(family);
      break;
    }
  }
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
QIcon ProgramIcon();

}  // namespace ostrel::ui
