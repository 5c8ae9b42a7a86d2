// What the controls of the Settings dialog do: their fields, the buttons, the preset selector.
#include "settings/CutSettei.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <variant>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "engine/filter_settings.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "settings/CutSettei_bindings.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "settings/window_basics.h"

namespace ostrel::settings {
namespace {

using engine::FilterSettings;
using namespace bindings;

// What a Shift_JIS text field shows: its characters, bytes that do not convert as \xNN.
QString ShownText(const std::string& sjis) { return FromUtf8(platform::SjisToUtf8Escaped(sjis)); }

QString BoxTitle() { return QGuiApplication::applicationDisplayName(); }

}  // namespace

void THedderSakujoForm::BindFields() {
  auto bind_switch = [this](QCheckBox* box, bool FilterSettingsRecord::*field) {
    connect(box, &QCheckBox::toggled, this,
            [field](bool checked) { FilterSettings.*field = checked; });
  };
  for (const CheckBoxBinding& binding : kHeaderSwitches) {
    bind_switch(this->*binding.control, binding.field);
  }
  for (const PageSwitch& entry : kOtherSwitches) bind_switch(this->*entry.control, entry.field);
  for (const PageSwitch& entry : kExtensionSwitches) {
    bind_switch(this->*entry.control, entry.field);
  }
  connect(MIME_Decode, &QCheckBox::toggled, this,
          [this] { MimeAll->setEnabled(dialog::MimeAllEnabled(FilterSettings)); });
  // Connected after the field bindings, so that it sees the record as edited.
  for (QCheckBox* box : {BodyAtEmpty, HonbunFLAGcheck, MboxFrom, OneMail}) {
    connect(box, &QCheckBox::toggled, this, &Form::EnableDropOthers);
  }

  for (const TextBinding& binding : kTextFields) {
    QLineEdit* edit = this->*binding.control;
    const auto field = binding.field;
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit, field] { TextFieldEdited(edit, FilterSettings.*field); });
  }
  connect(Edit6, &QLineEdit::textEdited, this, &Form::EnableDropOthers);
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
  connect(RG3->Buttons(), &QButtonGroup::idToggled, this, [](int id, bool checked) {
    if (checked) FilterSettings.LINEEND = id;
  });

  connect(BitBtn1, &QPushButton::clicked, this, &Form::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Form::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, &Form::SpeedButton1Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &Form::SpeedButton3Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &Form::SpeedButton2Click);
  connect(ComboBox1, &QComboBox::activated, this, &Form::ComboBox1Click);
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &Form::ComboBox1Change);
}

void THedderSakujoForm::EnableDropOthers() {
  DropOthers->setEnabled(dialog::DropOthersEnabled(FilterSettings));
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
  for (const auto& switches : {std::span<const PageSwitch>(kOtherSwitches),
                               std::span<const PageSwitch>(kExtensionSwitches)}) {
    for (const PageSwitch& entry : switches) {
      (this->*entry.control)->setChecked(FilterSettings.*entry.field);
    }
  }
  MimeAll->setEnabled(dialog::MimeAllEnabled(FilterSettings));
  EnableDropOthers();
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
  RG3->SetItemIndex(FilterSettings.LINEEND);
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
  QMessageBox::warning(
      this, BoxTitle(),
      QString::fromStdString(Message("「%1」はShift_JISで表せないため使えません", {character})));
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
  std::optional<RefusedField> refused;
  RunCore([this, &refused] { refused = SaveSettings(*this); }, false);
  // A refused save stays open on the field to fix, which would otherwise be reloaded from the
  // store at the next opening while still in force for runs.
  if (refused) {
    ShowField(*refused);
    return;
  }
  accept();
}

void THedderSakujoForm::ShowField(const RefusedField& field) {
  QWidget* control = std::holds_alternative<SeparatorField>(field)
                         ? static_cast<QWidget*>(Edit6)
                         : Spin(std::get<RangeSpinEdit>(field));
  PageControl1->setCurrentWidget(control == Edit6 ? TabSheet5 : TabSheet4);
  control->setFocus();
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
  return PageControl1->currentIndex() == dialog::kPatternPage;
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
