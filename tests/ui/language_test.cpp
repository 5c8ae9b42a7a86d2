// The windows in the user's language: English under an English locale, the Japanese texts as
// written under C, POSIX and Japanese locales, with Qt's own texts in the same language.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "i18n/program_language.h"
#include "platform/message_text.h"
#include "ui/BrowseFolder.h"
#include "ui/folder_dialog.h"
#include "ui/start_up.h"
#include "ui_test_support.h"

// The rows change LC_ALL for the whole process, so each one gets a new program state and gives the
// variable back afterwards.
class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<ostrel::testutil::FreshProgram>();
    answerer_ = std::make_unique<ostrel::testutil::ModalAnswerer>();
  }
  // The answerer goes before the program, the reverse of init(). Without the unset, the last row's
  // locale would stay in the environment.
  void cleanup() {
    answerer_.reset();
    program_.reset();
    qunsetenv("LC_ALL");
  }

  void windowsAndMessagesFollowTheLocale_data();
  void windowsAndMessagesFollowTheLocale();

 private:
  std::unique_ptr<ostrel::testutil::FreshProgram> program_;
  std::unique_ptr<ostrel::testutil::ModalAnswerer> answerer_;
};

// A full tag, a tag without a character set, and the C and POSIX names are all covered; English is
// expected for the en_ rows alone.
void LanguageTest::windowsAndMessagesFollowTheLocale_data() {
  QTest::addColumn<QByteArray>("locale");
  QTest::addColumn<bool>("english");
  QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8") << true;
  QTest::newRow("en_GB") << QByteArray("en_GB") << true;
  QTest::newRow("C") << QByteArray("C") << false;
  QTest::newRow("POSIX") << QByteArray("POSIX") << false;
  QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << false;
  QTest::newRow("ja_JP.UTF-8") << QByteArray("ja_JP.UTF-8") << false;
}

void LanguageTest::windowsAndMessagesFollowTheLocale() {
  QFETCH(QByteArray, locale);
  QFETCH(bool, english);
  qputenv("LC_ALL", locale);
  // The order matters: LC_ALL is set before WantsEnglish() reads it, and the language exists
  // before the windows that take their texts from it.
  const ostrel::ProgramLanguage language(ostrel::WantsEnglish());
  QCOMPARE(language.English(), english);
  ostrel::ui::ProgramWindows windows;
  windows.Form1.show();
  const auto text = [english](const char* japanese, const char* in_english) {
    return english ? QString(in_english) : QString::fromUtf8(japanese);
  };

  QCOMPARE(windows.Form1.OpenDialog1->windowTitle(), text("作業対象ファイル", "Input file"));
  QCOMPARE(windows.Form1.SaveDialog1->windowTitle(), text("出力ファイル", "Output file"));
  // The pattern "*.*" turns into "*", hence the second pair of parentheses after the name.
  QCOMPARE(windows.Form1.OpenDialog1->nameFilters().last(),
           text("すべて(*.*) (*)", "All files (*.*) (*)"));
  ostrel::settings::THedderSakujoForm& dialog = windows.HedderSakujoForm;
  QCOMPARE(dialog.windowTitle(), text("設定", "Settings"));
  QCOMPARE(dialog.PageControl1->tabText(0), text("ヘッダ", "Headers"));
  QCOMPARE(dialog.PageControl1->tabText(4), text("その他", "Other"));
  QCOMPARE(dialog.PageControl1->tabText(5), text("拡張", "Extensions"));
  // The run of blanks is part of the text in both languages, as it leaves the place where
  // SpinEdit3 stands.
  QCOMPARE(dialog.RG2->Item(2)->text(),
           text("最初の               通", "First               files"));
  // Every page's tab in view in either language.
  dialog.show();
  // tabRect() counts from the tab bar's own left edge, so the bar's offset is added before
  // comparing with the width of the page control.
  const QTabBar* tabs = dialog.PageControl1->tabBar();
  for (int i = 0; i < dialog.PageControl1->count(); ++i) {
    QVERIFY(tabs->geometry().left() + tabs->tabRect(i).right() < dialog.PageControl1->width());
  }
  dialog.hide();
  // The folder picker, with an instruction of its own.
  ostrel::ui::FolderDialog folder(&windows.Form1, windows.Form1.BrowseFolder1->Title, 0, {});
  QCOMPARE(folder.windowTitle(), text("フォルダーの参照", "Browse for Folder"));
  QCOMPARE(windows.Form1.BrowseFolder1->Title,
           text("処理するファイルのあるフォルダを選んでください。",
                "Choose the folder of the files to process."));
  QCOMPARE(windows.Form1.BrowseFolder2->Title,
           text("出力先のフォルダを選んでください。", "Choose the folder to write to."));
  const QList<QPushButton*> buttons = folder.findChildren<QPushButton*>();
  // The button is looked up by its text, so this fails if the dialog keeps the other language's
  // caption.
  QVERIFY(std::ranges::any_of(
      buttons, [&](const QPushButton* b) { return b->text() == text("キャンセル", "Cancel"); }));
  // The spin edit stands over the blanks of its item, whichever its language.
  QVERIFY(dialog.SpinEdit3->x() > dialog.RG2->Item(2)->x() + 20);

  // A message of the run, and Qt's own buttons in the same language.
  windows.Form1.BitBtn4->click();
  // Start with an empty input box is refused, which gives a message without needing files.
  QCOMPARE(answerer_->texts, QStringList({text("処理対象ファイル名を指定して下さい",
                                               "Give the name of the file to process")}));
  // The Japanese text is the key: English looks it up, and otherwise it comes back unchanged.
  QCOMPARE(ostrel::Message("完了しました"), english ? "Completed" : "完了しました");
  QMessageBox box(QMessageBox::Question, "Ostrel", "?", QMessageBox::Yes | QMessageBox::No);
  const QString yes = box.button(QMessageBox::Yes)->text();
  // The Japanese caption is checked with contains(), which leaves room for an access key mark
  // around the word.
  QVERIFY2(english ? yes == "&Yes" : yes.contains("はい"), qPrintable(yes));
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
