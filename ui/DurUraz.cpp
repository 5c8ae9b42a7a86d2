#include "ui/DurUraz.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ostrel/version.h"
#include "ui/window_look.h"

namespace ostrel::ui {
namespace {

QLabel* TextLine(const QString& text, int top, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(12, top, 180, 16);
  return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::Dialog | kFixedFrameHints) {
  setWindowTitle("Ostrel");
  setFixedSize(200, 137);
  setFont(CaptionFont(12));

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(0, 0, 199, 105);

  Image1 = new QLabel(this);
  Image1->setGeometry(8, 8, 32, 32);
  Image1->setPixmap(ProgramIcon().pixmap(32, 32));

  Label1 = new QLabel("Ostrel " + QLatin1StringView(kVersion.data(), kVersion.size()), this);
  QFont version_font = CaptionFont(21);
  version_font.setBold(true);
  Label1->setFont(version_font);
  Label1->setGeometry(48, 10, 146, 28);

  Label2 = TextLine("Halvorne", 48, this);
  Label3 = TextLine("support@halvorne.example", 66, this);
  Label4 = TextLine("https://halvorne.example/ostrel", 84, this);

  BitBtn1 = new QPushButton(tr("&OK"), this);
  BitBtn1->setGeometry(62, 110, 75, 24);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

}  // namespace ostrel::ui
