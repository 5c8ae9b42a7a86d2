// The Settings dialog, driven through its controls as a user would.
#include "settings/CutSettei.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "tests/testutil/modal_answerer.h"
#include "tests/testutil/program_state.h"

namespace ostrel::settings {
namespace {

using engine::FilterSettings;
using engine::FilterSettingsRecord;

using testutil::ModalAnswerer;

// The stored settings of a preset ("" for the section "Kelvane" itself).
FilterSettingsRecord Stored(const std::string& preset) { return LoadStoredSettings(preset); }

// The press and release go to the middle of the button and run its handlers before this returns. A
// disabled button does not react, so a test has to enable it first.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Enters text as an input method does, at the cursor.
void Commit(QWidget* edit, const QString& text) {
  // sendEvent() delivers the event at once, so the edit's handlers have run when Commit() returns.
  // The text replaces a selection if there is one, and otherwise goes in at the cursor; the caller
  // sets either beforehand.
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(edit, &event);
}

// Replaces the text of an edit box as typing would.
void Type(QWidget* edit, const QString& text) {
  // The cast gives null for the other kind of box, so at most one of these two lines acts. With
  // the whole text selected, what comes next replaces it instead of adding to it.
  if (auto* line_edit = qobject_cast<QLineEdit*>(edit)) line_edit->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit)) spin->selectAll();
  // An empty text has no keys to press, so without this branch the old text would stay selected
  // but unchanged. Delete removes the selection.
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; })) {
    QTest::keyClicks(edit, text);
  } else {
    // One character from 0x80 up sends the whole text this way. "あ-Edit1" therefore arrives as a
    // single change, while "txt" arrives as three key presses, with the handlers running after
    // each.
    Commit(edit, text);
  }
}

}  // namespace

// Qt Test finds the tests as private slots, and runs init() before and cleanup() after each. A
// slot ending in _data fills the table for the slot of the same name without the ending, which
// then runs once per row. The tests open the dialog with Open(), work its controls, and compare
// what the controls show with FilterSettings, the record in force, and with Stored(), the record
// saved.
class CutSetteiTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void WindowAndPages();
  void PageShownLastIsKeptBetweenOpenings();
  void CheckBoxesEditTheirFields();
  void TextFieldsEditTheirFields();
  void EnablingRules_data();
  void EnablingRules();
  void GreyingOutKeepsTheRangeValues();
  void StoredNoChoiceChecksNoItem();
  void SpinEditsTakeAnyNumberAndZeroForText_data();
  void SpinEditsTakeAnyNumberAndZeroForText();
  void SpinEditsHaveNoBounds();
  void OkSavesAndCloses();
  void RefusedOkStaysOpenOnTheFieldToFix();
  void CancelAfterARefusedOkLeavesTheStoreAlone();
  void RefusedRangeTurnsSpinEditsYellowUntilTheNextLoad_data();
  void RefusedRangeTurnsSpinEditsYellowUntilTheNextLoad();
  void RefusedRangeElsewhereShowsThePatternPage();
  void LeavingWithoutOkWritesAndUndoesNothing_data();
  void LeavingWithoutOkWritesAndUndoesNothing();
  void CharacterShiftJisCannotHoldIsRefused();
  void StoredBytesThatDoNotConvertStayUnlessEdited();
  void NameField();
  void PresetsAddChangePickDelete();
  void AddWithoutNameIsRefused();
  void TypingIntoTheSelectorTakesTheNameField();
  void EnterInTheSelectorIsNoPick();
  void SoundPickerReplacesThePath();
  void SoundPickerCancelChangesNothing();
  void StoreFailureShowsOneErrorBox();
  void ExtensionPageEditsSavesAndLoadsItsSettings();
  void EveryCharsetOnlyWithMimeDecoding();

 private:
  // The path lies under the temporary folder that init() makes, so it can be used only between
  // init() and cleanup().
  QString DataFile(const char* name) const {
    return config_->filePath(QStringLiteral("Halvorne/")) + name;
  }
  // A file that cannot be opened reads as empty. Tests use this to state that nothing was saved,
  // so a missing file and an empty one count as the same.
  QByteArray ReadDataFile(const char* name) const {
    QFile file(DataFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Opens a fresh dialog (restore and load ran) on the given page.
  std::unique_ptr<THedderSakujoForm> Open(int page = -1) {
    // The page is chosen after show(), so that opening the dialog cannot change it again. Pages
    // count from 0, and -1 leaves the one the dialog opens with, which is 2 for a new form.
    auto form = std::make_unique<THedderSakujoForm>();
    form->show();
    if (page >= 0) form->PageControl1->setCurrentIndex(page);
    return form;
  }
  // Gives the record a separator, so that a save gets past the separator check.
  static void EnterSeparator(THedderSakujoForm& form) { Type(form.Edit6, QStringLiteral("----")); }

  // Both are made anew by init() and dropped by cleanup(). Dropping the folder object deletes the
  // folder with the files in it, so nothing saved reaches the next test.
  std::unique_ptr<QTemporaryDir> config_;
  std::unique_ptr<ModalAnswerer> answerer_;
};

// Every case starts like a first start of the program, with an empty per-user folder.
void CutSetteiTest::init() {
  config_ = std::make_unique<QTemporaryDir>();
  QVERIFY(config_->isValid());
  // This has to be in place before a dialog opens, because the program keeps its files under this
  // folder. Each test thus starts without the database and preset list of the one before.
  qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
  // FilterSettings and PresetName are globals that outlive a form. A new folder alone would not
  // clear them, and one test's edits could show in the next.
  testutil::ResetProgramState();
  answerer_ = std::make_unique<ModalAnswerer>();
}

// The answerer is dropped with the rest, so its list of message texts starts empty in each test
// and can be compared whole.
void CutSetteiTest::cleanup() {
  answerer_.reset();
  config_.reset();
}

void CutSetteiTest::WindowAndPages() {
  auto form = Open();
  QCOMPARE(form->windowTitle(), QStringLiteral("設定"));
  // As designed, or wider where the page captions need it.
  QCOMPARE(form->height(), 310);
  QVERIFY(form->width() >= 409);
  // Equal smallest and largest sizes mean that the user cannot resize the window.
  QCOMPARE(form->minimumSize(), form->maximumSize());
  QCOMPARE(form->pos(), QPoint(272, 132));
  QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(form->windowFlags() & Qt::WindowSystemMenuHint);
  QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(form->property("helpContext").toInt(), 5);
  QVERIFY(form->BitBtn1->isDefault());
  QCOMPARE(form->BitBtn1->text(), QStringLiteral("&OK"));
  QCOMPARE(form->BitBtn2->text(), QStringLiteral("&Cancel"));

  const QStringList pages = {QStringLiteral("ヘッダ"),      QStringLiteral("X系ヘッダ"),
                             QStringLiteral("Lotus Notes"), QStringLiteral("処理パターン"),
                             QStringLiteral("その他"),      QStringLiteral("拡張")};
  QCOMPARE(form->PageControl1->count(), pages.size());
  for (int i = 0; i < pages.size(); ++i) QCOMPARE(form->PageControl1->tabText(i), pages[i]);
  // The page with index 2 comes up first in a new form, not the leftmost one.
  QCOMPARE(form->PageControl1->currentIndex(), 2);
  // Every tab in view, none behind scroll arrows.
  QVERIFY(!form->PageControl1->usesScrollButtons());
  const QTabBar* tabs = form->PageControl1->tabBar();
  for (int i = 0; i < pages.size(); ++i) {
    // tabRect() counts from the tab bar's own left edge, so the bar's position inside the page
    // control is added before comparing with the page control's width.
    QVERIFY2(tabs->geometry().left() + tabs->tabRect(i).right() < form->PageControl1->width(),
             qPrintable(pages[i]));
  }
  QVERIFY(form->BitBtn1->geometry().right() < form->width());

  const QStringList range_items = {
      QStringLiteral("全ファイル"), QStringLiteral("              通目から              通目まで"),
      QStringLiteral("最初の               通"), QStringLiteral("最後の               通")};
  // The captions are compared blank for blank, so a change in the runs of spaces inside them fails
  // here.
  for (int i = 0; i < range_items.size(); ++i) QCOMPARE(form->RG2->Item(i)->text(), range_items[i]);
}

void CutSetteiTest::PageShownLastIsKeptBetweenOpenings() {
  auto form = Open();
  // Page 4 is not the one a new form starts with, so a page that was reset to 2 would be noticed.
  // The same form is closed and shown again; a second form is not tried here.
  form->PageControl1->setCurrentIndex(4);
  Click(form->BitBtn2);
  form->show();
  QCOMPARE(form->PageControl1->currentIndex(), 4);
}

void CutSetteiTest::CheckBoxesEditTheirFields() {
  // A row ties a check box's object name to its caption and to the field it edits. The three do
  // not follow from one another: "Hsender" has the caption "Sender", and "NNTPPostingHost" edits
  // the field NNTP. A new check box needs its row written out.
  struct Binding {
    const char* name;
    const char* caption;
    bool FilterSettingsRecord::*field;
  };
  const Binding bindings[] = {
      {"ApprovedBy", "Approved-By", &FilterSettingsRecord::APPROVEDBY},
      {"Bcc", "Bcc", &FilterSettingsRecord::BCC},
      {"Cc", "Cc", &FilterSettingsRecord::CC},
      {"Date", "Date", &FilterSettingsRecord::DATE},
      {"Encoding", "Encoding", &FilterSettingsRecord::ENCODING},
      {"ErrorsTo", "Errors-To", &FilterSettingsRecord::ERRORSTO},
      {"From", "From", &FilterSettingsRecord::FROM},
      {"InReplyTo", "In-Reply-To", &FilterSettingsRecord::INREPLYTO},
      {"Lines", "Lines", &FilterSettingsRecord::LINES},
      {"MessageId", "Message-Id", &FilterSettingsRecord::MESSAGEID},
      {"MimeVersion", "Mime-Version", &FilterSettingsRecord::MIMEVERSION},
      {"Organization", "Organization", &FilterSettingsRecord::ORGANIZATION},
      {"Posted", "Posted", &FilterSettingsRecord::POSTED},
      {"Precedence", "Precedence", &FilterSettingsRecord::PRECEDENCE},
      {"Received", "Received", &FilterSettingsRecord::RECEIVED},
      {"References", "References", &FilterSettingsRecord::REFERENCES},
      {"ReplyTo", "Reply-To", &FilterSettingsRecord::REPLYTO},
      {"ReturnPath", "Return-Path", &FilterSettingsRecord::RETURNPATH},
      {"Hsender", "Sender", &FilterSettingsRecord::HSENDER},
      {"Status", "Status", &FilterSettingsRecord::Status},
      {"Subject", "Subject", &FilterSettingsRecord::SUBJECT},
      {"HTo", "To", &FilterSettingsRecord::HTO},
      {"ResentDate", "Resent-Date", &FilterSettingsRecord::RESENTDATE},
      {"ResentFrom", "Resent-From", &FilterSettingsRecord::RESENTFROM},
      {"ResentMessageID", "Resent-Message-Id", &FilterSettingsRecord::RESENTMESSAGEID},
      {"ResentTo", "Resent-To", &FilterSettingsRecord::RESENTTO},
      {"ContentTrans", "Content-Transfer-Encoding", &FilterSettingsRecord::CONTENTTRANS},
      {"ContentDescription", "Content-Description", &FilterSettingsRecord::ContentDescription},
      {"ContentType", "Content-Type(ISO-2022-JP)", &FilterSettingsRecord::CONTENTTYPE},
      {"ContentType_UsAscii", "Content-Type(us-ascii)", &FilterSettingsRecord::ContentType_UsAscii},
      {"CONTENTTYPE_NOT2022", "Content-Type(others)", &FilterSettingsRecord::CONTENTTYPE_not2022},
      {"XMailCount", "X-Mail-Count", &FilterSettingsRecord::XMAILCOUNT},
      {"XMailer", "X-Mailer", &FilterSettingsRecord::XMAILER},
      {"XMLCount", "X-ML-Count", &FilterSettingsRecord::XMLCOUNT},
      {"XMLInfo", "X-ML-Info", &FilterSettingsRecord::XMLINFO},
      {"XMLName", "X-ML-Name", &FilterSettingsRecord::XMLNAME},
      {"XMLServer", "X-ML-Server", &FilterSettingsRecord::XMLSERVER},
      {"XAuthen", "X-Authentication-Warning", &FilterSettingsRecord::XAUTHEN},
      {"XMYLogin", "X-MY-Real-Login-Name", &FilterSettingsRecord::XMYLOGIN},
      {"XMSMail", "X-MSMail-Priority", &FilterSettingsRecord::XMSMAIL},
      {"XPriority", "X-Priority", &FilterSettingsRecord::XPriority},
      {"XSender", "X-Sender", &FilterSettingsRecord::XSENDER},
      {"XSequence", "X-Sequence", &FilterSettingsRecord::XSEQUENCE},
      {"XSTATUS", "X-STATUS", &FilterSettingsRecord::XSTATUS},
      {"XUIDL", "X-UIDL", &FilterSettingsRecord::XUIDL},
      {"Path", "Path", &FilterSettingsRecord::PATH},
      {"Newsgroups", "Newsgroups", &FilterSettingsRecord::NEWSGROUPS},
      {"FollowupTo", "Followup-To", &FilterSettingsRecord::FOLLOWUPTO},
      {"Distribution", "Distribution", &FilterSettingsRecord::DISTRIBUTION},
      {"NNTPPostingHost", "NNTP-Posting-Host", &FilterSettingsRecord::NNTP},
      {"XNewsreader", "X-Newsreader", &FilterSettingsRecord::XNEWSREADER},
      {"Xref", "Xref", &FilterSettingsRecord::XREF},
      {"AdditionalHeaders", "$AdditionalHeaders", &FilterSettingsRecord::additionalheaders},
      {"SMTPOriginator", "SMTPOriginator", &FilterSettingsRecord::smtporiginator},
      {"PostedDate", "PostedDate", &FilterSettingsRecord::posteddate},
      {"NSendTo", "SendTo", &FilterSettingsRecord::Nsendto},
      {"NReplyTo", "ReplyTo", &FilterSettingsRecord::Nreplyto},
      {"MessageStorage", "$MessageStorage", &FilterSettingsRecord::messagestorage},
      {"RouteServers", "RouteServers", &FilterSettingsRecord::routeservers},
      {"RouteTimes", "RouteTimes", &FilterSettingsRecord::routetimes},
      {"Orig", "$Orig", &FilterSettingsRecord::orig},
      {"UpdatedBy", "$UpdatedBy", &FilterSettingsRecord::updatedby},
      {"DeliveredDate", "DeliveredDate", &FilterSettingsRecord::delivereddate},
      {"Categories", "Categories", &FilterSettingsRecord::categories},
      {"Revisions", "Revisions", &FilterSettingsRecord::revisions},
      {"BlindCopyTo", "BlindCopyTo", &FilterSettingsRecord::blindcopyto},
      {"SoundCheck", "処理完了時に音を鳴らす", &FilterSettingsRecord::SoundCheck},
      {"HonbunFLAGcheck", "セパレータを利用して本文とヘッダを判別(チェックを推奨)",
       &FilterSettingsRecord::HonbunFLAG},
      {"OpenCheck", "処理後にファイル/フォルダを開く", &FilterSettingsRecord::OpenCheck},
      {"MIME_Decode", "MIMEエンコードされた文字列をSJISに変換", &FilterSettingsRecord::MIME_DECODE},
      {"JisSjis", "JIS → SJIS 変換", &FilterSettingsRecord::JisSjis},
      {"BodyAtEmpty", "ヘッダは最初の空行で終わる (RFC 5322)", &FilterSettingsRecord::BODYATEMPTY},
      {"MboxFrom", "mbox の \"From \" 行でメールを区切る", &FilterSettingsRecord::MBOXFROM},
      {"MimeAll", "すべての文字コードの MIME エンコード (B/Q) を変換",
       &FilterSettingsRecord::MIMEALL},
      {"DropOthers", "指定したヘッダ以外をすべて削除", &FilterSettingsRecord::DROPOTHERS},
      {"Utf8Out", "変換結果を UTF-8 で出力", &FilterSettingsRecord::UTF8OUT},
      {"OneMail", "1 ファイルに 1 メール (.eml, Maildir)", &FilterSettingsRecord::ONEMAIL},
  };
  auto form = Open();
  Click(form->MIME_Decode);  // MimeAll takes clicks only then
  // DropOthers only where a header's end can be told: not with an empty separator alone.
  QVERIFY(!form->DropOthers->isEnabled());
  Click(form->MboxFrom);
  QVERIFY(form->DropOthers->isEnabled());
  // This ties the table to the dialog: a check box added to the form without a row here, or a row
  // without its box, makes the counts differ.
  QCOMPARE(form->findChildren<QCheckBox*>().size(), static_cast<qsizetype>(std::size(bindings)));
  // A box can be clicked only while its page is shown, so the whole table is gone through once per
  // page, and boxes on the other pages are passed over.
  for (int page = 0; page < form->PageControl1->count(); ++page) {
    form->PageControl1->setCurrentIndex(page);
    for (const Binding& binding : bindings) {
      auto* box = form->findChild<QCheckBox*>(QString::fromLatin1(binding.name));
      QVERIFY2(box != nullptr, binding.name);
      if (!box->isVisible()) continue;  // on another page
      QCOMPARE(box->text(), QString::fromUtf8(binding.caption));
      // The starting value is read rather than taken as false. DATE starts on and BCC off, and
      // MIME_Decode and MboxFrom have already been clicked above.
      const bool before = FilterSettings.*binding.field;
      QCOMPARE(box->isChecked(), before);
      Click(box);
      QVERIFY2(FilterSettings.*binding.field == !before, binding.name);
      // The second click restores the field, and with it what depends on it. If MIME_Decode stayed
      // off, MimeAll would be disabled when its turn comes, and the click on it would do nothing.
      Click(box);
      QVERIFY2(FilterSettings.*binding.field == before, binding.name);
    }
  }
}

void CutSetteiTest::TextFieldsEditTheirFields() {
  struct Binding {
    const char* name;
    std::string FilterSettingsRecord::*field;
  };
  const Binding bindings[] = {
      {"Edit1", &FilterSettingsRecord::sonota1},    {"Edit2", &FilterSettingsRecord::sonota2},
      {"Edit3", &FilterSettingsRecord::sonota3},    {"Edit4", &FilterSettingsRecord::sonota4},
      {"Edit5", &FilterSettingsRecord::sonota5},    {"Edit6", &FilterSettingsRecord::HonbunSep},
      {"Edit7", &FilterSettingsRecord::Kakuchoshi}, {"SoundEdit", &FilterSettingsRecord::SoundEdit},
  };
  auto form = Open();
  for (const Binding& binding : bindings) {
    auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(binding.name));
    QVERIFY2(edit != nullptr, binding.name);
    // The box's own name is part of the text, so an edit bound to another's field is noticed. The
    // Japanese letter shows that the field receives Shift_JIS bytes, not the UTF-8 of the caption
    // texts.
    Type(edit, QStringLiteral("あ-%1").arg(binding.name));  // あ is 82 A0
    QCOMPARE(QByteArray::fromStdString(FilterSettings.*binding.field),
             QByteArray("\x82\xA0-") + binding.name);
  }
}

// Pattern 0 gives four rows and patterns 1 and 2 four each, twelve in all. The "spins" column
// stands for SpinEdit1 to SpinEdit4 in order: from-to uses the first two, "first n" the third and
// "last n" the fourth.
void CutSetteiTest::EnablingRules_data() {
  QTest::addColumn<int>("pattern");
  QTest::addColumn<int>("range");
  QTest::addColumn<bool>("group");
  QTest::addColumn<QList<bool>>("spins");
  using L = QList<bool>;
  const L none = {false, false, false, false};
  // With pattern 0 the chosen range must make no difference: the group and the four spin edits are
  // off whichever range was picked before.
  for (int range = 0; range < 4; ++range) {
    QTest::addRow("file to file, range %d", range) << 0 << range << false << none;
  }
  for (int pattern : {1, 2}) {
    QTest::addRow("pattern %d, all files", pattern) << pattern << 0 << true << none;
    QTest::addRow("pattern %d, from-to", pattern)
        << pattern << 1 << true << L{true, true, false, false};
    QTest::addRow("pattern %d, first n", pattern)
        << pattern << 2 << true << L{false, false, true, false};
    QTest::addRow("pattern %d, last n", pattern)
        << pattern << 3 << true << L{false, false, false, true};
  }
}

void CutSetteiTest::EnablingRules() {
  QFETCH(int, pattern);
  QFETCH(int, range);
  QFETCH(bool, group);
  QFETCH(QList<bool>, spins);
  auto form = Open(3);
  // The range can be chosen only while a folder pattern is.
  Click(form->RG1->Item(1));
  Click(form->RG2->Item(range));
  // The pattern under test is clicked last. With pattern 0 this disables the group after the range
  // was picked, and HANNI must hold that range all the same.
  Click(form->RG1->Item(pattern));
  QCOMPARE(FilterSettings.FileFol, pattern);
  QCOMPARE(FilterSettings.HANNI, range);
  QCOMPARE(form->RG2->isEnabled(), group);
  const SpinEdit* spin_edits[] = {form->SpinEdit1, form->SpinEdit2, form->SpinEdit3,
                                  form->SpinEdit4};
  for (int i = 0; i < 4; ++i) QCOMPARE(spin_edits[i]->isEnabled(), spins[i]);
  QVERIFY(form->Edit7->isEnabled());

  // The same state comes back from the store at the next opening.
  EnterSeparator(*form);
  Click(form->BitBtn1);
  // Showing the form again loads the record just saved, so the states compared below come from the
  // load and not from the clicks.
  form->show();
  QCOMPARE(form->RG2->isEnabled(), group);
  for (int i = 0; i < 4; ++i) QCOMPARE(spin_edits[i]->isEnabled(), spins[i]);
}

void CutSetteiTest::GreyingOutKeepsTheRangeValues() {
  auto form = Open(3);
  Click(form->RG1->Item(1));
  Click(form->RG2->Item(1));
  Type(form->SpinEdit1, QStringLiteral("3"));
  Type(form->SpinEdit2, QStringLiteral("7"));
  // Pattern 0 disables the range group but does not reset it. The item, the numbers 3 and 7 and
  // their fields stay, so going back to a folder pattern finds the range as it was left.
  Click(form->RG1->Item(0));
  QVERIFY(!form->RG2->isEnabled());
  QCOMPARE(form->RG2->ItemIndex(), 1);
  QCOMPARE(form->SpinEdit1->value(), 3);
  QCOMPARE(form->SpinEdit2->value(), 7);
  QCOMPARE(FilterSettings.HANNI, 1);
  QCOMPARE(FilterSettings.SE1, 3);
  QCOMPARE(FilterSettings.SE2, 7);
}

void CutSetteiTest::StoredNoChoiceChecksNoItem() {
  auto form = Open(3);
  // Items are checked first so that the later load has something to clear. On untouched groups, a
  // load that failed to clear the old choice might go unnoticed.
  Click(form->RG1->Item(2));
  Click(form->RG2->Item(3));
  EnterSeparator(*form);
  // -1 is what a load makes of a stored pattern or range below the choices.
  FilterSettings.FileFol = -1;
  // A click on an item cannot give -1, so the record is set directly, past the controls. OK saves
  // it, and the next show() loads it back into the groups.
  FilterSettings.HANNI = -1;
  Click(form->BitBtn1);
  form->show();
  QCOMPARE(form->RG1->ItemIndex(), -1);
  QCOMPARE(form->RG2->ItemIndex(), -1);
  // The buttons are looked at one by one as well, because ItemIndex() could report -1 while a
  // button still showed its mark.
  for (QAbstractButton* item : form->RG1->Buttons()->buttons()) QVERIFY(!item->isChecked());
  for (QAbstractButton* item : form->RG2->Buttons()->buttons()) QVERIFY(!item->isChecked());
  QCOMPARE(FilterSettings.FileFol, -1);
  QCOMPARE(FilterSettings.HANNI, -1);
  // A choice made afterwards works as ever.
  Click(form->RG1->Item(1));
  QCOMPARE(FilterSettings.FileFol, 1);
  // Choosing a pattern enables the range group again, even though no range is chosen yet.
  QVERIFY(form->RG2->isEnabled());
}

// Text that is not wholly a number within int counts as 0, without a partial or nearest value:
// "12ab" gives 0 and not 12, and "2147483648", one more than the largest int, gives 0 and not
// 2147483647.
void CutSetteiTest::SpinEditsTakeAnyNumberAndZeroForText_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("value");
  QTest::newRow("number") << "42" << 42;
  QTest::newRow("zero") << "0" << 0;
  QTest::newRow("negative") << "-17" << -17;
  QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
  QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
  QTest::newRow("letters") << "abc" << 0;
  QTest::newRow("digits then letters") << "12ab" << 0;
  QTest::newRow("beyond 32 bits") << "2147483648" << 0;
  QTest::newRow("empty") << "" << 0;
}

void CutSetteiTest::SpinEditsTakeAnyNumberAndZeroForText() {
  QFETCH(QString, typed);
  QFETCH(int, value);
  auto form = Open(3);
  Click(form->RG1->Item(1));
  Click(form->RG2->Item(2));
  // A 5 goes in first, so that the rows expecting 0 prove a change to 0 and not a value that was
  // there from the start.
  Type(form->SpinEdit3, QStringLiteral("5"));
  QCOMPARE(FilterSettings.SE3, 5);
  Type(form->SpinEdit3, typed);
  // The field follows the typing itself. With "12ab" still standing in the box, SE3 is already 0,
  // before interpretText() makes the box show that number.
  QCOMPARE(FilterSettings.SE3, value);
  // Leaving the box shows the number it counts as.
  form->SpinEdit3->interpretText();
  QCOMPARE(form->SpinEdit3->value(), value);
  QCOMPARE(FilterSettings.SE3, value);
}

void CutSetteiTest::SpinEditsHaveNoBounds() {
  auto form = Open(3);
  Click(form->RG1->Item(1));
  Click(form->RG2->Item(3));
  // One step below the end: the first stepUp() reaches the largest int, and the second must stay
  // there instead of running over to a negative number.
  form->SpinEdit4->setValue(std::numeric_limits<int>::max() - 1);
  form->SpinEdit4->stepUp();
  form->SpinEdit4->stepUp();
  QCOMPARE(FilterSettings.SE4, std::numeric_limits<int>::max());
  // The same at the lower end: the first stepDown() reaches the smallest int and the second
  // changes nothing.
  form->SpinEdit4->setValue(std::numeric_limits<int>::min() + 1);
  form->SpinEdit4->stepDown();
  form->SpinEdit4->stepDown();
  QCOMPARE(FilterSettings.SE4, std::numeric_limits<int>::min());
  // Stepping down from 0 gives -1, so the box itself sets no limit at 0 or 1. Numbers below 1 are
  // refused later, when OK checks the range in use.
  Type(form->SpinEdit4, QStringLiteral("0"));
  QTest::keyClick(form->SpinEdit4, Qt::Key_Down);
  QCOMPARE(FilterSettings.SE4, -1);
}

void CutSetteiTest::OkSavesAndCloses() {
  auto form = Open(0);
  EnterSeparator(*form);
  Click(form->Date);
  form->PageControl1->setCurrentIndex(1);
  Click(form->XPriority);
  Type(form->Edit7, QStringLiteral("txt"));
  Click(form->BitBtn1);
  // No message box came up, so the save was not refused.
  QVERIFY(answerer_->texts.isEmpty());
  QVERIFY(!form->isVisible());
  QCOMPARE(form->result(), int(QDialog::Accepted));
  // No preset is named at a first start: the settings go to "Kelvane" itself.
  const FilterSettingsRecord stored = Stored("");
  QCOMPARE(stored.HonbunSep, std::string("----"));
  QCOMPARE(stored.DATE, false);
  QCOMPARE(stored.XPriority, true);
  QCOMPARE(stored.Kakuchoshi, std::string("txt"));
  // The extension is typed without dot or star, and the mask used for folders has "*." put in
  // front: "txt" becomes "*.txt".
  QCOMPARE(FolderMask, std::string("*.txt"));
}

// A refused OK stays open on the field to fix, so that the edits are not lost at the next
// opening while still in force for runs.
void CutSetteiTest::RefusedOkStaysOpenOnTheFieldToFix() {
  auto form = Open(0);
  Click(form->Date);
  Click(form->BitBtn1);
  QCOMPARE(answerer_->texts, QStringList{QStringLiteral("メールセパレータを設定して下さい")});
  QVERIFY(form->isVisible());
  // The dialog was on page 0 when OK was pressed, so the refusal has to bring the separator's page
  // forward before the focus there is of use.
  QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);
  QCOMPARE(form->focusWidget(), form->Edit6);
  // The Date box starts on and was clicked off. The edit is in the record in force at once, while
  // the store keeps true until a save gets through.
  QCOMPARE(Stored("").DATE, true);
  QCOMPARE(FilterSettings.DATE, false);

  // The empty separator was the one thing in the way. Once it is filled, the same OK saves the
  // earlier Date edit too, without its being made again.
  EnterSeparator(*form);
  Click(form->BitBtn1);
  QVERIFY(!form->isVisible());
  QCOMPARE(Stored("").DATE, false);
}

void CutSetteiTest::CancelAfterARefusedOkLeavesTheStoreAlone() {
  auto form = Open(0);
  Click(form->Date);
  Click(form->BitBtn1);
  Click(form->BitBtn2);
  QVERIFY(!form->isVisible());
  QCOMPARE(Stored("").DATE, true);
  QCOMPARE(FilterSettings.DATE, false);  // in force until the next opening
  // Showing the dialog loads the store over the record in force, so DATE goes from the edited
  // false back to the stored true.
  form->show();
  QVERIFY(form->Date->isChecked());
  QCOMPARE(FilterSettings.DATE, true);
}

// The order of the two numbers is checked before their size. 0 and -1 break both rules and get the
// message about the order, with both boxes yellow. -4 and -1 are in order, so they get the message
// about numbers below 1, and only the first box turns yellow although both are too small.
void CutSetteiTest::RefusedRangeTurnsSpinEditsYellowUntilTheNextLoad_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("last");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QList<bool>>("yellow");
  QTest::addColumn<QString>("focused");
  QTest::newRow("first after last")
      << "5"
      << "2"
      << "数値の指定が間違っています" << QList<bool>{true, true} << "SpinEdit1";
  QTest::newRow("both below 1, first after last")
      << "0"
      << "-1"
      << "数値の指定が間違っています" << QList<bool>{true, true} << "SpinEdit1";
  QTest::newRow("first below 1") << "0"
                                 << "3"
                                 << "1以上の数字を指定して下さい" << QList<bool>{true, false}
                                 << "SpinEdit1";
  QTest::newRow("both below 1, in order")
      << "-4"
      << "-1"
      << "1以上の数字を指定して下さい" << QList<bool>{true, false} << "SpinEdit1";
}

void CutSetteiTest::RefusedRangeTurnsSpinEditsYellowUntilTheNextLoad() {
  QFETCH(QString, first);
  QFETCH(QString, last);
  QFETCH(QString, message);
  QFETCH(QList<bool>, yellow);
  QFETCH(QString, focused);
  auto form = Open(3);
  EnterSeparator(*form);
  Click(form->RG1->Item(1));
  Click(form->RG2->Item(1));
  Type(form->SpinEdit1, first);
  Type(form->SpinEdit2, last);
  // SpinEdit3 has no part in a from-to range, so its colour can serve as the normal one to compare
  // with.
  const QColor normal = form->SpinEdit3->palette().color(QPalette::Base);
  Click(form->BitBtn1);
  QCOMPARE(answerer_->texts, QStringList{message});
  QVERIFY(form->isVisible());
  QCOMPARE(form->SpinEdit1->palette().color(QPalette::Base) == Qt::yellow, yellow[0]);
  QCOMPARE(form->SpinEdit2->palette().color(QPalette::Base) == Qt::yellow, yellow[1]);
  QCOMPARE(form->SpinEdit3->palette().color(QPalette::Base), normal);
  // A spin edit's focus lies with the line edit inside it.
  QWidget* focus = form->focusWidget();
  // The focus may be on the inner line edit, which does not carry the name being compared, so the
  // step up to its parent finds the spin edit itself.
  if (focus != nullptr && qobject_cast<QAbstractSpinBox*>(focus->parentWidget())) {
    focus = focus->parentWidget();
  }
  QVERIFY(focus != nullptr);
  QCOMPARE(focus->objectName(), focused);
  // The range was clicked to 1, yet the store still holds the first-start value, so the refused OK
  // wrote nothing.
  QCOMPARE(Stored("").HANNI, engine::AllFiles);

  // The yellow lasts until settings are loaded again: Cancel closes the dialog, and show() loads
  // the store and restores the normal colour.
  Click(form->BitBtn2);
  form->show();
  QCOMPARE(form->SpinEdit1->palette().color(QPalette::Base), normal);
  QCOMPARE(form->SpinEdit2->palette().color(QPalette::Base), normal);
}

void CutSetteiTest::RefusedRangeElsewhereShowsThePatternPage() {
  auto form = Open(3);
  EnterSeparator(*form);
  Click(form->RG1->Item(1));
  Click(form->RG2->Item(2));
  Type(form->SpinEdit3, QStringLiteral("0"));
  // The wrong number is on page 3, so moving to page 4 and focusing another box puts it out of
  // sight. The refusal must bring back both the page and the focus.
  form->PageControl1->setCurrentIndex(4);
  form->Edit6->setFocus();
  Click(form->BitBtn1);
  // This message begins with a full-width "１", while the one for the from-to range has an ASCII
  // "1". The texts are compared character by character, so the two must not be exchanged.
  QCOMPARE(answerer_->texts, QStringList{QStringLiteral("１以上の数字を指定して下さい")});
  QCOMPARE(form->SpinEdit3->palette().color(QPalette::Base), QColor(Qt::yellow));
  QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet4);
  QWidget* focus = form->focusWidget();
  QVERIFY(focus == form->SpinEdit3 || focus->parentWidget() == form->SpinEdit3);
}

void CutSetteiTest::LeavingWithoutOkWritesAndUndoesNothing_data() {
  QTest::addColumn<int>("way");
  QTest::newRow("Cancel") << 0;
  QTest::newRow("Esc") << 1;
  QTest::newRow("close box") << 2;
}

void CutSetteiTest::LeavingWithoutOkWritesAndUndoesNothing() {
  QFETCH(int, way);
  auto form = Open();
  EnterSeparator(*form);
  Click(form->BitBtn1);
  // The completed save above gives the database some content. Comparing its bytes after leaving
  // then shows whether anything at all was written.
  const QByteArray database = ReadDataFile("registry.db");
  QVERIFY(!database.isEmpty());

  form->show();
  form->PageControl1->setCurrentIndex(0);
  Click(form->Bcc);
  Type(form->Edit6, QStringLiteral("===="));
  switch (way) {
    case 0:
      Click(form->BitBtn2);
      break;
    case 1:
      QTest::keyClick(form.get(), Qt::Key_Escape);
      break;
    default:
      form->close();
      break;
  }
  QVERIFY(!form->isVisible());
  // Cancel, Esc and the close box must give the same result, so that a caller need not tell them
  // apart.
  QCOMPARE(form->result(), int(QDialog::Rejected));
  QCOMPARE(ReadDataFile("registry.db"), database);
  QVERIFY(answerer_->texts.isEmpty());
  // The edits stay in force for runs until the dialog is opened again.
  QCOMPARE(FilterSettings.BCC, true);
  QCOMPARE(FilterSettings.HonbunSep, std::string("===="));
  // The next opening brings back the separator "----" saved at the start and drops the "===="
  // typed since, as it does with the Bcc edit.
  form->show();
  QVERIFY(!form->Bcc->isChecked());
  QCOMPARE(form->Edit6->text(), QStringLiteral("----"));
  QCOMPARE(FilterSettings.BCC, false);
}

void CutSetteiTest::CharacterShiftJisCannotHoldIsRefused() {
  auto form = Open(1);
  Type(form->Edit1, QStringLiteral("X-Ab"));
  // The cursor stands between "A" and "b", not at the end. A box that was simply filled again with
  // its old text could leave the cursor at 4, and the "c" typed below would then land after the
  // "b".
  form->Edit1->setCursorPosition(3);
  // A character outside Shift_JIS (and two UTF-16 units long).
  Commit(form->Edit1, QStringLiteral("𠮷"));
  // The message names the character whole, although it takes two UTF-16 units; half of it would
  // not be readable text.
  QCOMPARE(answerer_->texts,
           QStringList{QStringLiteral("「𠮷」はShift_JISで表せないため使えません")});
  QCOMPARE(form->Edit1->text(), QStringLiteral("X-Ab"));
  QCOMPARE(form->Edit1->cursorPosition(), 3);
  QCOMPARE(FilterSettings.sonota1, std::string("X-Ab"));
  // Typing goes on from where it was.
  QTest::keyClicks(form->Edit1, QStringLiteral("c"));
  QCOMPARE(FilterSettings.sonota1, std::string("X-Acb"));
}

void CutSetteiTest::StoredBytesThatDoNotConvertStayUnlessEdited() {
  auto form = Open();
  EnterSeparator(*form);
  // A lone lead byte, and a byte that is no Shift_JIS character at all.
  FilterSettings.sonota1 = "X-\x82";
  // The literal is in two parts because a hex escape takes as many hex digits as follow: written
  // together, the "A" would become part of the number.
  FilterSettings.sonota2 =
      "\xFF"
      "A";
  Click(form->BitBtn1);
  form->show();
  // A byte that does not convert is shown as four plain characters: a backslash, an x and its two
  // hex digits.
  QCOMPARE(form->Edit1->text(), QStringLiteral("X-\\x82"));
  QCOMPARE(form->Edit2->text(), QStringLiteral("\\xFFA"));
  Type(form->Edit3, QStringLiteral("X-Other"));
  // This save follows an edit in another box. The first field must keep its raw byte and not take
  // over the escape text that its box shows.
  Click(form->BitBtn1);
  QCOMPARE(Stored("").sonota1, std::string("X-\x82"));

  form->show();
  QTest::keyClick(form->Edit2, Qt::Key_End);
  QTest::keyClick(form->Edit2, Qt::Key_Backspace);
  QCOMPARE(FilterSettings.sonota1, std::string("X-\x82"));
  // Removing the "A" was an edit of this box, so the field takes the text as shown: four ASCII
  // characters in place of the one byte FF. The field of the first box, which was not touched,
  // still has its byte.
  QCOMPARE(FilterSettings.sonota2, std::string("\\xFF"));
}

void CutSetteiTest::NameField() {
  auto form = Open();
  QLineEdit* name = form->MaskEdit1;
  QCOMPARE(name->toolTip(), QStringLiteral("英数字で30文字までの名前が付けられます"));
  QVERIFY(!name->testAttribute(Qt::WA_InputMethodEnabled));
  QVERIFY(name->inputMethodHints() & Qt::ImhLatinOnly);
  // It lies over the selector's text part: the selector's arrow stays free to the right of it.
  QVERIFY(form->ComboBox1->geometry().contains(name->geometry()));
  QVERIFY(name->geometry().right() < form->ComboBox1->geometry().right() - 10);

  name->clear();
  name->setCursorPosition(0);
  // Letters and digits are kept and other characters dropped: the "-" and the "." vanish, and
  // typing goes on after them.
  QTest::keyClicks(name, QStringLiteral("Ab-1.9"));
  QCOMPARE(name->text(), QStringLiteral("Ab19"));
  name->clear();
  name->setCursorPosition(0);
  // Of 35 letters typed, the first 30 are kept, the length that the tool tip promises.
  QTest::keyClicks(name, QString(35, u'z'));
  QCOMPARE(name->text(), QString(30, u'z'));
}

void CutSetteiTest::PresetsAddChangePickDelete() {
  auto form = Open();
  // Opening the dialog for the first time has already written the preset list, with "default" as
  // its one entry.
  QCOMPARE(ReadDataFile("DUZEDAVO.DAT"), QByteArray("default\r\n"));
  QCOMPARE(form->ComboBox1->count(), 1);
  QCOMPARE(form->ComboBox1->maxVisibleItems(), 20);

  // Add "Work" with its own separator.
  EnterSeparator(*form);
  form->MaskEdit1->clear();
  QTest::keyClicks(form->MaskEdit1, QStringLiteral("Work"));
  Click(form->SpeedButton3);
  QVERIFY(answerer_->texts.isEmpty());
  // The new name is appended to the file at once, without waiting for OK.
  QCOMPARE(ReadDataFile("DUZEDAVO.DAT"), QByteArray("default\r\nWork\r\n"));
  QCOMPARE(form->ComboBox1->count(), 2);
  QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("Work"));
  QCOMPARE(Stored("Work").HonbunSep, std::string("----"));

  // Change it: the same name, any case, saves into the same preset.
  form->PageControl1->setCurrentIndex(0);
  Click(form->Cc);
  form->MaskEdit1->clear();
  QTest::keyClicks(form->MaskEdit1, QStringLiteral("WORK"));
  Click(form->SpeedButton3);
  QCOMPARE(form->ComboBox1->count(), 2);
  QCOMPARE(Stored("Work").CC, true);

  // Pick "default", which was never saved: its defaults are loaded and shown, and the save that
  // follows the pick is refused for the empty separator.
  QCOMPARE(form->ComboBox1->currentIndex(), 1);
  // "Work" is entry 1 and "default" entry 0, so the Up key is a pick of "default" as a user would
  // make it from the keyboard.
  QTest::keyClick(form->ComboBox1, Qt::Key_Up);
  QCOMPARE(answerer_->texts, QStringList{QStringLiteral("メールセパレータを設定して下さい")});
  QCOMPARE(PresetName, std::string("default"));
  // The refused save does not undo the pick: the name, the empty separator and the unchecked Cc of
  // "default" stay on show.
  QCOMPARE(form->MaskEdit1->text(), QStringLiteral("default"));
  QCOMPARE(form->Edit6->text(), QString());
  QVERIFY(!form->Cc->isChecked());

  // Pick "Work" again: its settings come back.
  QTest::keyClick(form->ComboBox1, Qt::Key_Down);
  QCOMPARE(form->MaskEdit1->text(), QStringLiteral("Work"));
  QCOMPARE(form->Edit6->text(), QStringLiteral("----"));
  QVERIFY(form->Cc->isChecked());
  QCOMPARE(FilterSettings.CC, true);

  // Delete the current preset: gone from the list, the settings stay.
  Click(form->SpeedButton2);
  QCOMPARE(ReadDataFile("DUZEDAVO.DAT"), QByteArray("default\r\n"));
  QCOMPARE(form->ComboBox1->count(), 1);
  QCOMPARE(form->MaskEdit1->text(), QString());
  QCOMPARE(form->ComboBox1->currentText(), QString());
  QCOMPARE(Stored("Work").CC, true);
  // The one message is still that of the refused pick; neither the pick of "Work" nor the deletion
  // brought up another.
  QCOMPARE(answerer_->texts.size(), 1);

  // The next opening restores the preset of the last completed save.
  Click(form->BitBtn2);
  form->show();
  // The refused save under "default" did not count, so "Work" is the last one completed. It comes
  // back although the list no longer has it, since deleting left its stored settings in place.
  QCOMPARE(PresetName, std::string("Work"));
  QCOMPARE(form->MaskEdit1->text(), QStringLiteral("Work"));
  QVERIFY(form->Cc->isChecked());
}

void CutSetteiTest::AddWithoutNameIsRefused() {
  auto form = Open();
  // With a separator entered, the missing name is the one reason left for a refusal.
  EnterSeparator(*form);
  form->MaskEdit1->clear();
  Click(form->SpeedButton3);
  QCOMPARE(answerer_->texts, QStringList{QStringLiteral("名称をつけて下さい")});
  QCOMPARE(ReadDataFile("DUZEDAVO.DAT"), QByteArray("default\r\n"));
  QVERIFY(ReadDataFile("registry.db").isEmpty());
}

void CutSetteiTest::TypingIntoTheSelectorTakesTheNameField() {
  auto form = Open();
  EnterSeparator(*form);
  form->MaskEdit1->clear();
  QTest::keyClicks(form->MaskEdit1, QStringLiteral("Home"));
  // The name field alone changes nothing.
  QCOMPARE(PresetName, std::string());
  // The typed "x" is not kept. The change makes the selector take its text from the name field,
  // and PresetName follows.
  QTest::keyClicks(form->ComboBox1->lineEdit(), QStringLiteral("x"));
  QCOMPARE(PresetName, std::string("Home"));
  QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("Home"));
  // "Home" is not in the list, so nothing was saved.
  QVERIFY(ReadDataFile("registry.db").isEmpty());
}

void CutSetteiTest::EnterInTheSelectorIsNoPick() {
  auto form = Open(0);
  EnterSeparator(*form);
  form->MaskEdit1->clear();
  QTest::keyClicks(form->MaskEdit1, QStringLiteral("Work"));
  Click(form->SpeedButton3);
  Click(form->Cc);  // not saved yet
  // Enter presses OK, which saves the edit; it does not pick "Work" and reload it first.
  QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_Return);
  // Had Enter picked "Work", its load would have put CC back to the stored false, and OK would
  // then have saved that value.
  QVERIFY(!form->isVisible());
  QCOMPARE(FilterSettings.CC, true);
  QCOMPARE(Stored("Work").CC, true);
}

void CutSetteiTest::SoundPickerReplacesThePath() {
  const QString first = config_->filePath(QStringLiteral("a/first.wav"));
  const QString chosen = config_->filePath(QStringLiteral("b/chosen.wav"));
  // The files are created because accepting the dialog checks that the chosen one exists. They lie
  // in different folders, so the dialog's starting folder shows which path it was taken from.
  for (const QString& path : {first, chosen}) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  auto form = Open(4);
  Type(form->SoundEdit, first);
  QString initial_folder;
  // The dialog is modal and the click on the button returns only when it has closed. It therefore
  // has to be worked from this callback, which runs in the meantime and may use the local
  // variables by reference.
  answerer_->on_dialog = [&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    QVERIFY(dialog != nullptr);
    initial_folder = dialog->directory().absolutePath();
    dialog->selectFile(chosen);
    // The cast is needed because accept() is protected in QFileDialog but public in QDialog. The
    // call is virtual, so the derived function still runs.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, which checks the file
  };
  Click(form->SpeedButton1);
  QCOMPARE(initial_folder, QFileInfo(first).path());
  QCOMPARE(form->SoundEdit->text(), chosen);
  QCOMPARE(FilterSettings.SoundEdit, chosen.toStdString());
  // Choosing a sound file does not switch the sound on; that stays with its own check box.
  QCOMPARE(FilterSettings.SoundCheck, false);
}

void CutSetteiTest::SoundPickerCancelChangesNothing() {
  auto form = Open(4);
  Type(form->SoundEdit, QStringLiteral("ding.wav"));
  bool asked = false;
  // The callback notes that a file dialog came up and chooses nothing, so the old path must
  // remain.
  answerer_->on_dialog = [&](QWidget* window) {
    asked = qobject_cast<QFileDialog*>(window) != nullptr;
  };
  Click(form->SpeedButton1);
  QVERIFY(asked);
  QCOMPARE(form->SoundEdit->text(), QStringLiteral("ding.wav"));
  QCOMPARE(FilterSettings.SoundEdit, std::string("ding.wav"));
}

void CutSetteiTest::StoreFailureShowsOneErrorBox() {
  auto form = Open();
  EnterSeparator(*form);
  // A folder where the database file should be: the store can neither open nor create it.
  QVERIFY(QDir().mkpath(DataFile("registry.db")));
  Click(form->BitBtn1);
  QCOMPARE(answerer_->texts.size(), 1);
  QVERIFY(answerer_->texts.front().contains(QStringLiteral("registry.db")));
  // Here the dialog closes, unlike after a refused OK: no field is at fault, and nothing the user
  // could enter would help.
  QVERIFY(!form->isVisible());
}

void CutSetteiTest::ExtensionPageEditsSavesAndLoadsItsSettings() {
  auto form = Open(5);
  QCOMPARE(form->RG3->ItemIndex(), 1);  // the default: decided per file
  Click(form->RG3->Item(2));
  QCOMPARE(FilterSettings.LINEEND, 2);
  Click(form->MboxFrom);
  Click(form->BodyAtEmpty);
  // With mbox "From " lines no separator is needed for the save.
  Click(form->BitBtn1);
  QVERIFY(answerer_->texts.isEmpty());
  FilterSettingsRecord stored = Stored("");
  QCOMPARE(stored.LINEEND, 2);
  // MimeAll was not clicked and must come back false, which shows that the boxes of this page are
  // not saved under one another's names.
  QVERIFY(stored.MBOXFROM && stored.BODYATEMPTY && !stored.MIMEALL);

  // A preset keeps them too.
  form->show();
  Click(form->RG3->Item(0));
  form->MaskEdit1->clear();
  QTest::keyClicks(form->MaskEdit1, QStringLiteral("Mail"));
  Click(form->SpeedButton3);
  // The button saved the range item clicked just before under the new name, together with the mbox
  // setting loaded from the earlier save.
  QCOMPARE(Stored("Mail").LINEEND, 0);
  QVERIFY(Stored("Mail").MBOXFROM);

  // Loading shows what is stored.
  FilterSettings = {};
  form->show();
  QCOMPARE(form->RG3->ItemIndex(), 0);
  QVERIFY(form->MboxFrom->isChecked());
  QVERIFY(form->BodyAtEmpty->isChecked());
  QVERIFY(!form->MimeAll->isChecked());
}

void CutSetteiTest::EveryCharsetOnlyWithMimeDecoding() {
  auto form = Open(4);
  QVERIFY(!form->MimeAll->isEnabled());
  Click(form->MIME_Decode);
  QVERIFY(form->MimeAll->isEnabled());
  // The two boxes are on different pages, MIME_Decode on 4 and MimeAll on 5, so the page has to
  // change before each can be clicked.
  form->PageControl1->setCurrentIndex(5);
  Click(form->MimeAll);
  QVERIFY(FilterSettings.MIMEALL);
  form->PageControl1->setCurrentIndex(4);
  Click(form->MIME_Decode);
  QVERIFY(!form->MimeAll->isEnabled());
  QVERIFY(form->MimeAll->isChecked());  // kept for when decoding is on again

  // A load follows the stored pair.
  FilterSettings.MIME_DECODE = true;
  // MIME_DECODE was set directly in the record, without a click on its box. If MimeAll is enabled
  // after the next show(), the load must have done it.
  EnterSeparator(*form);
  Click(form->BitBtn1);
  form->show();
  QVERIFY(form->MimeAll->isEnabled());
  QVERIFY(form->MimeAll->isChecked());
}

}  // namespace ostrel::settings

// This supplies main() with the QApplication that widgets need. The .moc file is included below
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(ostrel::settings::CutSetteiTest)

#include "CutSettei_test.moc"
