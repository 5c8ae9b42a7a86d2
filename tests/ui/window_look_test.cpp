// The look the windows share, under whatever locale the suite runs in (ctest runs it under C
// and under a Japanese locale, where the font database lists families by their Japanese names).
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/DurUraz.h"
#include "ui/window_look.h"

class WindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsGetTheProportionalGothic();
  void aboutBoxLinesAreAsWideAsTheirText();
};

void WindowLookTest::captionsGetTheProportionalGothic() {
  if (QFontDatabase::hasFamily("Comic Sans MS")) QSKIP("the first choice is installed");
  QVERIFY2(QFontDatabase::hasFamily("IPAPGothic"), "fonts-ipafont-gothic is not installed");
  // Asked for by name: the desktop's own font may be a fixed-width one.
  const QFont caption = ostrel::ui::CaptionFont(12);
  QCOMPARE(caption.family(), "IPAPGothic");
  QCOMPARE(caption.pixelSize(), 12);
  QVERIFY(!QFontInfo(caption).fixedPitch());
}

void WindowLookTest::aboutBoxLinesAreAsWideAsTheirText() {
  ostrel::ui::TForm2 about;
  QVERIFY(about.width() >= 200);
  QCOMPARE(about.height(), 137);
  for (const QLabel* line : {about.Label1, about.Label2, about.Label3, about.Label4}) {
    QVERIFY2(line->width() >= line->sizeHint().width(), qPrintable(line->text()));
    QVERIFY2(line->geometry().right() < about.width(), qPrintable(line->text()));
  }
  QVERIFY(about.BitBtn1->geometry().right() < about.width());
}

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
