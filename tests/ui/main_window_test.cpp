// The desktop program as a user drives it: start-up, the commands of the main window, runs
// started from it, and what it shows while they go on.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>
#include <new>

#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "ostrel/version.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "settings/settings_store.h"
#include "settings/window_position.h"
#include "ui/BrowseFolder.h"
#include "ui/folder_dialog.h"
#include "ui/help.h"
#include "ui/start_up.h"
#include "ui/window_placement.h"
#include "ui_test_support.h"

using ostrel::engine::FilterSettings;
using ostrel::engine::RunContext;
using ostrel::testutil::ReadFile;
using ostrel::testutil::WriteFile;
using ostrel::ui::ProgramWindows;

namespace {

// X-Mailer and Received are dropped by a run and Subject is kept, so the output can be told from a
// plain copy. The empty line ends the headers.
const QByteArray kMail =
    "From: a@example.com\r\nX-Mailer: Foo 1.0\r\nSubject: hello\r\nReceived: by relay\r\n"
    "\r\nbody text\r\n";

// A mail repeated until the file is long enough that a run over it takes many pumps.
QByteArray LongMail(int copies) {
  // One copy is 89 bytes in six lines, so LongMail(2000) makes 178,000 bytes and 12,000 lines.
  QByteArray bytes;
  for (int i = 0; i < copies; ++i) bytes += kMail;
  return bytes;
}

}  // namespace

// Each test starts the real windows over a fresh data folder, with an answerer dealing with the
// modal boxes that would otherwise block. Tests that act during a run queue a zero timer first,
// and the run's own event pumping fires it.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<ostrel::testutil::FreshProgram>();
    answerer_ = std::make_unique<ostrel::testutil::ModalAnswerer>();
  }
  // The windows go first, while the answerer and the data folder they may use still exist. The
  // last check catches a busy cursor that a run failed to take back.
  void cleanup() {
    windows_.reset();
    answerer_.reset();
    program_.reset();
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // As in the other Qt tests, a slot named with _data supplies the rows of its namesake, and
  // init() and cleanup() surround each row.
  void startUpWithNothingStored();
  void windowAndBoxes();
  void buttonsOfTheMainWindow_data();
  void buttonsOfTheMainWindow();
  void folderMaskFollowsTheExtensionAtFirstShow();
  void exitStoresThePositionTheCloseBoxDoesNot();
  void restoredPositionKeepsTheWholeFrameOnScreen_data();
  void restoredPositionKeepsTheWholeFrameOnScreen();
  void settingsFailuresAreShownAndExitStaysOpen();
  void recentPathsFillTheBoxes();
  void wideningGrowsThePathBoxesOnly();
  void typedPathsStayAsTyped();
  void droppedFileOrFolderGoesIntoTheInputBox();
  void countersHaveRoomOfTheirOwn();
  void countersAreAsWideAsTheirText();
  void reachablePosition_data();
  void reachablePosition();
  void browseFollowsThePattern();
  void folderPickerOpensAtTheBoxAndCancelKeepsIt();
  void setupAndAboutShowTheirWindows();
  void runOnEachPattern_data();
  void runOnEachPattern();
  void warningAndNoMatchComeBeforeTheCompletion();
  void appendQuestionAnsweredYesOrNo();
  void refusalShowsItsMessageAndChangesNothing();
  void anyFailureOfARunIsAMessageBox();
  void keysReachTheCommands();
  void completionSoundIsStarted();
  void cancelDuringARun();
  void settingsChangedDuringARunApplyToTheRest();
  void patternSwitchedDuringARunStopsIt_data();
  void patternSwitchedDuringARunStopsIt();
  void secondStartDuringARunDoesNothing();
  void closingDuringARunAsksToStopIt_data();
  void closingDuringARunAsksToStopIt();
  void counterIsFlushedBeforeBoxesAndHiding();
  void busyCursorIsAState();
  void f1OpensTheHelpOfTheActiveWindow();
  void whatCannotBeOpenedIsReported();
  void helpIsFoundBesideAnInstalledProgram();

 private:
  // Can be called again within a test to stand for the next start of the program, since the data
  // folder stays the same until cleanup().
  ostrel::ui::TForm1& StartProgram() {
    // The new windows are built before the assignment destroys the old ones. A TForm1 reference
    // from an earlier call is dead after this line.
    windows_ = std::make_unique<ProgramWindows>();
    windows_->Form1.show();
    // A separator, as a user's settings hold one; the warning when there is none has a test.
    FilterSettings.HonbunSep = "----------";
    return windows_->Form1;
  }
  // How much wider than designed the window opens, for its counters.
  static int CounterRoom(const ostrel::ui::TForm1& form) { return form.minimumWidth() - 427; }
  // Data() names the files the program keeps for itself, Work() the mails and outputs of the test.
  QString Data(const QString& name) const { return program_->DataFolder() + "/" + name; }
  QString Work(const QString& name = {}) const { return program_->Work(name); }

  // Declared so that the reverse order of destruction matches cleanup(): windows, answerer,
  // program.
  std::unique_ptr<ostrel::testutil::FreshProgram> program_;
  std::unique_ptr<ostrel::testutil::ModalAnswerer> answerer_;
  std::unique_ptr<ProgramWindows> windows_;
};

// The first start creates both lists of recent paths as empty files and shows no message.
void MainWindowTest::startUpWithNothingStored() {
  ostrel::ui::TForm1& form = StartProgram();
  QCOMPARE(form.pos(), QPoint(0, 0));
  QCOMPARE(form.ComboBox1->currentText(), QString());
  QCOMPARE(form.ComboBox2->currentText(), QString());
  QCOMPARE(ReadFile(Data("Hakot.DAT")), QByteArray());
  QCOMPARE(ReadFile(Data("sukuri.DAT")), QByteArray());
  // Empty content alone would not prove that the files were made, so their existence is checked
  // separately.
  QVERIFY(QFileInfo::exists(Data("Hakot.DAT")) && QFileInfo::exists(Data("sukuri.DAT")));
  QCOMPARE(form.Label4->text(), "0");
  QVERIFY(!form.Label4->isVisible() && !form.Label5->isVisible() && !form.CancelBtn->isVisible());
  QCOMPARE(ostrel::settings::FolderMask, "*.*");
  QVERIFY(answerer_->texts.isEmpty());
}

// The layout is checked against fixed design numbers plus the room that the counters' font asks
// for, so the test holds with different fonts.
void MainWindowTest::windowAndBoxes() {
  ostrel::ui::TForm1& form = StartProgram();
  QCOMPARE(form.windowTitle(), "Ostrel");
  // As designed, wider by the counters' room where their font needs one.
  const int room = CounterRoom(form);
  QVERIFY(room >= 0);
  QCOMPARE(form.size(), QSize(427 + room, 100));
  // Minimum size equals the opening size and the maximum height is 100, so the window can grow in
  // width only.
  QCOMPARE(form.minimumSize(), form.size());
  QCOMPARE(form.maximumHeight(), 100);
  QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  for (QComboBox* box : {form.ComboBox1, form.ComboBox2}) {
    QVERIFY(box->isEditable());
    QCOMPARE(box->maxVisibleItems(), 20);
    // The extra room goes into the path boxes: 295 pixels by design plus whatever the window was
    // widened by.
    QCOMPARE(box->size(), QSize(295 + room, 20));
  }
  QCOMPARE(form.ComboBox1->pos(), QPoint(51, 4));
  QCOMPARE(form.ComboBox2->pos(), QPoint(51, 26));
  QCOMPARE(form.Label1->text(), "Input ");
  QCOMPARE(form.Label2->text(), "Output");
  QCOMPARE(form.OpenDialog1->windowTitle(), "作業対象ファイル");
  QCOMPARE(form.SaveDialog1->windowTitle(), "出力ファイル");
  QCOMPARE(form.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(form.OpenDialog1->nameFilters().size(), 4);
  QVERIFY(form.OpenDialog1->nameFilters().first().startsWith("テキストファイル(*.txt)"));
  // "*.*" shows a name without a dot too, such as an mbox file.
  QCOMPARE(form.OpenDialog1->nameFilters().last(), "すべて(*.*) (*)");
}

// At 600 the window is 600 - 427 = 173 wider than designed, so the boxes grow to 295 + 173 = 468
// and the buttons keep their size and move right by 173.
void MainWindowTest::wideningGrowsThePathBoxesOnly() {
  ostrel::ui::TForm1& form = StartProgram();
  form.resize(600, 300);
  // The height asked for was 300, but the maximum of 100 holds.
  QCOMPARE(form.size(), QSize(600, 100));
  for (QComboBox* box : {form.ComboBox1, form.ComboBox2}) QCOMPARE(box->size(), QSize(468, 20));
  QCOMPARE(form.ComboBox1->pos(), QPoint(51, 4));
  QCOMPARE(form.BitBtn5->geometry(), QRect(525, 4, 65, 20));
  QCOMPARE(form.BitBtn6->geometry(), QRect(525, 26, 65, 20));
  QCOMPARE(form.BitBtn4->geometry(), QRect(407, 54, 56, 43));
  QCOMPARE(form.BitBtn1->geometry(), QRect(538, 54, 56, 43));
  // Smaller than the minimum in both directions, so the window stops at its opening size and the
  // layout returns with it.
  form.resize(200, 50);
  const int room = CounterRoom(form);
  QCOMPARE(form.size(), QSize(427 + room, 100));
  QCOMPARE(form.ComboBox1->size(), QSize(295 + room, 20));
  QCOMPARE(form.BitBtn1->geometry(), QRect(365 + room, 54, 56, 43));
}

// Completion from the recent paths must not alter what the user types, neither its letter case nor
// its end.
void MainWindowTest::typedPathsStayAsTyped() {
  const QString typed_cases[] = {Work("in/mail.txt"), Work("inbox.txt")};
  // Each entry is a trap for one typed path: Mail.txt differs from mail.txt in case only, and
  // inbox.txt.bak goes on where inbox.txt ends.
  WriteFile(Data("Hakot.DAT"),
            (Work("in/Mail.txt") + "\r\n" + Work("inbox.txt.bak") + "\r\n").toUtf8());
  ostrel::ui::TForm1& form = StartProgram();
  QCOMPARE(form.ComboBox1->count(), 2);
  form.ComboBox2->setEditText(Work("out.txt"));
  // Completion starts with the focus, as when the user clicks into the box.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.ComboBox1->setFocus();
  QVERIFY(form.ComboBox1->lineEdit()->hasFocus());
  for (const QString& typed : typed_cases) {
    form.ComboBox1->clearEditText();
    QTest::keyClicks(form.ComboBox1->lineEdit(), typed);
    QCOMPARE(form.ComboBox1->currentText(), typed);
    QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Return);  // Start
    // Compared again after Enter, because that key could also accept a proposed completion.
    QCOMPARE(form.ComboBox1->currentText(), typed);
    // Neither file exists: the run is refused for the typed name.
    QVERIFY(answerer_->texts.last().startsWith("指定されたファイル \n" + typed + "は存在しません"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The message box took the activation, so window and box need the focus again before the next
    // path is typed.
    form.ComboBox1->setFocus();
  }
  QCOMPARE(answerer_->texts.size(), 2);
}

void MainWindowTest::droppedFileOrFolderGoesIntoTheInputBox() {
  WriteFile(Work("in/dropped.txt"), kMail);
  ostrel::ui::TForm1& form = StartProgram();
  QVERIFY(form.acceptDrops());
  // The line edits refuse drops themselves, which lets a drop over a box reach the form.
  QVERIFY(!form.ComboBox1->lineEdit()->acceptDrops() && !form.ComboBox2->lineEdit()->acceptDrops());
  // Sends the drag and the drop straight to the form and reports true only when both were
  // accepted. The drop is sent even after a refused drag, so the drop handler is tested on its own
  // as well.
  const auto drop = [&](const QList<QUrl>& urls, const QString& text = {}) {
    QMimeData data;
    if (!urls.isEmpty()) data.setUrls(urls);
    if (!text.isEmpty()) data.setText(text);
    const QPointF where(200, 15);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &dropped);
    return enter.isAccepted() && dropped.isAccepted();
  };
  QVERIFY(drop({QUrl::fromLocalFile(Work("in/dropped.txt"))}));
  QCOMPARE(form.ComboBox1->currentText(), Work("in/dropped.txt"));
  QVERIFY(drop({QUrl::fromLocalFile(Work("in"))}));
  QCOMPARE(form.ComboBox1->currentText(), Work("in"));
  // A web address is a URL but not a local file, so it is refused like plain text, and the box
  // keeps the folder dropped before.
  QVERIFY(!drop({QUrl("https://example.com/mail.txt")}));
  QVERIFY(!drop({}, "some text"));
  QCOMPARE(form.ComboBox1->currentText(), Work("in"));
  QCOMPARE(form.ComboBox2->currentText(), QString());
}

// Five-digit file counts and eight-digit line counts stay clear of the button row.
void MainWindowTest::countersHaveRoomOfTheirOwn() {
  ostrel::ui::TForm1& form = StartProgram();
  form.ShowFileCounter();
  form.ShowLineCounter();
  form.SetFileCounter("13525/19999Files");
  form.SetLineCounter("12345678lines");
  // Hiding writes the text still held back into Label4, so the measurement below sees the
  // eight-digit count.
  form.HideLineCounter();
  for (const QLabel* counter : {form.Label5, form.Label4}) {
    // Measures the drawn text and not the label, whose width says nothing about where the digits
    // end.
    const int text_right = counter->x() + counter->fontMetrics().horizontalAdvance(counter->text());
    QVERIFY2(text_right < form.CancelBtn->x(), qPrintable(counter->text()));
  }
}

// The labels widen for a long text and return to their designed size for a short one, as the last
// check shows.
void MainWindowTest::countersAreAsWideAsTheirText() {
  ostrel::ui::TForm1& form = StartProgram();
  form.ShowFileCounter();
  form.SetFileCounter("9828/9999Files");
  QVERIFY(form.Label5->width() >= form.Label5->fontMetrics().horizontalAdvance("9828/9999Files"));
  form.ShowLineCounter();
  form.SetLineCounter("123456789012lines");
  form.HideLineCounter();
  QCOMPARE(form.Label4->text(), "123456789012lines");
  QVERIFY(form.Label4->width() >=
          form.Label4->fontMetrics().horizontalAdvance("123456789012lines"));
  form.SetFileCounter("0/1Files");
  QCOMPARE(form.Label5->size(), QSize(94, 18));
}

void MainWindowTest::reachablePosition_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QList<QRect>>("screens");
  QTest::addColumn<QPoint>("expected");
  // Two screens side by side: the second starts at x = 1920, where the first one ends, and reaches
  // to 3200.
  const QRect left(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1280, 1024);
  QTest::newRow("inside") << QRect(310, 205, 427, 100) << QList{left} << QPoint(310, 205);
  QTest::newRow("on the second") << QRect(2000, 900, 427, 100) << QList{left, right}
                                 << QPoint(2000, 900);
  // The second screen is gone, so x is pulled back to 1920 - 427 = 1493. The height still fits, as
  // 900 + 100 is below 1080, so y stays.
  QTest::newRow("second gone") << QRect(2000, 900, 427, 100) << QList{left} << QPoint(1493, 900);
  // Both directions are corrected separately: x rises from -3000 to 0, and y falls from 9000 to
  // 1080 - 100 = 980.
  QTest::newRow("other scale") << QRect(-3000, 9000, 427, 100) << QList{left} << QPoint(0, 980);
  // Right of both screens, so the second one is nearer: x becomes 3200 - 427 = 2773.
  QTest::newRow("nearest of two") << QRect(3400, 50, 427, 100) << QList{left, right}
                                  << QPoint(2773, 50);
  // Covers x from 1700 to 2127, with 220 pixels on the first screen and 207 on the second. It is
  // moved wholly onto the first.
  QTest::newRow("across both") << QRect(1700, 10, 427, 100) << QList{left, right}
                               << QPoint(1493, 10);
  // Wider than the screen, so it cannot fit. The top left corner is put in view and the right side
  // runs over.
  QTest::newRow("larger") << QRect(-5, -5, 3000, 100) << QList{left} << QPoint(0, 0);
  // With no screen to fit into, the position comes back unchanged.
  QTest::newRow("no screen") << QRect(-5, -5, 427, 100) << QList<QRect>{} << QPoint(-5, -5);
}

void MainWindowTest::reachablePosition() {
  QFETCH(QRect, frame);
  QFETCH(QList<QRect>, screens);
  QFETCH(QPoint, expected);
  QCOMPARE(ostrel::ui::ReachablePosition(frame, screens), expected);
}

// The geometries are those of the design, without the counters' room. The access keys are B, R, C,
// S, T, A and E, so no two buttons share one.
void MainWindowTest::buttonsOfTheMainWindow_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QRect>("geometry");
  QTest::newRow("BitBtn5") << "BitBtn5"
                           << "&Browse" << QRect(352, 4, 65, 20);
  QTest::newRow("BitBtn6") << "BitBtn6"
                           << "B&rowse" << QRect(352, 26, 65, 20);
  QTest::newRow("CancelBtn") << "CancelBtn"
                             << "&Cancel" << QRect(102, 54, 56, 43);
  QTest::newRow("BitBtn3") << "BitBtn3"
                           << "&Setup" << QRect(168, 54, 56, 43);
  QTest::newRow("BitBtn4") << "BitBtn4"
                           << "S&tart" << QRect(234, 54, 56, 43);
  QTest::newRow("BitBtn2") << "BitBtn2"
                           << "&About" << QRect(299, 54, 56, 43);
  QTest::newRow("BitBtn1") << "BitBtn1"
                           << "&Exit" << QRect(365, 54, 56, 43);
}

void MainWindowTest::buttonsOfTheMainWindow() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QRect, geometry);
  ostrel::ui::TForm1& form = StartProgram();
  // Rows can carry only a name, since the buttons do not exist when the rows are made; at() throws
  // for a name that is not listed here.
  const std::map<QString, QToolButton*> buttons = {
      {"BitBtn5", form.BitBtn5}, {"BitBtn6", form.BitBtn6}, {"CancelBtn", form.CancelBtn},
      {"BitBtn3", form.BitBtn3}, {"BitBtn4", form.BitBtn4}, {"BitBtn2", form.BitBtn2},
      {"BitBtn1", form.BitBtn1}};
  QToolButton* button = buttons.at(name);
  QCOMPARE(button->text(), caption);
  // The room shifts the buttons to the right and changes neither their size nor their height in
  // the window.
  QCOMPARE(button->geometry(), geometry.translated(CounterRoom(form), 0));
}

void MainWindowTest::folderMaskFollowsTheExtensionAtFirstShow() {
  // StartProgram() is not used here, because the extension has to be set after the windows are
  // built and before the first show, which derives the mask from it.
  windows_ = std::make_unique<ProgramWindows>();
  FilterSettings.Kakuchoshi = "log";
  QCOMPARE(ostrel::settings::FolderMask, "*.*");
  windows_->Form1.show();
  QCOMPARE(ostrel::settings::FolderMask, "*.log");
}

// Goes through four starts over the same stored settings: Exit and Esc store the position, closing
// the window does not.
void MainWindowTest::exitStoresThePositionTheCloseBoxDoesNot() {
  StartProgram().move(310, 205);
  windows_->Form1.BitBtn1->click();
  QVERIFY(!windows_->Form1.isVisible());

  StartProgram();
  QCOMPARE(windows_->Form1.pos(), QPoint(310, 205));
  windows_->Form1.move(40, 50);
  // Closed at (40, 50), yet the next start is back at (310, 205), the position Exit stored.
  windows_->Form1.close();

  StartProgram();
  QCOMPARE(windows_->Form1.pos(), QPoint(310, 205));
  windows_->Form1.move(-3000, 9000);  // off every screen: stored, but shown within reach
  QTest::keyClick(&windows_->Form1, Qt::Key_Escape);
  QVERIFY(!windows_->Form1.isVisible());
  // The position is stored just as it was; it is the next start that brings it within the screen.
  QCOMPARE(ostrel::settings::LoadMainWindowPosition().MainLeft, -3000);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  StartProgram();
  QVERIFY(screen.contains(windows_->Form1.frameGeometry()));
  QCOMPARE(windows_->Form1.x(), screen.left());
}

// The stored position is the frame's; a frame put back on screen by its client area alone would
// leave the button row below the edge.
void MainWindowTest::restoredPositionKeepsTheWholeFrameOnScreen_data() {
  QTest::addColumn<QPoint>("stored");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // From here a client area of 100 rows would just fit, ending above the last row of the screen,
  // so the title bar alone decides whether the window has to move.
  QTest::newRow("at the bottom edge") << QPoint(100, screen.bottom() - 100);
  QTest::newRow("at the right edge") << QPoint(screen.right() - 430, 100);
  QTest::newRow("below the screen") << QPoint(100, screen.bottom() + 50);
}

void MainWindowTest::restoredPositionKeepsTheWholeFrameOnScreen() {
  QFETCH(QPoint, stored);
  // Saved before the program starts, since the position is read at start-up.
  ostrel::settings::SaveMainWindowPosition({.MainTop = stored.y(), .MainLeft = stored.x()});
  ostrel::ui::TForm1& form = StartProgram();
  // Without a frame the rows would fit as they are and the test would prove nothing, so a platform
  // that draws none fails here.
  QVERIFY(form.frameGeometry().height() > form.height());  // the platform draws a frame
  QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(form.frameGeometry()),
           qPrintable(QString("%1,%2").arg(form.frameGeometry().bottom()).arg(form.x())));
}

void MainWindowTest::settingsFailuresAreShownAndExitStaysOpen() {
  QDir().mkpath(Data("registry.db"));  // a folder where the settings database belongs
  ostrel::ui::TForm1& form = StartProgram();
  QVERIFY(!answerer_->texts.isEmpty());  // the position could not be read
  QCOMPARE(form.pos(), QPoint(0, 0));
  // Start-up may report more than one failure, so the message from Exit is counted from this
  // number.
  const qsizetype shown = answerer_->texts.size();
  form.BitBtn1->click();
  QCOMPARE(answerer_->texts.size(), shown + 1);
  QVERIFY(answerer_->texts.last().contains("registry.db"));
  QVERIFY(form.isVisible());  // Exit ends there: the position was not stored
}

// The first line of each list is the latest path and fills its box. The older entry counts too,
// although this test creates no such file.
void MainWindowTest::recentPathsFillTheBoxes() {
  const QString newest = Work("in/newest.txt");
  // The letter é takes two bytes in UTF-8 and 𠮷 lies outside the 16-bit range, so a conversion
  // that loses either would change the path.
  const QString output = Work("out/é 𠮷.txt");
  WriteFile(newest, kMail);
  QDir().mkpath(Work("out"));
  WriteFile(Data("Hakot.DAT"), newest.toUtf8() + "\r\n/in/older.txt\r\n");
  WriteFile(Data("sukuri.DAT"), output.toUtf8() + "\r\n");
  ostrel::ui::TForm1& form = StartProgram();
  QCOMPARE(form.ComboBox1->currentText(), newest);
  QCOMPARE(form.ComboBox1->count(), 2);
  QCOMPARE(form.ComboBox2->currentText(), output);
  // The file dialogs start at the boxes' files.
  QCOMPARE(form.OpenDialog1->directory().absolutePath(), Work("in"));
  QCOMPARE(form.OpenDialog1->selectedFiles().value(0), newest);
  QCOMPARE(form.SaveDialog1->directory().absolutePath(), Work("out"));
}

void MainWindowTest::browseFollowsThePattern() {
  const QString chosen = Work("chosen.TXT");
  WriteFile(chosen, kMail);
  ostrel::ui::TForm1& form = StartProgram();
  QStringList shown;
  // Stands in for the file dialog: it records the title and gives a path only if the text filter
  // is preselected, so a wrong start filter leaves the box unchanged.
  form.ChooseFile = [&](QFileDialog& dialog) -> std::optional<QString> {
    shown << dialog.windowTitle();
    if (dialog.selectedNameFilter() != "テキストファイル(*.txt)") return {};
    return chosen;
  };
  FilterSettings.FileFol = ostrel::engine::FileToFile;
  form.BitBtn5->click();
  form.BitBtn6->click();
  QCOMPARE(shown, QStringList({"作業対象ファイル", "出力ファイル"}));
  // Both boxes end up with the same path, as the replaced function gives the same answer to either
  // dialog.
  QCOMPARE(form.ComboBox1->currentText(), chosen);
  QCOMPARE(form.ComboBox2->currentText(), chosen);

  // Folder to file: the input is a folder, the output a file.
  FilterSettings.FileFol = ostrel::engine::FolderToFile;
  form.ComboBox1->setEditText("kept");
  form.ComboBox2->setEditText({});
  form.BitBtn5->click();
  // The folder picker does not go through ChooseFile, so it shows up with the answerer, which
  // cancels it.
  QCOMPARE(answerer_->dialogs, QStringList({"フォルダーの参照"}));
  QCOMPARE(form.ComboBox1->currentText(), "kept");  // left with Cancel
  form.BitBtn6->click();
  QCOMPARE(shown, QStringList({"作業対象ファイル", "出力ファイル", "出力ファイル"}));
  QCOMPARE(form.ComboBox2->currentText(), chosen);
  answerer_->dialogs.clear();

  // Beyond the patterns, neither does anything.
  FilterSettings.FileFol = -1;
  form.BitBtn5->click();
  form.BitBtn6->click();
  QCOMPARE(shown.size(), 3);
  QCOMPARE(answerer_->dialogs, QStringList());

  // The dialog itself: cancelled, it leaves the box alone.
  form.ChooseFile = ostrel::ui::RunFileDialog;
  FilterSettings.FileFol = ostrel::engine::FileToFile;
  form.BitBtn5->click();
  QCOMPARE(answerer_->dialogs, QStringList({"作業対象ファイル"}));
  QCOMPARE(form.ComboBox1->currentText(), "kept");
}

// The text of a box decides where its picker opens, for input and output alike, and only OK writes
// back into the box.
void MainWindowTest::folderPickerOpensAtTheBoxAndCancelKeepsIt() {
  QDir().mkpath(Work("mail/2001"));
  ostrel::ui::TForm1& form = StartProgram();
  FilterSettings.FileFol = ostrel::engine::FolderToFolder;
  form.ComboBox1->setEditText(Work("mail"));
  // The handler reads this flag by reference, so one handler serves the cancelled and the accepted
  // picker.
  bool accept = false;
  QString preselected;
  answerer_->on_dialog = [&](QWidget* window) {
    auto* dialog = qobject_cast<ostrel::ui::FolderDialog*>(window);
    QVERIFY(dialog != nullptr);
    preselected = dialog->PathOf(dialog->Tree()->currentIndex());
    QVERIFY(dialog->OkButton()->isEnabled());
    // The main window's picker does not use the option to show the path, so its status line stays
    // empty even with a folder selected.
    QVERIFY(dialog->StatusLine()->text().isEmpty());
    if (accept) dialog->SetSelection(Work("mail/2001"));
    dialog->SendCommand(accept ? ostrel::ui::kOkCommand : ostrel::ui::kCancelCommand);
  };
  form.BitBtn5->click();
  QCOMPARE(preselected, Work("mail"));
  QCOMPARE(form.ComboBox1->currentText(), Work("mail"));

  accept = true;
  form.BitBtn5->click();
  QCOMPARE(form.ComboBox1->currentText(), Work("mail/2001"));
  QCOMPARE(form.BrowseFolder1->Directory, Work("mail/2001"));

  form.ComboBox2->setEditText(Work("mail/2001"));
  form.BitBtn6->click();
  QCOMPARE(preselected, Work("mail/2001"));
}

void MainWindowTest::setupAndAboutShowTheirWindows() {
  ostrel::ui::TForm1& form = StartProgram();
  QString about_version;
  // One handler for both windows: the cast tells the About box from Setup, which is simply
  // rejected.
  answerer_->on_dialog = [&](QWidget* window) {
    if (auto* about = qobject_cast<ostrel::ui::TForm2*>(window)) {
      about_version = about->Label1->text();
      QCOMPARE(about->height(), 137);              // and as wide as its lines need, at least 200
      QVERIFY(!about->Image1->pixmap().isNull());  // the icon comes from the resources
      about->BitBtn1->click();
    } else {
      qobject_cast<QDialog*>(window)->reject();
    }
  };
  form.BitBtn2->click();
  form.BitBtn3->click();
  // Only the start of the line could be written as a literal; the version is taken from kVersion,
  // so a new version does not break the test.
  QCOMPARE(about_version, "Ostrel " + QString::fromUtf8(ostrel::kVersion.data()));
  QCOMPARE(answerer_->dialogs, QStringList({"Ostrel", "設定"}));
}

void MainWindowTest::runOnEachPattern_data() {
  QTest::addColumn<int>("pattern");
  QTest::newRow("FileToFile") << ostrel::engine::FileToFile;
  QTest::newRow("FolderToFolder") << ostrel::engine::FolderToFolder;
  QTest::newRow("FolderToFile") << ostrel::engine::FolderToFile;
}

void MainWindowTest::runOnEachPattern() {
  QFETCH(int, pattern);
  // Catches the URLs the program opens after a run, so no other program is started.
  ostrel::testutil::UrlRecorder opened;
  ostrel::ui::TForm1& form = StartProgram();
  FilterSettings.FileFol = pattern;
  QString input, output, written;
  if (pattern == ostrel::engine::FileToFile) {
    input = Work("in/a.txt");
    output = written = Work("out.txt");
    WriteFile(input, kMail);
  } else {
    input = Work("in");
    WriteFile(Work("in/a.txt"), kMail);
    WriteFile(Work("in/b.txt"), kMail);
    output = pattern == ostrel::engine::FolderToFolder ? Work("out") : Work("all.txt");
    // For folder to folder the second file is checked, which shows that the run went on after the
    // first one.
    written = pattern == ostrel::engine::FolderToFolder ? Work("out/b.txt") : output;
  }
  form.ComboBox1->setEditText(input);
  form.ComboBox2->setEditText(output);
  form.BitBtn4->click();

  QCOMPARE(answerer_->texts, QStringList({"完了しました"}));
  const QByteArray result = ReadFile(written);
  QVERIFY(result.contains("Subject: hello\r\n"));
  QVERIFY(!result.contains("X-Mailer"));
  QVERIFY(!result.contains("Received"));
  // Folder to file joins a.txt and b.txt into one output, hence two mails there and one in the
  // other patterns.
  QCOMPARE(result.count("Subject: hello"), pattern == ostrel::engine::FolderToFile ? 2 : 1);
  QCOMPARE(ReadFile(Data("Hakot.DAT")), input.toUtf8() + "\r\n");
  QCOMPARE(ReadFile(Data("sukuri.DAT")), output.toUtf8() + "\r\n");
  QCOMPARE(form.ComboBox1->currentText(), input);
  QCOMPARE(form.Label4->text(), "0");
  QVERIFY(!form.Label4->isVisible() && !form.Label5->isVisible() && !form.CancelBtn->isVisible());
  // What gets opened is the output as typed in the box, so a folder for folder to folder and not a
  // file inside it.
  QCOMPARE(opened.urls, QList<QUrl>({QUrl::fromLocalFile(output)}));
}

void MainWindowTest::warningAndNoMatchComeBeforeTheCompletion() {
  ostrel::ui::TForm1& form = StartProgram();
  // Cleared after StartProgram(), which fills it in. The empty separator is what brings the
  // warning.
  FilterSettings.HonbunSep.clear();  // body lines unprotected
  FilterSettings.FileFol = ostrel::engine::FolderToFolder;
  ostrel::settings::FolderMask = "*.eml";
  // A Maildir name has no .eml ending, so the mask matches nothing and the run completes without a
  // file.
  WriteFile(Work("Maildir/cur/1734000037.M1P4001.host:2,RS"), kMail);
  form.ComboBox1->setEditText(Work("Maildir/cur"));
  form.ComboBox2->setEditText(Work("out"));
  FilterSettings.OpenCheck = false;
  form.BitBtn4->click();
  // The list is compared as a whole, so the order counts: warning first, then the folder without a
  // match, then the completion.
  QCOMPARE(
      answerer_->texts,
      QStringList({"警告: セパレータが空のため、本文の行は保護されません"
                   "（設定の「その他」でメールセパレータを指定してください）",
                   "フォルダ " + Work("Maildir/cur") + " には *.eml に合うファイルがありません",
                   "完了しました"}));
}

void MainWindowTest::appendQuestionAnsweredYesOrNo() {
  ostrel::ui::TForm1& form = StartProgram();
  WriteFile(Work("in.txt"), kMail);
  // Ends without a line break on purpose. Appending has to add CR LF first, or the old last line
  // and the first header would run together.
  WriteFile(Work("out.txt"), "old line");
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));

  answerer_->yes_answers = {false};
  form.BitBtn4->click();
  // After No there is just the question. No completion follows, the output is unchanged and the
  // path is not remembered.
  QCOMPARE(answerer_->texts.size(), 1);
  QCOMPARE(answerer_->texts.first(),
           "保存先ファイル \n" + Work("out.txt") +
               " は既に存在します。\n保存先ファイルの最後に追加しますか？");
  QCOMPARE(ReadFile(Work("out.txt")), QByteArray("old line"));
  QCOMPARE(ReadFile(Data("Hakot.DAT")), QByteArray());

  answerer_->yes_answers = {true};
  FilterSettings.OpenCheck = false;
  form.BitBtn4->click();
  QCOMPARE(answerer_->texts.last(), "完了しました");
  QVERIFY(ReadFile(Work("out.txt")).startsWith("old line\r\nFrom: a@example.com\r\n"));
}

void MainWindowTest::refusalShowsItsMessageAndChangesNothing() {
  ostrel::ui::TForm1& form = StartProgram();
  form.ComboBox1->setEditText(Work("<b>missing</b>.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  form.BitBtn4->click();
  QCOMPARE(answerer_->texts.size(), 1);
  // Shown as plain text: the markup-like path comes through as typed, CR LF as a line break.
  QVERIFY(answerer_->texts.first().startsWith("指定されたファイル \n" + Work("<b>missing</b>.txt") +
                                              "は存在しません。\n"));
  // The input is missing, so the run is refused before it creates any output.
  QVERIFY(!QFileInfo::exists(Work("out.txt")));
  QVERIFY(!form.CancelBtn->isVisible());
}

namespace {

// The real file system, except that opening a file to read it runs out of memory.
class NoMemoryToRead final : public ostrel::platform::ForwardingFileSystem {
 public:
  // Throws whatever the path; the other calls are passed on, so the run gets as far as reading its
  // input.
  std::unique_ptr<ostrel::platform::InputFile> OpenForReading(const std::string&) override {
    throw std::bad_alloc();
  }
};

}  // namespace

// A failure that is not the file system's (here: no memory) is a message box too; the window
// is idle again and the next run works.
void MainWindowTest::anyFailureOfARunIsAMessageBox() {
  WriteFile(Work("in.txt"), kMail);
  ostrel::ui::TForm1& form = StartProgram();
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  {
    // The disk is declared before the override, so at the end of the block the override is lifted
    // before the disk it points to is destroyed.
    NoMemoryToRead disk;
    const ostrel::platform::ScopedFileSystemOverride use_disk(disk);
    form.BitBtn4->click();
  }
  QCOMPARE(answerer_->texts, QStringList({"メモリが足りないため、処理を中止しました"}));
  QVERIFY(!QFileInfo::exists(Work("out.txt")));
  QVERIFY(!form.CancelBtn->isVisible());
  QVERIFY(QApplication::overrideCursor() == nullptr);
  form.BitBtn4->click();
  // Asks for contains() and not equality, because opening the output is still on and may add a
  // message of its own.
  QVERIFY(answerer_->texts.contains("完了しました"));
  QVERIFY(QFileInfo::exists(Work("out.txt")));
}

void MainWindowTest::keysReachTheCommands() {
  ostrel::ui::TForm1& form = StartProgram();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.ComboBox1->setFocus();
  // Both boxes are empty, so the refusal is the sign that Enter reached Start.
  QTest::keyClick(form.ComboBox1, Qt::Key_Return);  // Start is the default button
  QCOMPARE(answerer_->texts, QStringList({"処理対象ファイル名を指定して下さい"}));
  // An access key clicks its button a moment later, as a pressed button shows. Access keys
  // work in the active window only, which the message box has just taken away.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);  // S&tart
  QTRY_COMPARE(answerer_->texts.size(), 2);
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);  // &About
  QTRY_COMPARE(answerer_->dialogs, QStringList({"Ostrel"}));
  form.BitBtn2->setFocus();
  QTest::keyClick(form.BitBtn2, Qt::Key_Return);  // a focused button takes Enter itself
  QCOMPARE(answerer_->dialogs.size(), 2);
  // Still two messages: Enter on the focused About button did not start a run as well.
  QCOMPARE(answerer_->texts.size(), 2);
}

void MainWindowTest::completionSoundIsStarted() {
  ostrel::ui::TForm1& form = StartProgram();
  WriteFile(Work("in.txt"), kMail);
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  answerer_->on_dialog = [](QWidget*) {};
  FilterSettings.OpenCheck = false;
  FilterSettings.SoundCheck = true;
  FilterSettings.SoundEdit = "/no/such/sound.wav";  // not played, and not reported
  form.BitBtn4->click();
  QCOMPARE(answerer_->texts, QStringList({"完了しました"}));
  // The sound object is a child of the form, which makes it possible to find it without a member
  // for it.
  auto* sound = form.findChild<QSoundEffect*>();
  QVERIFY(sound != nullptr);
  // The source is set although the file is missing, and the completion stays the only message.
  QCOMPARE(sound->source(), QUrl::fromLocalFile("/no/such/sound.wav"));
}

void MainWindowTest::cancelDuringARun() {
  ostrel::ui::TForm1& form = StartProgram();
  FilterSettings.FileFol = ostrel::engine::FolderToFile;
  // The files have to be long enough for the run to handle events before it is finished, otherwise
  // the click would come too late.
  WriteFile(Work("in/a.txt"), LongMail(2000));
  WriteFile(Work("in/b.txt"), LongMail(2000));
  form.ComboBox1->setEditText(Work("in"));
  form.ComboBox2->setEditText(Work("all.txt"));
  bool cancel_shown = false;
  // Queued before Start and run by the first event handling inside the run, where the counter and
  // Cancel must already be visible.
  QTimer::singleShot(0, &form, [&] {
    cancel_shown = form.CancelBtn->isVisible() && form.Label4->isVisible();
    form.CancelBtn->click();
  });
  form.BitBtn4->click();

  QVERIFY(cancel_shown);
  QVERIFY(RunContext.CancelRequested);
  QCOMPARE(answerer_->texts, QStringList({"中断しました"}));
  // A cancelled run leaves no partial output behind and does not enter the list of recent paths.
  QVERIFY(!QFileInfo::exists(Work("all.txt")));
  QCOMPARE(ReadFile(Data("Hakot.DAT")), QByteArray());
  QVERIFY(!form.Label4->isVisible() && !form.Label5->isVisible() && !form.CancelBtn->isVisible());
}

void MainWindowTest::settingsChangedDuringARunApplyToTheRest() {
  ostrel::testutil::UrlRecorder opened;  // the dialog loads the stored settings: opening is on
  ostrel::ui::TForm1& form = StartProgram();
  WriteFile(Work("in.txt"), LongMail(500));
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  answerer_->on_dialog = [&](QWidget* window) {
    auto* dialog = qobject_cast<ostrel::settings::THedderSakujoForm*>(window);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->Subject->isChecked());
    dialog->Subject->click();  // the field changes at once; Cancel undoes nothing
    dialog->BitBtn2->click();
  };
  // Opens Setup from inside the run, which goes on only after the handler above has closed the
  // dialog.
  QTimer::singleShot(0, &form, [&] { form.BitBtn3->click(); });
  form.BitBtn4->click();

  QCOMPARE(answerer_->dialogs, QStringList({"設定"}));
  QCOMPARE(answerer_->texts, QStringList({"完了しました"}));
  QVERIFY(!FilterSettings.SUBJECT);
  const QByteArray result = ReadFile(Work("out.txt"));
  QCOMPARE(result.count("From: a@example.com"), 500);
  // Zero for all 500 mails, the first one included: the run handles events before it decides about
  // the first Subject line.
  QCOMPARE(result.count("Subject:"), 0);
}

void MainWindowTest::patternSwitchedDuringARunStopsIt_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::newRow("folder to file -> folder")
      << ostrel::engine::FolderToFile << ostrel::engine::FolderToFolder;
  QTest::newRow("folder -> folder to file")
      << ostrel::engine::FolderToFolder << ostrel::engine::FolderToFile;
  QTest::newRow("file -> folder to file")
      << ostrel::engine::FileToFile << ostrel::engine::FolderToFile;
}

// As Setup would switch it: the change reaches the run at its first pump.
void MainWindowTest::patternSwitchedDuringARunStopsIt() {
  QFETCH(int, from);
  QFETCH(int, to);
  ostrel::ui::TForm1& form = StartProgram();
  FilterSettings.FileFol = from;
  WriteFile(Work("in/a.txt"), LongMail(300));
  WriteFile(Work("in/b.txt"), LongMail(300));
  // The input must suit the pattern the run starts with: a folder for the two folder patterns, one
  // file otherwise.
  const bool folders = from != ostrel::engine::FileToFile;
  form.ComboBox1->setEditText(folders ? Work("in") : Work("in/a.txt"));
  form.ComboBox2->setEditText(from == ostrel::engine::FolderToFolder ? Work("out")
                                                                     : Work("all.txt"));
  QTimer::singleShot(0, &form, [&] { FilterSettings.FileFol = to; });
  form.BitBtn4->click();

  // The only message is the reason for the stop, so neither a completion nor an ordinary
  // cancellation is reported.
  QCOMPARE(answerer_->texts,
           QStringList({"処理中に処理パターンが変更されたため、処理を中止しました"}));
  QCOMPARE(ReadFile(Data("Hakot.DAT")), QByteArray());  // not remembered as a completed run
  QVERIFY(!form.Label4->isVisible() && !form.Label5->isVisible() && !form.CancelBtn->isVisible());
}

// The second click arrives while the first run is going. A run started twice would show in a
// second completion message or in more than 200 mails.
void MainWindowTest::secondStartDuringARunDoesNothing() {
  ostrel::ui::TForm1& form = StartProgram();
  WriteFile(Work("in.txt"), LongMail(200));
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  FilterSettings.OpenCheck = false;
  QTimer::singleShot(0, &form, [&] { form.BitBtn4->click(); });
  form.BitBtn4->click();
  QCOMPARE(answerer_->texts, QStringList({"完了しました"}));
  QCOMPARE(ReadFile(Work("out.txt")).count("From: a@example.com"), 200);
}

void MainWindowTest::closingDuringARunAsksToStopIt_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("stop");
  // Three ways to close times two answers make six rows, named for instance "Esc, No".
  for (const char* how : {"Exit", "Esc", "close box"}) {
    QTest::addRow("%s, Yes", how) << QString(how) << true;
    QTest::addRow("%s, No", how) << QString(how) << false;
  }
}

// The window may not vanish while a run goes on unseen: Yes stops the run as Cancel does and
// closes, No leaves both as they were.
void MainWindowTest::closingDuringARunAsksToStopIt() {
  QFETCH(QString, how);
  QFETCH(bool, stop);
  ostrel::ui::TForm1& form = StartProgram();
  WriteFile(Work("in.txt"), LongMail(2000));
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  FilterSettings.OpenCheck = false;
  // The answer to the question whether to stop: true stands for Yes.
  answerer_->yes_answers = {stop};
  QTimer::singleShot(0, &form, [&] {
    if (how == "Exit") form.BitBtn1->click();
    if (how == "Esc") QTest::keyClick(&form, Qt::Key_Escape);
    if (how == "close box") form.close();
  });
  form.BitBtn4->click();

  const QString question = "処理中です。処理を中止して終了しますか？";
  // Yes closes the window and sets the cancel request, No leaves the window open and the request
  // unset.
  QCOMPARE(form.isVisible(), !stop);
  QCOMPARE(RunContext.CancelRequested, stop);
  if (stop) {
    // The run's own boxes return at once behind the closed window.
    QCOMPARE(answerer_->texts, QStringList({question}));
    QVERIFY(!QFileInfo::exists(Work("out.txt")));
  } else {
    QCOMPARE(answerer_->texts, QStringList({question, "完了しました"}));
    // After No the run goes through to the end, with all 2000 mails in the output.
    QCOMPARE(ReadFile(Work("out.txt")).count("From: a@example.com"), 2000);
  }
}

// The line counter may hold a text back before showing it. A message box and hiding must both
// bring the label up to date first.
void MainWindowTest::counterIsFlushedBeforeBoxesAndHiding() {
  ostrel::ui::TForm1& form = StartProgram();
  form.ShowLineCounter();
  form.SetLineCounter("12lines");
  QString shown_with_box;
  answerer_->on_dialog = nullptr;
  // Fires in the message box's own event loop, so the label is read while the box is open.
  QTimer::singleShot(0, &form, [&] { shown_with_box = form.Label4->text(); });
  form.ShowInformation("x");
  QCOMPARE(shown_with_box, "12lines");
  form.SetLineCounter("13lines");
  form.HideLineCounter();
  QCOMPARE(form.Label4->text(), "13lines");
}

// QApplication keeps override cursors on a stack, where two sets would need two restores. Here one
// SetNormalCursor() is enough after two SetBusyCursor() calls, and a surplus one does no harm.
void MainWindowTest::busyCursorIsAState() {
  ostrel::ui::TForm1& form = StartProgram();
  form.SetBusyCursor();
  form.SetBusyCursor();
  QVERIFY(QApplication::overrideCursor() != nullptr);
  form.SetNormalCursor();
  QVERIFY(QApplication::overrideCursor() == nullptr);
  form.SetNormalCursor();
  QVERIFY(QApplication::overrideCursor() == nullptr);
}

void MainWindowTest::f1OpensTheHelpOfTheActiveWindow() {
  ostrel::testutil::UrlRecorder opened;
  ostrel::ui::HelpKeyFilter help_keys;
  // Installed on the application, the filter sees F1 in whichever window has it, including the
  // modal dialogs.
  qApp->installEventFilter(&help_keys);
  ostrel::ui::TForm1& form = StartProgram();
  QTest::keyClick(form.ComboBox1, Qt::Key_F1);
  // Presses F1 inside each dialog before rejecting it, so Setup and About each add one opened URL.
  answerer_->on_dialog = [&](QWidget* window) {
    QTest::keyClick(window, Qt::Key_F1);
    qobject_cast<QDialog*>(window)->reject();
  };
  form.BitBtn3->click();
  form.BitBtn2->click();
  qApp->removeEventFilter(&help_keys);

  QCOMPARE(opened.urls.size(), 3);
  const QStringList fragments = {opened.urls[0].fragment(), opened.urls[1].fragment(),
                                 opened.urls[2].fragment()};
  // In the order of the key presses: main window, Setup, About. The fragment picks the topic
  // within the one help file.
  QCOMPARE(fragments, QStringList({"context-1", "context-5", "context-9"}));
  QVERIFY(QFileInfo(opened.urls[0].toLocalFile()).isFile());
}

void MainWindowTest::whatCannotBeOpenedIsReported() {
  // No handler for files: the offscreen desktop opens nothing.
  ostrel::ui::HelpKeyFilter help_keys;
  qApp->installEventFilter(&help_keys);
  ostrel::ui::TForm1& form = StartProgram();
  QTest::keyClick(form.ComboBox1, Qt::Key_F1);
  qApp->removeEventFilter(&help_keys);
  QCOMPARE(answerer_->texts.size(), 1);
  // The expected message is built from the same lookup the program uses, as the folder of the test
  // program is not known beforehand.
  const QString help = ostrel::ui::HelpFilePath(QCoreApplication::applicationDirPath());
  QCOMPARE(answerer_->texts.first(), ostrel::ui::CannotOpenMessage(help));
  QVERIFY(answerer_->texts.first().contains("index.html"));

  WriteFile(Work("in.txt"), kMail);
  form.ComboBox1->setEditText(Work("in.txt"));
  form.ComboBox2->setEditText(Work("out.txt"));
  form.BitBtn4->click();
  // mid(1) skips the help message. The run counts as completed before its output fails to open, so
  // both texts appear in that order.
  QCOMPARE(answerer_->texts.mid(1),
           QStringList({"完了しました", ostrel::ui::CannotOpenMessage(Work("out.txt"))}));
}

// Two places are tried: first a help folder next to the program, then share/ostrel/help beside its
// bin folder.
void MainWindowTest::helpIsFoundBesideAnInstalledProgram() {
  WriteFile(Work("usr/share/ostrel/help/index.html"), "<html></html>");
  QDir().mkpath(Work("usr/bin"));
  QCOMPARE(ostrel::ui::HelpFilePath(Work("usr/bin")), Work("usr/share/ostrel/help/index.html"));
  // Now both files exist, and the one next to the program is preferred.
  WriteFile(Work("usr/bin/help/index.html"), "<html></html>");
  QCOMPARE(ostrel::ui::HelpFilePath(Work("usr/bin")), Work("usr/bin/help/index.html"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
