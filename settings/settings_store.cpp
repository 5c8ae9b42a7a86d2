#include "settings/settings_store.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/mail_bounds.h"
#include "platform/io_error.h"
#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "settings/preset_list_file.h"
#include "settings/presets.h"
#include "settings/stored_values.h"
#include "settings/value_forms.h"

namespace ostrel::settings {
namespace {

using engine::FilterSettingsRecord;

std::string SectionFor(std::string_view preset) {
  if (!IsValidPresetName(preset)) throw std::invalid_argument(InvalidPresetNameMessage(preset));
  if (preset.empty()) return std::string(kRootSection);
  return std::string(kRootSection) + "\\" + std::string(preset);
}

// The stored name the load asks for: the save writes "XPriority", the load has always asked
// for "XPRIORITY"; both name one value since names are compared without regard to case.
std::string_view LoadName(std::string_view name) {
  return name == "XPriority" ? std::string_view("XPRIORITY") : name;
}

std::int32_t Clamp(std::int32_t value, std::int32_t last_choice) {
  if (value > last_choice) return last_choice;
  if (value < -1) return -1;
  return value;
}

std::optional<std::string> Read(RegistrySection* section, std::string_view name) {
  if (section == nullptr) return std::nullopt;
  return section->ReadText(name);
}

bool InRange(const FilterSettingsRecord& record, const engine::FilterField& field) {
  const auto* number = std::get_if<std::int32_t FilterSettingsRecord::*>(&field.member);
  return number == nullptr || !field.range || field.range->Holds(record.**number);
}

// Reads every stored field into `record`, field by field: when a read fails, the fields before
// it keep their new values.
void ReadStoredFields(RegistrySection* section, FilterSettingsRecord& record) {
  const FilterSettingsRecord defaults;
  for (const engine::FilterField& field : engine::FilterFields()) {
    if (!field.stored) continue;
    const std::optional<std::string> text = Read(section, LoadName(field.name));
    // A value missing, unreadable or out of its range is the default, taken through its
    // stored form.
    if (!text || !ParseField(record, field, *text) || !InRange(record, field)) {
      ParseField(record, field, FormatField(defaults, field));
    }
  }
  record.FileFol = Clamp(record.FileFol, engine::FolderToFile);
  record.HANNI = Clamp(record.HANNI, engine::LastN);
}

void ReadSection(const std::string& section_path, FilterSettingsRecord& record) {
  const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForReading();
  const std::unique_ptr<RegistrySection> section = tree ? tree->OpenSection(section_path) : nullptr;
  ReadStoredFields(section.get(), record);
}

struct RangeCheck {
  std::int32_t range;  // the HANNI the check applies to
  bool (*fails)(const FilterSettingsRecord&);
  std::optional<RangeSpinEdit> focus;
  std::vector<RangeSpinEdit> yellow;
  std::string_view message;
};

using enum RangeSpinEdit;

// In the order they run; the first that fails refuses the save.
const RangeCheck kRangeChecks[] = {
    {engine::FromTo,
     [](const FilterSettingsRecord& s) { return s.SE1 > s.SE2; },
     std::nullopt,
     {SpinEdit1, SpinEdit2},
     "数値の指定が間違っています"},
    {engine::FromTo,
     [](const FilterSettingsRecord& s) { return s.SE1 < 1; },
     SpinEdit1,
     {SpinEdit1},
     "1以上の数字を指定して下さい"},
    {engine::FromTo,
     [](const FilterSettingsRecord& s) { return s.SE2 < 1; },
     SpinEdit2,
     {SpinEdit2},
     "１以上の数字を指定して下さい"},
    {engine::FirstN,
     [](const FilterSettingsRecord& s) { return s.SE3 < 1; },
     SpinEdit3,
     {SpinEdit3},
     "１以上の数字を指定して下さい"},
    {engine::LastN,
     [](const FilterSettingsRecord& s) { return s.SE4 < 1; },
     SpinEdit4,
     {SpinEdit4},
     "１以上の数字を指定して下さい"},
};

// Nothing when the range passes; otherwise the refusal has been shown, and the result is the
// spin edit to fix.
std::optional<RangeSpinEdit> RefusedRange(SettingsDialogView& view) {
  const FilterSettingsRecord& s = engine::FilterSettings;
  if (s.FileFol != engine::FolderToFolder) return std::nullopt;
  for (const RangeCheck& check : kRangeChecks) {
    if (s.HANNI != check.range || !check.fails(s)) continue;
    if (check.focus && view.PatternPageShown()) view.FocusSpinEdit(*check.focus);
    for (RangeSpinEdit spin_edit : check.yellow) view.SetSpinEditYellow(spin_edit, true);
    view.ShowInformation(Message(check.message));
    return check.focus.value_or(check.yellow.front());
  }
  return std::nullopt;
}

void WriteSettings(const std::string& section_path, SettingsDialogView& view) {
  const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForWriting();
  RegistryTransaction transaction(*tree);
  const std::unique_ptr<RegistrySection> section = tree->CreateSection(section_path);
  const auto fields = engine::FilterFields();
  const std::size_t dialog_position_at = engine::SwitchesBeforeDialogPosition();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i == dialog_position_at) {
      section->WriteText("SetupTop", FormatStoredNumber(view.DialogTop()));
      section->WriteText("SetupLeft", FormatStoredNumber(view.DialogLeft()));
    }
    if (fields[i].stored)
      section->WriteText(fields[i].name, FormatField(engine::FilterSettings, fields[i]));
  }
  const std::unique_ptr<RegistrySection> root = tree->CreateSection(kRootSection);
  root->WriteText("ItemIndex", FormatStoredNumber(PresetIndex(PresetName)));
  root->WriteText("now", PresetName);
  transaction.Commit();
}

// The preset that the dialog's restore at program start takes: "now" when the list file exists.
std::string RestoredPresetName() {
  if (!PresetListFileExists()) return {};
  std::string now = ReadStoredText(kRootSection, "now").value_or("");
  if (!IsValidPresetName(now)) {
    throw IoError(UserRegistryPath() + ": " + InvalidPresetNameMessage(now));
  }
  return now;
}

}  // namespace

std::string SettingsSection() { return SectionFor(PresetName); }

void LoadSettings(SettingsDialogView& view) {
  ReadSection(SettingsSection(), engine::FilterSettings);
  for (RangeSpinEdit spin_edit : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4}) {
    view.SetSpinEditYellow(spin_edit, false);
  }
  ApplyEnablingRules(view);
}

std::optional<RefusedField> SaveSettings(SettingsDialogView& view) {
  const std::string section_path = SettingsSection();
  if (const std::optional<RangeSpinEdit> spin_edit = RefusedRange(view)) return *spin_edit;
  ApplyExtensionToFolderMask();
  // mbox "From " lines, or one mail per file, can divide the mails where no separator does.
  if (engine::BodyLinesUnprotected(engine::FilterSettings)) {
    view.ShowInformation(Message("メールセパレータを設定して下さい"));
    return SeparatorField{};
  }
  WriteSettings(section_path, view);
  return std::nullopt;
}

void ApplyExtensionToFolderMask() {
  const std::string& extension = engine::FilterSettings.Kakuchoshi;
  if (extension.empty()) return;
  // The extension is Shift_JIS like every text setting; file names are UTF-8.
  FolderMask = "*." + platform::SjisToUtf8(extension).value_or(extension);
}

engine::FilterSettingsRecord LoadStoredSettings(std::optional<std::string> preset) {
  if (!preset) preset = RestoredPresetName();
  FilterSettingsRecord record;
  ReadSection(SectionFor(*preset), record);
  return record;
}

}  // namespace ostrel::settings
