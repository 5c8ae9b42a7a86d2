#include "settings/CutSettei.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include "engine/filter_settings.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/sjis_text.h"
#include "settings/presets.h"
#include "settings/settings_store.h"

namespace ostrel::settings {
namespace {

using engine::FilterSettings;
using engine::FilterSettingsRecord;
using Form = THedderSakujoForm;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a Shift_JIS text field shows: its characters, bytes that do not convert as \xNN.
QString ShownText(const std::string& sjis) { return FromUtf8(platform::SjisToUtf8Escaped(sjis)); }

QString BoxTitle() { return QGuiApplication::applicationDisplayName(); }

// Check box rows: 16 pixels apart, the first under the page's label. Columns start where the
// widest box of the column before ends, as the font measures it.
constexpr int kRowHeight = 16;
constexpr int kFirstRow = 22;
constexpr int Row(int row) { return kFirstRow + row * kRowHeight; }
constexpr int kLeftMargin = 8;
constexpr int kColumnGap = 4;
// The gap between the Resent and the Content headers of the page "ヘッダ".
constexpr int kGap = 6;

struct CheckBoxBinding {
  QCheckBox* Form::*control;
  const char* name;
  const char* caption;
  bool FilterSettingsRecord::*field;
  int page;
  int column;
  int row;
  int shift = 0;  // pixels below the row
};

// Every header switch and its check box, page by page and column by column.
constexpr CheckBoxBinding kHeaderSwitches[] = {
    // "ヘッダ"
    {&Form::ApprovedBy, "ApprovedBy", "Approved-By", &FilterSettingsRecord::APPROVEDBY, 0, 0, 0},
    {&Form::Bcc, "Bcc", "Bcc", &FilterSettingsRecord::BCC, 0, 0, 1},
    {&Form::Cc, "Cc", "Cc", &FilterSettingsRecord::CC, 0, 0, 2},
    {&Form::Date, "Date", "Date", &FilterSettingsRecord::DATE, 0, 0, 3},
    {&Form::Encoding, "Encoding", "Encoding", &FilterSettingsRecord::ENCODING, 0, 0, 4},
    {&Form::ErrorsTo, "ErrorsTo", "Errors-To", &FilterSettingsRecord::ERRORSTO, 0, 0, 5},
    {&Form::From, "From", "From", &FilterSettingsRecord::FROM, 0, 0, 6},
    {&Form::InReplyTo, "InReplyTo", "In-Reply-To", &FilterSettingsRecord::INREPLYTO, 0, 0, 7},
    {&Form::Lines, "Lines", "Lines", &FilterSettingsRecord::LINES, 0, 0, 8},
    {&Form::MessageId, "MessageId", "Message-Id", &FilterSettingsRecord::MESSAGEID, 0, 0, 9},
    {&Form::MimeVersion, "MimeVersion", "Mime-Version", &FilterSettingsRecord::MIMEVERSION, 0, 0,
     10},
    {&Form::Organization, "Organization", "Organization", &FilterSettingsRecord::ORGANIZATION, 0, 1,
     0},
    {&Form::Posted, "Posted", "Posted", &FilterSettingsRecord::POSTED, 0, 1, 1},
    {&Form::Precedence, "Precedence", "Precedence", &FilterSettingsRecord::PRECEDENCE, 0, 1, 2},
    {&Form::Received, "Received", "Received", &FilterSettingsRecord::RECEIVED, 0, 1, 3},
    {&Form::References, "References", "References", &FilterSettingsRecord::REFERENCES, 0, 1, 4},
    {&Form::ReplyTo, "ReplyTo", "Reply-To", &FilterSettingsRecord::REPLYTO, 0, 1, 5},
    {&Form::ReturnPath, "ReturnPath", "Return-Path", &FilterSettingsRecord::RETURNPATH, 0, 1, 6},
    {&Form::Hsender, "Hsender", "Sender", &FilterSettingsRecord::HSENDER, 0, 1, 7},
    {&Form::Status, "Status", "Status", &FilterSettingsRecord::Status, 0, 1, 8},
    {&Form::Subject, "Subject", "Subject", &FilterSettingsRecord::SUBJECT, 0, 1, 9},
    {&Form::HTo, "HTo", "To", &FilterSettingsRecord::HTO, 0, 1, 10},
    {&Form::ResentDate, "ResentDate", "Resent-Date", &FilterSettingsRecord::RESENTDATE, 0, 2, 0},
    {&Form::ResentFrom, "ResentFrom", "Resent-From", &FilterSettingsRecord::RESENTFROM, 0, 2, 1},
    {&Form::ResentMessageID, "ResentMessageID", "Resent-Message-Id",
     &FilterSettingsRecord::RESENTMESSAGEID, 0, 2, 2},
    {&Form::ResentTo, "ResentTo", "Resent-To", &FilterSettingsRecord::RESENTTO, 0, 2, 3},
    {&Form::ContentTrans, "ContentTrans", "Content-Transfer-Encoding",
     &FilterSettingsRecord::CONTENTTRANS, 0, 2, 4, kGap},
    {&Form::ContentDescription, "ContentDescription", "Content-Description",
     &FilterSettingsRecord::ContentDescription, 0, 2, 5, kGap},
    {&Form::ContentType, "ContentType", "Content-Type(ISO-2022-JP)",
     &FilterSettingsRecord::CONTENTTYPE, 0, 2, 6, kGap},
    {&Form::ContentType_UsAscii, "ContentType_UsAscii", "Content-Type(us-ascii)",
     &FilterSettingsRecord::ContentType_UsAscii, 0, 2, 7, kGap},
    {&Form::CONTENTTYPE_NOT2022, "CONTENTTYPE_NOT2022", "Content-Type(others)",
     &FilterSettingsRecord::CONTENTTYPE_not2022, 0, 2, 8, kGap},

    // "X系ヘッダ"
    {&Form::XMailCount, "XMailCount", "X-Mail-Count", &FilterSettingsRecord::XMAILCOUNT, 1, 0, 0},
    {&Form::XMailer, "XMailer", "X-Mailer", &FilterSettingsRecord::XMAILER, 1, 0, 1},
    {&Form::XMLCount, "XMLCount", "X-ML-Count", &FilterSettingsRecord::XMLCOUNT, 1, 0, 2},
    {&Form::XMLInfo, "XMLInfo", "X-ML-Info", &FilterSettingsRecord::XMLINFO, 1, 0, 3},
    {&Form::XMLName, "XMLName", "X-ML-Name", &FilterSettingsRecord::XMLNAME, 1, 0, 4},
    {&Form::XMLServer, "XMLServer", "X-ML-Server", &FilterSettingsRecord::XMLSERVER, 1, 0, 5},
    {&Form::XAuthen, "XAuthen", "X-Authentication-Warning", &FilterSettingsRecord::XAUTHEN, 1, 0,
     6},
    {&Form::XMYLogin, "XMYLogin", "X-MY-Real-Login-Name", &FilterSettingsRecord::XMYLOGIN, 1, 0, 7},
    {&Form::XMSMail, "XMSMail", "X-MSMail-Priority", &FilterSettingsRecord::XMSMAIL, 1, 1, 0},
    {&Form::XPriority, "XPriority", "X-Priority", &FilterSettingsRecord::XPriority, 1, 1, 1},
    {&Form::XSender, "XSender", "X-Sender", &FilterSettingsRecord::XSENDER, 1, 1, 2},
    {&Form::XSequence, "XSequence", "X-Sequence", &FilterSettingsRecord::XSEQUENCE, 1, 1, 3},
    {&Form::XSTATUS, "XSTATUS", "X-STATUS", &FilterSettingsRecord::XSTATUS, 1, 1, 4},
    {&Form::XUIDL, "XUIDL", "X-UIDL", &FilterSettingsRecord::XUIDL, 1, 1, 5},
    {&Form::Path, "Path", "Path", &FilterSettingsRecord::PATH, 1, 1, 8},
    {&Form::Newsgroups, "Newsgroups", "Newsgroups", &FilterSettingsRecord::NEWSGROUPS, 1, 1, 9},
    {&Form::FollowupTo, "FollowupTo", "Followup-To", &FilterSettingsRecord::FOLLOWUPTO, 1, 1, 10},
    {&Form::Distribution, "Distribution", "Distribution", &FilterSettingsRecord::DISTRIBUTION, 1, 1,
     11},
    {&Form::Xref, "Xref", "Xref", &FilterSettingsRecord::XREF, 1, 2, 8},
    {&Form::XNewsreader, "XNewsreader", "X-Newsreader", &FilterSettingsRecord::XNEWSREADER, 1, 2,
     9},
    {&Form::NNTPPostingHost, "NNTPPostingHost", "NNTP-Posting-Host", &FilterSettingsRecord::NNTP, 1,
     2, 10},

    // "Lotus Notes"
    {&Form::AdditionalHeaders, "AdditionalHeaders", "$AdditionalHeaders",
     &FilterSettingsRecord::additionalheaders, 2, 0, 0},
    {&Form::SMTPOriginator, "SMTPOriginator", "SMTPOriginator",
     &FilterSettingsRecord::smtporiginator, 2, 0, 1},
    {&Form::PostedDate, "PostedDate", "PostedDate", &FilterSettingsRecord::posteddate, 2, 0, 2},
    {&Form::NSendTo, "NSendTo", "SendTo", &FilterSettingsRecord::Nsendto, 2, 0, 3},
    {&Form::NReplyTo, "NReplyTo", "ReplyTo", &FilterSettingsRecord::Nreplyto, 2, 0, 4},
    {&Form::MessageStorage, "MessageStorage", "$MessageStorage",
     &FilterSettingsRecord::messagestorage, 2, 0, 5},
    {&Form::RouteServers, "RouteServers", "RouteServers", &FilterSettingsRecord::routeservers, 2, 0,
     6},
    {&Form::RouteTimes, "RouteTimes", "RouteTimes", &FilterSettingsRecord::routetimes, 2, 1, 0},
    {&Form::Orig, "Orig", "$Orig", &FilterSettingsRecord::orig, 2, 1, 1},
    {&Form::UpdatedBy, "UpdatedBy", "$UpdatedBy", &FilterSettingsRecord::updatedby, 2, 1, 2},
    {&Form::DeliveredDate, "DeliveredDate", "DeliveredDate", &FilterSettingsRecord::delivereddate,
     2, 1, 3},
    {&Form::Categories, "Categories", "Categories", &FilterSettingsRecord::categories, 2, 1, 4},
    {&Form::Revisions, "Revisions", "Revisions", &FilterSettingsRecord::revisions, 2, 1, 5},
    {&Form::BlindCopyTo, "BlindCopyTo", "BlindCopyTo", &FilterSettingsRecord::blindcopyto, 2, 1, 6},
};

// The switches of the page "その他", placed with their page.
struct OtherSwitch {
  QCheckBox* Form::*control;
  const char* name;
  const char* caption;
  bool FilterSettingsRecord::*field;
};
constexpr OtherSwitch kOtherSwitches[] = {
    {&Form::SoundCheck, "SoundCheck", "処理完了時に音を鳴らす", &FilterSettingsRecord::SoundCheck},
    {&Form::HonbunFLAGcheck, "HonbunFLAGcheck",
     "セパレータを利用して本文とヘッダを判別(チェックを推奨)", &FilterSettingsRecord::HonbunFLAG},
    {&Form::OpenCheck, "OpenCheck", "処理後にファイル/フォルダを開く",
     &FilterSettingsRecord::OpenCheck},
    {&Form::MIME_Decode, "MIME_Decode", "MIMEエンコードされた文字列をSJISに変換",
     &FilterSettingsRecord::MIME_DECODE},
    {&Form::JisSjis, "JisSjis", "JIS → SJIS 変換", &FilterSettingsRecord::JisSjis},
};

struct TextBinding {
  QLineEdit* Form::*control;
  std::string FilterSettingsRecord::*field;
};
constexpr TextBinding kTextFields[] = {
    {&Form::Edit1, &FilterSettingsRecord::sonota1},
    {&Form::Edit2, &FilterSettingsRecord::sonota2},
    {&Form::Edit3, &FilterSettingsRecord::sonota3},
    {&Form::Edit4, &FilterSettingsRecord::sonota4},
    {&Form::Edit5, &FilterSettingsRecord::sonota5},
    {&Form::Edit6, &FilterSettingsRecord::HonbunSep},
    {&Form::Edit7, &FilterSettingsRecord::Kakuchoshi},
    {&Form::SoundEdit, &FilterSettingsRecord::SoundEdit},
};

struct NumberBinding {
  SpinEdit* Form::*control;
  std::int32_t FilterSettingsRecord::*field;
};
// In the order of RangeSpinEdit.
constexpr NumberBinding kRangeFields[] = {
    {&Form::SpinEdit1, &FilterSettingsRecord::SE1},
    {&Form::SpinEdit2, &FilterSettingsRecord::SE2},
    {&Form::SpinEdit3, &FilterSettingsRecord::SE3},
    {&Form::SpinEdit4, &FilterSettingsRecord::SE4},
};

constexpr int kPatternPage = 3;
// The width of a page inside PageControl1.
constexpr int kPageWidth = 397;

QLabel* AddLabel(const char* text, QWidget* page, int x, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), page);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* AddEdit(const char* name, QWidget* parent, const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  return edit;
}

QPushButton* AddButton(const char* name, const char* caption, QWidget* parent,
                       const QRect& geometry) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

// The x of the first character of a radio item's text, relative to the item.
int TextStart(const QRadioButton* item) {
  QStyleOptionButton option;
  option.initFrom(item);
  option.text = item->text();
  return item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item).x();
}

// The runs of blanks in a text, as [start, end) character positions.
std::vector<std::pair<int, int>> BlankRuns(const QString& text) {
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i < text.size();) {
    if (text[i] != u' ') {
      ++i;
      continue;
    }
    const int start = i;
    while (i < text.size() && text[i] == u' ') ++i;
    runs.emplace_back(start, i);
  }
  return runs;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Any text may stand while it is typed; valueFromText reads it.
QValidator::State SpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
  return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) buttons_->addButton(new QRadioButton(items[i], this), i);
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* item = buttons_->button(index)) {
    item->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its last checked item.
  buttons_->setExclusive(false);
  for (QAbstractButton* item : buttons_->buttons()) item->setChecked(false);
  buttons_->setExclusive(true);
}

QRadioButton* RadioGroup::Item(int index) const {
  return static_cast<QRadioButton*>(buttons_->button(index));
}

THedderSakujoForm::THedderSakujoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HedderSakujoForm"));
  setWindowTitle(QStringLiteral("設定"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(409, 310);
  move(272, 132);
  // The layout is made for 12-pixel text of a Japanese font with narrow Latin letters.
  QFont dialog_font(QStringLiteral("IPAPGothic"));
  dialog_font.setPixelSize(12);
  setFont(dialog_font);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 401, 248);
  QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5};
  const char* captions[] = {"ヘッダ", "X系ヘッダ", "Lotus Notes", "処理パターン", "その他"};
  for (int i = 0; i < 5; ++i) {
    *sheets[i] = new QWidget;
    (*sheets[i])->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    PageControl1->addTab(*sheets[i], QString::fromUtf8(captions[i]));
  }

  BuildHeaderPages();
  BuildPatternPage();
  BuildOtherPage();
  BuildPresetPanel();

  BitBtn1 = AddButton("BitBtn1", "&OK", this, QRect(318, 254, 84, 25));
  BitBtn1->setDefault(true);
  BitBtn2 = AddButton("BitBtn2", "&Cancel", this, QRect(318, 282, 84, 25));

  BindFields();
  PageControl1->setCurrentWidget(TabSheet3);
  FormCreate();
}

void THedderSakujoForm::BuildHeaderPages() {
  QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3};
  for (QWidget* page : pages) AddLabel("チェックを入れたヘッダだけ残ります", page, kLeftMargin, 6);
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    auto* box = new QCheckBox(QString::fromUtf8(binding.caption), pages[binding.page]);
    box->setObjectName(QString::fromLatin1(binding.name));
    box->adjustSize();
    this->*binding.control = box;
  }

  // A column starts after the widest box of the column before it that shares a row with it.
  // The further names of "X系ヘッダ" stand in its third column, rows 0 to 7, above the news
  // headers there.
  constexpr int kPages = 3, kColumns = 3, kRows = 12, kFurtherNameRows = 8;
  bool occupied[kPages][kColumns][kRows] = {};
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    occupied[binding.page][binding.column][binding.row] = true;
  }
  for (int row = 0; row < kFurtherNameRows; ++row) occupied[1][2][row] = true;

  int column_x[kPages][kColumns];
  for (int page = 0; page < kPages; ++page) {
    column_x[page][0] = kLeftMargin;
    for (int column = 1; column < kColumns; ++column) {
      int width = 0;
      for (const CheckBoxBinding& binding : kHeaderSwitches) {
        if (binding.page == page && binding.column == column - 1 &&
            occupied[page][column][binding.row]) {
          width = std::max(width, (this->*binding.control)->width());
        }
      }
      column_x[page][column] = column_x[page][column - 1] + width + kColumnGap;
    }
  }
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    (this->*binding.control)
        ->move(column_x[binding.page][binding.column], Row(binding.row) + binding.shift);
  }

  const int x = column_x[1][2];
  const int width = kPageWidth - x - kLeftMargin;
  AddLabel("上記以外で保存するX系", TabSheet2, x, Row(0));
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = QStringLiteral("Edit%1").arg(i + 1).toLatin1();
    *edits[i] = AddEdit(name.constData(), TabSheet2, QRect(x, Row(1) + i * 20, width, 19));
  }
}

void THedderSakujoForm::BuildPatternPage() {
  RG1 = new RadioGroup(QStringLiteral("ファイル/フォルダ"),
                       {QStringLiteral("１ファイル→１ファイル"),
                        QStringLiteral("フォルダ → フォルダ : 拡張子指定可"),
                        QStringLiteral("フォルダ → ファイル : 拡張子指定可")},
                       TabSheet4);
  RG1->setObjectName(QStringLiteral("RG1"));
  RG1->setGeometry(8, 6, 381, 86);
  for (int i = 0; i < 3; ++i) {
    RG1->Item(i)->move(12, 20 + i * 21);
    RG1->Item(i)->adjustSize();
  }
  // Level with the two folder items, at the right end of the group.
  Edit7 = AddEdit("Edit7", RG1, QRect(381 - 12 - 64, 20 + 21 + 10, 64, 22));

  RG2 = new RadioGroup(
      QStringLiteral("フォルダ処理範囲"),
      {QStringLiteral("全ファイル"), QStringLiteral("              通目から              通目まで"),
       QStringLiteral("最初の               通"), QStringLiteral("最後の               通")},
      TabSheet4);
  RG2->setObjectName(QStringLiteral("RG2"));
  RG2->setGeometry(8, 98, 381, 114);
  for (int i = 0; i < 4; ++i) {
    RG2->Item(i)->move(12, 20 + i * 23);
    RG2->Item(i)->adjustSize();
  }
  SpinEdit** spins[] = {&SpinEdit1, &SpinEdit2, &SpinEdit3, &SpinEdit4};
  for (int i = 0; i < 4; ++i) {
    *spins[i] = new SpinEdit(RG2);
    (*spins[i])->setObjectName(QStringLiteral("SpinEdit%1").arg(i + 1));
  }
  PlaceRangeSpinEdits();
}

// The blanks of the RG2 items make room for the spin edits; where they fall depends on the font,
// so each spin edit is set over its run of blanks as the font measures it.
void THedderSakujoForm::PlaceRangeSpinEdits() {
  struct Placement {
    SpinEdit* spin;
    int item;
    int run;
  };
  const Placement placements[] = {
      {SpinEdit1, 1, 0}, {SpinEdit2, 1, 1}, {SpinEdit3, 2, 0}, {SpinEdit4, 3, 0}};
  for (const Placement& placement : placements) {
    const QRadioButton* item = RG2->Item(placement.item);
    const QFontMetrics metrics(item->font());
    const QString text = item->text();
    const auto [start, end] = BlankRuns(text).at(static_cast<std::size_t>(placement.run));
    // Measured in context: a blank takes the width of the font its neighbours are drawn in.
    const int left = metrics.horizontalAdvance(text.left(start));
    const int width = metrics.horizontalAdvance(text.left(end)) - left;
    const int height = 21;
    placement.spin->setGeometry(item->x() + TextStart(item) + left + 2,
                                item->y() + (item->height() - height) / 2, width - 4, height);
  }
}

void THedderSakujoForm::BuildOtherPage() {
  AddLabel("メールとメールとのセパレータ", TabSheet5, 8, 6);
  AddLabel("(１ファイル中に複数メールがあるときに指定)", TabSheet5, 8, 22);
  Edit6 = AddEdit("Edit6", TabSheet5, QRect(8, 40, 381, 22));

  const int switch_rows[] = {76, 136, 155, 174, 193};
  for (std::size_t i = 0; i < std::size(kOtherSwitches); ++i) {
    const OtherSwitch& entry = kOtherSwitches[i];
    auto* box = new QCheckBox(QString::fromUtf8(entry.caption), TabSheet5);
    box->setObjectName(QString::fromLatin1(entry.name));
    box->move(8, switch_rows[i]);
    box->adjustSize();
    this->*entry.control = box;
  }
  SpeedButton1 = AddButton("SpeedButton1", "参照(&R)", TabSheet5,
                           QRect(SoundCheck->x() + SoundCheck->width() + 12, 72, 72, 24));
  SpeedButton1->setFlat(true);
  SoundEdit = AddEdit("SoundEdit", TabSheet5, QRect(8, 102, 381, 22));
}

void THedderSakujoForm::BuildPresetPanel() {
  Label8 = AddLabel("設定", this, 10, 256);
  Label8->setObjectName(QStringLiteral("Label8"));

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setCompleter(nullptr);  // a completion would pick an item while the user types
  ComboBox1->setMaxVisibleItems(20);
  ComboBox1->setGeometry(8, 278, 218, 25);

  // The name field covers the selector's text part, so that only its arrow shows beside it.
  MaskEdit1 = new QLineEdit(this);
  MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
  MaskEdit1->setInputMask(QString(30, u'n') + QStringLiteral(";_"));
  MaskEdit1->setToolTip(QStringLiteral("英数字で30文字までの名前が付けられます"));
  MaskEdit1->setInputMethodHints(Qt::ImhLatinOnly);
  MaskEdit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  QStyleOptionComboBox option;
  option.initFrom(ComboBox1);
  option.editable = true;
  const QRect text_part = ComboBox1->style()->subControlRect(
      QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, ComboBox1);
  MaskEdit1->setGeometry(text_part.translated(ComboBox1->pos()));
  MaskEdit1->raise();

  SpeedButton3 = AddButton("SpeedButton3", "追加/変更(&A)", this, QRect(230, 254, 84, 25));
  SpeedButton3->setFlat(true);
  SpeedButton3->setToolTip(QStringLiteral("追加 または OK ボタンを押すと設定を記憶します"));
  SpeedButton2 = AddButton("SpeedButton2", "削除(&D)", this, QRect(230, 282, 84, 25));
  SpeedButton2->setFlat(true);
}

void THedderSakujoForm::BindFields() {
  auto bind_switch = [this](QCheckBox* box, bool FilterSettingsRecord::*field) {
    connect(box, &QCheckBox::toggled, this,
            [field](bool checked) { FilterSettings.*field = checked; });
  };
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    bind_switch(this->*binding.control, binding.field);
  }
  for (const OtherSwitch& entry : kOtherSwitches) bind_switch(this->*entry.control, entry.field);

  for (const TextBinding& binding : kTextFields) {
    QLineEdit* edit = this->*binding.control;
    const auto field = binding.field;
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit, field] { TextFieldEdited(edit, FilterSettings.*field); });
  }
  for (const NumberBinding& binding : kRangeFields) {
    const auto field = binding.field;
    connect(this->*binding.control, &QSpinBox::valueChanged, this,
            [field](int value) { FilterSettings.*field = value; });
  }

  connect(RG1->Buttons(), &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!checked) return;
    FilterSettings.FileFol = id;
    RG1Click();
  });
  connect(RG2->Buttons(), &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!checked) return;
    FilterSettings.HANNI = id;
    RG2Click();
  });

  connect(BitBtn1, &QPushButton::clicked, this, &Form::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Form::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, &Form::SpeedButton1Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &Form::SpeedButton3Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &Form::SpeedButton2Click);
  connect(ComboBox1, &QComboBox::activated, this, &Form::ComboBox1Click);
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &Form::ComboBox1Change);
}

template <typename Operation>
void THedderSakujoForm::RunCore(Operation operation, bool reloads) {
  try {
    operation();
  } catch (const IoError& error) {
    if (reloads) RefreshControls();
    QMessageBox::critical(this, BoxTitle(), QString::fromUtf8(error.what()));
    return;
  }
  if (reloads) RefreshControls();
}

void THedderSakujoForm::RefreshControls() {
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    (this->*binding.control)->setChecked(FilterSettings.*binding.field);
  }
  for (const OtherSwitch& entry : kOtherSwitches) {
    (this->*entry.control)->setChecked(FilterSettings.*entry.field);
  }
  for (const TextBinding& binding : kTextFields) {
    (this->*binding.control)->setText(ShownText(FilterSettings.*binding.field));
  }
  for (const NumberBinding& binding : kRangeFields) {
    (this->*binding.control)->setValue(FilterSettings.*binding.field);
  }
  // Read both before either group is set: setting one applies the enabling rules, which must
  // see the loaded values, not a half-refreshed pair.
  const std::int32_t file_fol = FilterSettings.FileFol;
  const std::int32_t hanni = FilterSettings.HANNI;
  RG1->SetItemIndex(file_fol);
  RG2->SetItemIndex(hanni);
}

void THedderSakujoForm::TextFieldEdited(QLineEdit* edit, std::string& field) {
  std::string refused;
  if (std::optional<std::string> sjis =
          platform::Utf8ToSjis(edit->text().toStdString(), &refused)) {
    field = *std::move(sjis);
    return;
  }
  const int cursor = edit->cursorPosition();
  const qsizetype typed = edit->text().size();
  edit->setText(ShownText(field));
  edit->setCursorPosition(std::max(0, cursor - static_cast<int>(typed - edit->text().size())));
  ShowRefusal(refused);
}

void THedderSakujoForm::ShowRefusal(const std::string& character) {
  QMessageBox::warning(this, BoxTitle(),
                       QStringLiteral("「%1」はShift_JISで表せないため使えません")
                           .arg(QString::fromStdString(character)));
}

void THedderSakujoForm::showEvent(QShowEvent* event) {
  // A spontaneous show is the window system restoring a minimized dialog, not an opening.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void THedderSakujoForm::FormCreate() {
  RunCore([this] { RestorePreset(*this); }, true);
}

void THedderSakujoForm::FormShow() {
  RunCore([this] { RestorePreset(*this); }, true);
}

void THedderSakujoForm::BitBtn1Click() {
  RunCore([this] { SaveSettings(*this); }, false);
  accept();
}

void THedderSakujoForm::RG1Click() { ApplyEnablingRules(*this); }

void THedderSakujoForm::RG2Click() { ApplyEnablingRules(*this); }

void THedderSakujoForm::SpeedButton1Click() {
  const std::string shown = SoundEdit->text().toStdString();
  const QString path = QFileDialog::getOpenFileName(
      this, QString(), QString::fromStdString(std::string(platform::FolderPart(shown))));
  if (path.isEmpty()) return;
  std::string refused;
  std::optional<std::string> sjis = platform::Utf8ToSjis(path.toStdString(), &refused);
  if (!sjis) {
    ShowRefusal(refused);
    return;
  }
  FilterSettings.SoundEdit = *std::move(sjis);
  SoundEdit->setText(path);
}

void THedderSakujoForm::SpeedButton3Click() {
  RunCore([this] { AddOrChangePreset(*this); }, false);
}

void THedderSakujoForm::SpeedButton2Click() {
  RunCore([this] { DeletePreset(*this); }, false);
}

// A name chosen from the selector's list: the click and the change of the pick, which load the
// chosen preset.
void THedderSakujoForm::ComboBox1Click(int index) {
  if (index < 0) return;
  RunCore([this, index] { PickPreset(*this, static_cast<std::size_t>(index)); }, true);
}

void THedderSakujoForm::ComboBox1Change() {
  RunCore([this] { ChangePresetSelector(*this); }, false);
}

// SettingsDialogView

SpinEdit* THedderSakujoForm::Spin(RangeSpinEdit spin_edit) const {
  return this->*kRangeFields[static_cast<std::size_t>(spin_edit)].control;
}

void THedderSakujoForm::SetSpinEditYellow(RangeSpinEdit spin_edit, bool yellow) {
  SpinEdit* spin = Spin(spin_edit);
  if (!yellow) {
    spin->setPalette(QPalette());  // back to the palette of the dialog
    return;
  }
  QPalette palette = spin->palette();
  palette.setColor(QPalette::Base, Qt::yellow);
  spin->setPalette(palette);
}

void THedderSakujoForm::FocusSpinEdit(RangeSpinEdit spin_edit) { Spin(spin_edit)->setFocus(); }

bool THedderSakujoForm::PatternPageShown() const {
  return PageControl1->currentIndex() == kPatternPage;
}

std::int32_t THedderSakujoForm::DialogTop() const { return y(); }

std::int32_t THedderSakujoForm::DialogLeft() const { return x(); }

void THedderSakujoForm::ApplyEnabling(const RangeEnabling& enabling) {
  RG2->setEnabled(enabling.RG2);
  // The spin edits lie in RG2 and follow it; within it each has its own state.
  SpinEdit1->setEnabled(enabling.SpinEdit1);
  SpinEdit2->setEnabled(enabling.SpinEdit2);
  SpinEdit3->setEnabled(enabling.SpinEdit3);
  SpinEdit4->setEnabled(enabling.SpinEdit4);
}

std::string THedderSakujoForm::NameFieldText() const { return MaskEdit1->text().toStdString(); }

void THedderSakujoForm::SetNameFieldText(std::string_view text) {
  MaskEdit1->setText(FromUtf8(text));
}

void THedderSakujoForm::SetSelectorItems(std::span<const std::string> items) {
  // The selector's text is PresetName and stays what it was; only the list changes.
  const QString text = ComboBox1->currentText();
  ComboBox1->clear();
  for (const std::string& item : items) ComboBox1->addItem(ShownText(item));
  ShowSelectorText(text);
}

void THedderSakujoForm::SetSelectorIndex(int index) { ComboBox1->setCurrentIndex(index); }

void THedderSakujoForm::SetSelectorText(std::string_view text) {
  ShowSelectorText(ShownText(std::string(text)));
}

// Qt takes a selector text that names an item other than the current one for a pick of that
// item once editing ends (Enter, focus out), which would reload the settings from the store and
// lose the edits not yet saved; so the item of the text shown is always the current one.
void THedderSakujoForm::ShowSelectorText(const QString& text) {
  const int item = ComboBox1->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (item >= 0) ComboBox1->setCurrentIndex(item);
  ComboBox1->setEditText(text);
}

void THedderSakujoForm::ShowInformation(std::string_view message) {
  QMessageBox::information(this, BoxTitle(), FromUtf8(message));
}

}  // namespace ostrel::settings
