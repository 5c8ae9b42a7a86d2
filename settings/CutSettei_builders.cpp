// The controls of the Settings dialog: made, named and placed.
#include <algorithm>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>

#include "i18n/program_language.h"
#include "settings/CutSettei.h"
#include "settings/CutSettei_bindings.h"
#include "settings/window_basics.h"

namespace ostrel::settings {
namespace {

using namespace bindings;

// Check box rows: 16 pixels apart, the first under the page's label. Columns start where the
// widest box of the column before ends, as the font measures it.
constexpr int kRowHeight = 16;
constexpr int kFirstRow = 22;
constexpr int Row(int row) { return kFirstRow + row * kRowHeight; }
constexpr int kLeftMargin = 8;
constexpr int kColumnGap = 4;

// The width of a page inside PageControl1.
constexpr int kPageWidth = 397;

QLabel* AddLabel(const char* text, QWidget* page, int x, int y) {
  auto* label = new QLabel(Tr(text), page);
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
  auto* button = new QPushButton(Tr(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

RadioGroup* AddRadioGroup(const dialog::RadioGroupTexts& texts, QWidget* page) {
  QStringList items;
  for (const char* item : texts.items) {
    if (item != nullptr) items.append(Tr(item));
  }
  auto* group = new RadioGroup(Tr(texts.caption), items, page);
  group->setObjectName(QString::fromLatin1(texts.name));
  return group;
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

THedderSakujoForm::THedderSakujoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HedderSakujoForm"));
  setWindowTitle(Tr(dialog::kCaption));
  setWindowFlags(Qt::Dialog | kFixedFrameHints);
  setFixedSize(409, 310);
  move(272, 132);
  // The layout is made for 12-pixel text of a Japanese font with narrow Latin letters.
  QFont dialog_font(QStringLiteral("IPAPGothic"));
  dialog_font.setPixelSize(12);
  setFont(dialog_font);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 401, 248);
  QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
  static_assert(std::size(sheets) == dialog::kPageCaptions.size());
  for (std::size_t i = 0; i < std::size(sheets); ++i) {
    *sheets[i] = new QWidget;
    (*sheets[i])->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    PageControl1->addTab(*sheets[i], Tr(dialog::kPageCaptions[i]));
  }

  BuildHeaderPages();
  BuildPatternPage();
  BuildOtherPage();
  BuildExtensionPage();
  BuildPresetPanel();

  BitBtn1 = AddButton("BitBtn1", dialog::kOkCaption, this, QRect(318, 254, 84, 25));
  BitBtn1->setDefault(true);
  BitBtn2 = AddButton("BitBtn2", dialog::kCancelCaption, this, QRect(318, 282, 84, 25));
  ShowEveryTab();

  BindFields();
  PageControl1->setCurrentIndex(dialog::kFirstPage);
  FormCreate();
}

// Every page's tab in view, none behind scroll arrows: where the captions in the dialog's font
// need more than the designed width, the dialog is wider by that much and OK and Cancel keep to
// its right edge.
void THedderSakujoForm::ShowEveryTab() {
  PageControl1->setUsesScrollButtons(false);
  constexpr int kTabBarEnds = 4;  // the page frame's corners beside the first and last tab
  const int extra =
      std::max(0, PageControl1->tabBar()->sizeHint().width() + kTabBarEnds - PageControl1->width());
  if (extra == 0) return;
  setFixedSize(width() + extra, height());
  PageControl1->resize(PageControl1->width() + extra, PageControl1->height());
  for (QPushButton* button : {BitBtn1, BitBtn2}) button->move(button->x() + extra, button->y());
}

void THedderSakujoForm::BuildHeaderPages() {
  QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3};
  for (QWidget* page : pages) AddLabel(dialog::kHeaderPagesLabel, page, kLeftMargin, 6);
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    auto* box = new QCheckBox(Tr(binding.caption), pages[binding.page]);
    box->setObjectName(QString::fromLatin1(binding.name));
    box->adjustSize();
    this->*binding.control = box;
  }

  // A column starts after the widest box of the column before it that shares a row with it.
  // The further names of "X系ヘッダ" stand in its third column, rows 0 to 7, above the news
  // headers there.
  constexpr int kPages = 3, kColumns = 3, kRows = 12;
  bool occupied[kPages][kColumns][kRows] = {};
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    occupied[binding.page][binding.column][binding.row] = true;
  }
  for (int row = 0; row < dialog::kFurtherNamesRows; ++row) {
    occupied[dialog::kXHeaderPage][dialog::kFurtherNamesColumn][row] = true;
  }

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

  const int x = column_x[dialog::kXHeaderPage][dialog::kFurtherNamesColumn];
  const int width = kPageWidth - x - kLeftMargin;
  AddLabel(dialog::kFurtherNamesLabel, TabSheet2, x, Row(0));
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = QStringLiteral("Edit%1").arg(i + 1).toLatin1();
    *edits[i] = AddEdit(name.constData(), TabSheet2, QRect(x, Row(1) + i * 20, width, 19));
  }
}

void THedderSakujoForm::BuildPatternPage() {
  RG1 = AddRadioGroup(dialog::kRG1, TabSheet4);
  RG1->setGeometry(8, 6, 381, 86);
  for (int i = 0; i < 3; ++i) {
    RG1->Item(i)->move(12, 20 + i * 21);
    RG1->Item(i)->adjustSize();
  }
  // Level with the two folder items, at the right end of the group.
  Edit7 = AddEdit("Edit7", RG1, QRect(381 - 12 - 64, 20 + 21 + 10, 64, 22));

  RG2 = AddRadioGroup(dialog::kRG2, TabSheet4);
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
  for (std::size_t i = 0; i < std::size(kRangeFields); ++i) {
    const dialog::RangeSpinPlace& place = dialog::kRangeSpinPlaces[i];
    const QRadioButton* item = RG2->Item(place.item);
    const QFontMetrics metrics(item->font());
    const QString text = item->text();
    const auto [start, end] = BlankRuns(text).at(static_cast<std::size_t>(place.run));
    // Measured in context: a blank takes the width of the font its neighbours are drawn in.
    const int left = metrics.horizontalAdvance(text.left(start));
    const int width = metrics.horizontalAdvance(text.left(end)) - left;
    const int height = 21;
    (this->*kRangeFields[i].control)
        ->setGeometry(item->x() + TextStart(item) + left + 2,
                      item->y() + (item->height() - height) / 2, width - 4, height);
  }
}

void THedderSakujoForm::BuildOtherPage() {
  AddLabel(dialog::kSeparatorLabel, TabSheet5, 8, 6);
  AddLabel(dialog::kSeparatorNote, TabSheet5, 8, 22);
  Edit6 = AddEdit("Edit6", TabSheet5, QRect(8, 40, 381, 22));

  const int switch_rows[] = {76, 136, 155, 174, 193};
  for (std::size_t i = 0; i < std::size(kOtherSwitches); ++i) {
    const PageSwitch& entry = kOtherSwitches[i];
    auto* box = new QCheckBox(Tr(entry.caption), TabSheet5);
    box->setObjectName(QString::fromLatin1(entry.name));
    box->move(8, switch_rows[i]);
    box->adjustSize();
    this->*entry.control = box;
  }
  SpeedButton1 = AddButton("SpeedButton1", dialog::kSoundButtonCaption, TabSheet5,
                           QRect(SoundCheck->x() + SoundCheck->width() + 12, 72, 72, 24));
  SpeedButton1->setFlat(true);
  SoundEdit = AddEdit("SoundEdit", TabSheet5, QRect(8, 102, 381, 22));
}

// Mail of today's mailboxes: line ends, where a header ends, mbox, encoded words of any charset.
void THedderSakujoForm::BuildExtensionPage() {
  RG3 = AddRadioGroup(dialog::kRG3, TabSheet6);
  RG3->setGeometry(8, 6, 381, 86);
  for (int i = 0; i < 3; ++i) {
    RG3->Item(i)->move(12, 20 + i * 21);
    RG3->Item(i)->adjustSize();
  }
  for (std::size_t i = 0; i < std::size(kExtensionSwitches); ++i) {
    const PageSwitch& entry = kExtensionSwitches[i];
    auto* box = new QCheckBox(Tr(entry.caption), TabSheet6);
    box->setObjectName(QString::fromLatin1(entry.name));
    box->move(8, 100 + static_cast<int>(i) * 18);
    box->adjustSize();
    this->*entry.control = box;
  }
}

void THedderSakujoForm::BuildPresetPanel() {
  Label8 = AddLabel(dialog::kPresetLabel, this, 10, 256);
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
  MaskEdit1->setInputMask(QString(dialog::kPresetNameLength, u'n') + QStringLiteral(";_"));
  MaskEdit1->setToolTip(Tr(dialog::kPresetNameTip));
  MaskEdit1->setInputMethodHints(Qt::ImhLatinOnly);
  MaskEdit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  QStyleOptionComboBox option;
  option.initFrom(ComboBox1);
  option.editable = true;
  const QRect text_part = ComboBox1->style()->subControlRect(
      QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, ComboBox1);
  MaskEdit1->setGeometry(text_part.translated(ComboBox1->pos()));
  MaskEdit1->raise();

  SpeedButton3 =
      AddButton("SpeedButton3", dialog::kAddPresetCaption, this, QRect(230, 254, 84, 25));
  SpeedButton3->setFlat(true);
  SpeedButton3->setToolTip(Tr(dialog::kAddPresetTip));
  SpeedButton2 =
      AddButton("SpeedButton2", dialog::kDeletePresetCaption, this, QRect(230, 282, 84, 25));
  SpeedButton2->setFlat(true);
}

}  // namespace ostrel::settings
