/*
 * Builds the about box: an icon, the version line, three text lines and an OK button at fixed
 * positions inside a frame. The labels are made first because their measured widths decide the
 * width of the window, and the frame and button are then placed by that width.
 */
#include "ui/DurUraz.h"

#include <algorithm>

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ostrel/version.h"
#include "ui/window_look.h"

namespace ostrel::ui {
namespace {

constexpr int kDesignedWidth = 200;
constexpr int kMargin = 12;

QLabel* TextLine(const QString& text, int top, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->move(kMargin, top);
  label->adjustSize();
  return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::Dialog | kFixedFrameHints) {
  setWindowTitle("Ostrel");
  setFont(CaptionFont(12));

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  Image1 = new QLabel(this);
  Image1->setGeometry(8, 8, 32, 32);
  Image1->setPixmap(ProgramIcon().pixmap(32, 32));

  Label1 = new QLabel("Ostrel " + QLatin1StringView(kVersion.data(), kVersion.size()), this);
  QFont version_font = CaptionFont(21);
  version_font.setBold(true);
  Label1->setFont(version_font);
  Label1->move(48, 10);
  Label1->adjustSize();

  Label2 = TextLine("Halvorne", 48, this);
  Label3 = TextLine("support@halvorne.example", 66, this);
  Label4 = TextLine("https://halvorne.example/ostrel", 84, this);

  // As wide as designed, or as the longest line needs in the font found.
  int width = kDesignedWidth;
  for (const QLabel* line : {Label1, Label2, Label3, Label4}) {
    // right() is the last pixel inside, hence the + 1. A 200-pixel line at 12 has right() 211 and
    // needs 211 + 1 + 12 = 224.
    width = std::max(width, line->geometry().right() + 1 + kMargin);
  }
  setFixedSize(width, 137);
  Bevel1->setGeometry(0, 0, width - 1, 105);

  BitBtn1 = new QPushButton(tr("&OK"), this);
  // At the designed width of 200 the button starts at 125 / 2 - 1 = 61.
  BitBtn1->setGeometry((width - 75) / 2 - 1, 110, 75, 24);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

}  // namespace ostrel::ui
