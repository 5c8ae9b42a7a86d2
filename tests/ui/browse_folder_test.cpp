// TBrowseFolder driven through its dialog: preselection, the choice and Cancel, OK enabling,
// the extra button and its setters, the status line, centring, the root and the owner.
#include "ui/BrowseFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "ui/main_form.h"
#include "ui/shorten_path.h"

using ostrel::ui::FolderDialog;
using ostrel::ui::TBrowseFolder;

namespace {

// Runs Execute() with `while_open` called inside the dialog's own loop, after it has been
// initialised; `while_open` ends by closing the dialog.
bool ExecuteWith(TBrowseFolder& browser, const std::function<void(FolderDialog&)>& while_open) {
  // The zero timer is queued before Execute() blocks, so it can fire only when an event loop runs,
  // and that is the dialog's. The captures by reference hold because Execute() returns after the
  // dialog has closed.
  QTimer::singleShot(0, [&] {
    FolderDialog* dialog = browser.DialogHandle();
    // With no dialog the callback is skipped, which is why several tests start their locals at
    // values that the later checks reject.
    if (dialog == nullptr) return;
    // A check that fails inside while_open returns from that lambda and not from the test, so
    // control still comes back here to close the dialog.
    while_open(*dialog);
    // Callbacks that just read state leave the dialog open as well; for them this reject is what
    // ends Execute().
    if (dialog->isVisible()) dialog->reject();  // a failed check must not leave it open
  });
  return browser.Execute();
}

// Reads the tree's current index, so calling it before SetSelection() gives the preselected
// folder.
QString Current(FolderDialog& dialog) { return dialog.PathOf(dialog.Tree()->currentIndex()); }

}  // namespace

// Qt Test runs the private slots in the order declared. Each slot builds its own TBrowseFolder,
// while the folders below work_ are shared by the whole object.
class BrowseFolderTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row. mkpath() also succeeds when the folders
  // already exist, so the repeated calls do no harm.
  void init() {
    QVERIFY(work_.isValid());
    QDir(work_.path()).mkpath("mail/2001/archive/customers/tokyo-office");
  }

  void newInstanceDefaults();
  // Qt Test finds the rows of a test by the _data suffix, so the two names have to change
  // together.
  void customButtonWidthOfZeroOrLessIs75_data();
  void customButtonWidthOfZeroOrLessIs75();
  void okReturnsTheChosenFolder();
  void cancelKeepsDirectoryAndTheLastSelection();
  void missingDirectoryOpensAtTheTop();
  void okEnabledOnlyWithAFileSystemPath();
  void settersReachAnOpenButtonOnly();
  void checkBoxReachesCheckedOnlyOnOk();
  void extraButtonCommandStaysWithTheComponent();
  void statusLineShowsTheShortenedPath();
  void centredAQuarterDownTheActiveWindow();
  void rootFolderLimitsTheTree();
  void ownerWindowInOrder();

 private:
  // Joins the names without looking at the disk, so it can also name a folder that is missing, as
  // missingDirectoryOpensAtTheTop does.
  QString Path(const QString& name) const { return work_.path() + "/" + name; }
  // Deleted with its contents when the test object goes, so a folder one test adds, such as
  // Desktop/inbox, is there for the tests after it.
  QTemporaryDir work_;
};

void BrowseFolderTest::newInstanceDefaults() {
  TBrowseFolder browser;
  QCOMPARE(browser.Flags, ostrel::ui::bfFileSysDirsOnly | ostrel::ui::bfStatusText);
  QCOMPARE(browser.RootFolder, ostrel::ui::foDesktopExpanded);
  QCOMPARE(browser.CustomButtonWidth(), 75);
  QVERIFY(browser.CustomButtonEnabled());
  QCOMPARE(browser.CustomButtonType, ostrel::ui::btPushButton);
  QVERIFY(!browser.CustomButtonVisible && !browser.CustomButtonChecked);
  QVERIFY(!browser.ShowPathInStatusArea && !browser.SyncCustomButton);
  QVERIFY(browser.Directory.isEmpty() && browser.Title.isEmpty());
  QVERIFY(browser.CustomButtonCaption().isEmpty());
  QVERIFY(!browser.OnInitialized && !browser.OnSelectionChanged && !browser.OnCustomButtonClick);
}

// The border lies between 0 and 1: 0 and -20 are stored as 75, while 1 and 140 are kept as
// written.
void BrowseFolderTest::customButtonWidthOfZeroOrLessIs75_data() {
  QTest::addColumn<int>("written");
  QTest::addColumn<int>("stored");
  QTest::newRow("zero") << 0 << 75;
  QTest::newRow("negative") << -20 << 75;
  QTest::newRow("one") << 1 << 1;
  QTest::newRow("wide") << 140 << 140;
}

void BrowseFolderTest::customButtonWidthOfZeroOrLessIs75() {
  QFETCH(int, written);
  QFETCH(int, stored);
  TBrowseFolder browser;
  browser.SetCustomButtonWidth(written);
  QCOMPARE(browser.CustomButtonWidth(), stored);
}

// Follows one choice to its end: mail/2001 is preselected, mail is selected in its place, and OK
// carries mail back into the component.
void BrowseFolderTest::okReturnsTheChosenFolder() {
  TBrowseFolder browser;
  browser.Directory = Path("mail/2001");
  QString preselected;
  QList<QString> reported;
  // Runs during Execute(), for the preselection too. It checks that the index it is given and the
  // path it is given name the same folder.
  browser.OnSelectionChanged = [&](TBrowseFolder& sender, FolderDialog* dialog,
                                   const QModelIndex& item, const QString& directory) {
    QCOMPARE(&sender, &browser);
    QCOMPARE(dialog->PathOf(item), directory);
    reported << directory;
  };
  const bool chosen = ExecuteWith(browser, [&](FolderDialog& dialog) {
    // Must be read before SetSelection(), which moves the current index.
    preselected = Current(dialog);
    dialog.SetSelection(Path("mail"));
    dialog.OkButton()->click();
  });
  QVERIFY(chosen);
  QCOMPARE(preselected, Path("mail/2001"));
  // Two reports in this order: the preselection on opening, then the new choice. Clicking OK adds
  // no third one.
  QCOMPARE(reported, QList<QString>({Path("mail/2001"), Path("mail")}));
  QCOMPARE(browser.Directory, Path("mail"));
  QCOMPARE(browser.SelectedPath(), Path("mail"));
  QCOMPARE(browser.DisplayName(), "mail");
  QVERIFY(browser.DialogHandle() == nullptr);
}

// Directory and SelectedPath() part here: the first changes on OK, the second follows the
// highlight even when the dialog is cancelled.
void BrowseFolderTest::cancelKeepsDirectoryAndTheLastSelection() {
  TBrowseFolder browser;
  browser.Directory = Path("mail/2001");
  const bool chosen = ExecuteWith(browser, [&](FolderDialog& dialog) {
    dialog.SetSelection(Path("mail"));
    dialog.SendCommand(ostrel::ui::kCancelCommand);
  });
  QVERIFY(!chosen);
  QCOMPARE(browser.Directory, Path("mail/2001"));
  QCOMPARE(browser.SelectedPath(), Path("mail"));
}

// A folder that does not exist is no error. The tree starts at "/", and since the dialog ends
// without OK, Directory keeps the missing name.
void BrowseFolderTest::missingDirectoryOpensAtTheTop() {
  TBrowseFolder browser;
  browser.Directory = Path("no such folder");
  QString opened_at;
  ExecuteWith(browser, [&](FolderDialog& dialog) { opened_at = Current(dialog); });
  QCOMPARE(opened_at, "/");
  QCOMPARE(browser.Directory, Path("no such folder"));
}

void BrowseFolderTest::okEnabledOnlyWithAFileSystemPath() {
  // Assigning Flags replaces the whole default set, so bfStatusText is off in both rounds and the
  // rule is shown not to depend on bfFileSysDirsOnly.
  for (const auto flags : {ostrel::ui::TBrowseInfoFlagSet(ostrel::ui::bfFileSysDirsOnly),
                           ostrel::ui::TBrowseInfoFlagSet(ostrel::ui::bfBrowseForComputer)}) {
    TBrowseFolder browser;
    browser.Flags = flags;
    browser.CustomButtonVisible = true;
    // Ties the extra button to OK, so both have to be enabled on a folder and disabled on nothing.
    browser.SyncCustomButton = true;
    browser.Directory = Path("mail");
    // These start opposite to the expected values, so the checks fail if the callback never runs.
    bool ok_on_folder = false, button_on_folder = false;
    bool ok_on_nothing = true, button_on_nothing = true;
    QString path_on_nothing = "unset";
    ExecuteWith(browser, [&](FolderDialog& dialog) {
      ok_on_folder = dialog.OkButton()->isEnabled();
      button_on_folder = browser.CustomButtonHandle()->isEnabled();
      // An invalid index clears the selection, which leaves no file system path for OK to return.
      dialog.Tree()->setCurrentIndex(QModelIndex());
      ok_on_nothing = dialog.OkButton()->isEnabled();
      button_on_nothing = browser.CustomButtonHandle()->isEnabled();
      path_on_nothing = browser.SelectedPath();
    });
    QVERIFY(ok_on_folder && button_on_folder);
    QVERIFY(!ok_on_nothing && !button_on_nothing);
    QCOMPARE(path_on_nothing, QString());
    QVERIFY(!browser.CustomButtonEnabled());  // kept by the setter after the dialog has gone
  }
}

// Compares what a setter does while the dialog is open with what it does once the dialog is
// closed. Caption and enabled state reach a live button, the width does not.
void BrowseFolderTest::settersReachAnOpenButtonOnly() {
  TBrowseFolder browser;
  browser.CustomButtonVisible = true;
  browser.SetCustomButtonCaption("&Pick");
  browser.SetCustomButtonWidth(90);
  QRect created;
  QString caption_then;
  bool enabled_then = true;
  int width_then = 0;
  // Runs inside Execute() once the button exists, so geometry() here shows the caption and width
  // set before opening.
  browser.OnInitialized = [&](TBrowseFolder& sender, FolderDialog* dialog) {
    QCOMPARE(dialog, sender.DialogHandle());
    QAbstractButton* button = sender.CustomButtonHandle();
    created = button->geometry();
    sender.SetCustomButtonCaption("&Other");
    sender.SetCustomButtonEnabled(false);
    sender.SetCustomButtonWidth(200);  // an open dialog keeps its button as it is
    caption_then = button->text();
    enabled_then = button->isEnabled();
    width_then = button->width();
  };
  ExecuteWith(browser, [](FolderDialog&) {});
  // The 90 is the width set before opening. The 200 written by the handler shows up only in the
  // component's own value at the end.
  QCOMPARE(created, QRect(12, 270, 90, 23));
  QCOMPARE(caption_then, "&Other");
  QVERIFY(!enabled_then);
  QCOMPARE(width_then, 90);

  // With the button gone the setters have nothing to update and just store, which the getters
  // below confirm.
  QVERIFY(browser.CustomButtonHandle() == nullptr);
  browser.SetCustomButtonCaption("closed");
  browser.SetCustomButtonEnabled(true);
  QCOMPARE(browser.CustomButtonCaption(), "closed");
  QVERIFY(browser.CustomButtonEnabled());
  QCOMPARE(browser.CustomButtonWidth(), 200);
}

// Three dialogs in a row on one component, each clicking the box once: Cancel leaves the stored
// state false, OK turns it true, and the next OK turns it false again.
void BrowseFolderTest::checkBoxReachesCheckedOnlyOnOk() {
  TBrowseFolder browser;
  browser.CustomButtonVisible = true;
  browser.CustomButtonType = ostrel::ui::btCheckBox;
  browser.Directory = Path("mail");
  bool shown_checked = true;
  // Builds a callback for each run. The command is copied because the parameter is gone by the
  // time the dialog calls the lambda; the rest outlives it and is held by reference.
  auto toggle_then = [&](int command) {
    return [&, command](FolderDialog&) {
      auto* box = qobject_cast<QCheckBox*>(browser.CustomButtonHandle());
      QVERIFY(box != nullptr);
      shown_checked = box->isChecked();
      box->click();
      browser.DialogHandle()->SendCommand(command);
    };
  };
  QVERIFY(!ExecuteWith(browser, toggle_then(ostrel::ui::kCancelCommand)));
  QVERIFY(!shown_checked);
  QVERIFY(!browser.CustomButtonChecked);

  QVERIFY(ExecuteWith(browser, toggle_then(ostrel::ui::kOkCommand)));
  QVERIFY(browser.CustomButtonChecked);

  QVERIFY(ExecuteWith(browser, toggle_then(ostrel::ui::kOkCommand)));
  QVERIFY(shown_checked);  // the next dialog starts from the stored state
  QVERIFY(!browser.CustomButtonChecked);
}

void BrowseFolderTest::extraButtonCommandStaysWithTheComponent() {
  TBrowseFolder browser;
  browser.CustomButtonVisible = true;
  int clicks = 0;
  browser.OnCustomButtonClick = [&](TBrowseFolder& sender, FolderDialog* dialog) {
    QCOMPARE(&sender, &browser);
    QCOMPARE(dialog, browser.DialogHandle());
    ++clicks;
  };
  bool open_after_clicks = false;
  ExecuteWith(browser, [&](FolderDialog& dialog) {
    browser.CustomButtonHandle()->click();
    dialog.SendCommand(0x1FF);  // only the low 8 bits name the control
    open_after_clicks = dialog.isVisible();
  });
  // One click comes from the button and one from the command, since 0x1FF & 0xFF = 0xFF. Neither
  // closes the dialog.
  QCOMPARE(clicks, 2);
  QVERIFY(open_after_clicks);
}

void BrowseFolderTest::statusLineShowsTheShortenedPath() {
  const QString deep = Path("mail/2001/archive/customers/tokyo-office");
  for (const bool show : {false, true}) {
    TBrowseFolder browser;
    browser.ShowPathInStatusArea = show;
    browser.Directory = deep;
    QString status;
    bool status_visible = false;
    ExecuteWith(browser, [&](FolderDialog& dialog) {
      status = dialog.StatusLine()->text();
      // isVisibleTo() asks about the line within the dialog, so an empty line still counts as
      // visible.
      status_visible = dialog.StatusLine()->isVisibleTo(&dialog);
    });
    QVERIFY(status_visible);  // bfStatusText is among the default flags
    // The temporary folder's name differs from run to run, so the expected text is computed with
    // the same call, and the check below pins the parts that stay fixed.
    const std::string expected = ostrel::ui::ShortenPath(deep.toStdString(), "/", "...", 35);
    QCOMPARE(status, show ? QString::fromStdString(expected) : QString());
    if (show) QVERIFY(status.startsWith("/.../") && status.endsWith("/customers/tokyo-office"));
  }
}

// Without a window frame the top edge would be 120 + 300 / 4 = 195, and the left edge 100 + 400 /
// 2 less half the dialog's width.
void BrowseFolderTest::centredAQuarterDownTheActiveWindow() {
  QWidget reference;
  reference.setGeometry(100, 120, 400, 300);
  reference.show();
  reference.activateWindow();
  // activateWindow() is only a request, so the test waits until the window really is the active
  // one before the dialog looks for it.
  QVERIFY(QTest::qWaitForWindowActive(&reference));
  TBrowseFolder browser;
  QPoint placed;
  QSize size;
  browser.OnInitialized = [&](TBrowseFolder&, FolderDialog* dialog) {
    placed = dialog->frameGeometry().topLeft();
    size = dialog->frameGeometry().size();
  };
  ExecuteWith(browser, [](FolderDialog&) {});
  const QRect area = reference.frameGeometry();
  QCOMPARE(placed, QPoint(area.left() + area.width() / 2 - size.width() / 2,
                          area.top() + area.height() / 4));
}

// Points HOME at the work folder so that the Desktop is found there, then lists the top row of the
// tree for three roots.
void BrowseFolderTest::rootFolderLimitsTheTree() {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", work_.path().toUtf8());
  QDir(work_.path()).mkpath("Desktop/inbox");
  struct Case {
    ostrel::ui::TSHFolders root;
    QString top;
  };
  for (const Case& c : {Case{ostrel::ui::foDesktopDirectory, Path("Desktop")},
                        Case{ostrel::ui::foMyComputer, "/"}, Case{ostrel::ui::foRecycleBin, "/"}}) {
    TBrowseFolder browser;
    browser.RootFolder = c.root;
    browser.Directory = Path("mail");  // outside the Desktop: not selectable there
    QStringList tops;
    ExecuteWith(browser, [&](FolderDialog& dialog) {
      QAbstractItemModel* model = dialog.Tree()->model();
      // Goes over the direct children of the view's root only. One expected entry means that the
      // root folder itself is the top row, not its contents, such as inbox.
      for (int row = 0; row < model->rowCount(dialog.Tree()->rootIndex()); ++row) {
        tops << dialog.PathOf(model->index(row, 0, dialog.Tree()->rootIndex()));
      }
    });
    QCOMPARE(tops, QStringList({c.top}));
  }
  qputenv("HOME", home);
}

// The parent is picked in this order: OwnerHandle when set, then the owner given to the
// constructor, then MainForm.
void BrowseFolderTest::ownerWindowInOrder() {
  QWidget main_form, owner, named;
  ostrel::ui::MainForm = &main_form;
  TBrowseFolder unowned;
  TBrowseFolder owned(&owner);
  TBrowseFolder named_owner(&owner);
  named_owner.OwnerHandle = &named;
  QList<QWidget*> parents;
  for (TBrowseFolder* browser : {&unowned, &owned, &named_owner}) {
    ExecuteWith(*browser, [&](FolderDialog& dialog) { parents << dialog.parentWidget(); });
  }
  QCOMPARE(parents, QList<QWidget*>({&main_form, &owner, &named}));
  // The global must not keep pointing at main_form, a local that ends with this function.
  ostrel::ui::MainForm = nullptr;
}

// The class has Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(BrowseFolderTest)
#include "browse_folder_test.moc"
