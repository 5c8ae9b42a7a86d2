/*
 * Keeps the shared PresetList and PresetName in step with the dialog and the list file.
 * RestorePreset fills both when the list file exists and then loads the settings; the other
 * actions take a name, look it up with PresetIndex and save, load or delete. A name reaches
 * PresetName from the view, the store or the list only through TakePresetName, so a refused one
 * leaves the current preset as it was.
 */
#include "settings/presets.h"

#include <algorithm>

#include "bytes/bytes.h"
#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "settings/preset_list_file.h"
#include "settings/settings_store.h"
#include "settings/stored_values.h"

namespace ostrel::settings {
namespace {

constexpr std::size_t kMaxPresetNameLength = 30;

using bytes::EqualIgnoringAsciiCase;

bool IsAsciiLetterOrDigit(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return bytes::IsAsciiLetter(byte) || bytes::IsAsciiDigit(byte);
}

// Takes a name from outside the name field's mask into PresetName; refuses one that breaks
// the name rule.
bool TakePresetName(SettingsDialogView& view, std::string_view name) {
  if (!IsValidPresetName(name)) {
    view.ShowInformation(InvalidPresetNameMessage(name));
    return false;
  }
  PresetName = name;
  return true;
}

void ShowPresetList(SettingsDialogView& view) { view.SetSelectorItems(PresetList); }

}  // namespace

// The empty name passes, since it means that no preset is chosen; AddOrChangePreset turns it away
// itself.
bool IsValidPresetName(std::string_view name) {
  return name.size() <= kMaxPresetNameLength && std::ranges::all_of(name, IsAsciiLetterOrDigit);
}

std::string InvalidPresetNameMessage(std::string_view name) {
  return Message("「%1」は設定の名前に使えません。英数字で30文字までの名前を付けて下さい",
                 {platform::SjisToUtf8Escaped(name)});
}

// Case is ignored, so "Home" finds "home"; the empty name gives -1 even if the list holds an empty
// line.
int PresetIndex(std::string_view name) {
  if (name.empty()) return -1;
  const auto found = std::ranges::find_if(
      PresetList, [name](const std::string& entry) { return EqualIgnoringAsciiCase(entry, name); });
  return found == PresetList.end() ? -1 : static_cast<int>(found - PresetList.begin());
}

void RestorePreset(SettingsDialogView& view) {
  if (PresetListFileExists()) {
    PresetList = ReadPresetListFile();
    ShowPresetList(view);
    const std::int32_t item_index = ReadStoredNumber(kRootSection, "ItemIndex", 0);
    // The stored index may not fit the list: with 3 names, 3 or -1 selects nothing.
    const bool in_list =
        item_index >= 0 && static_cast<std::size_t>(item_index) < PresetList.size();
    view.SetSelectorIndex(in_list ? item_index : -1);
    TakePresetName(view, ReadStoredText(kRootSection, "now").value_or(""));
    view.SetSelectorText(PresetName);
    view.SetNameFieldText(PresetName);
  }
  // Asked again: the file may have gone while it was being read.
  if (!PresetListFileExists()) {
    if (PresetList.empty()) {
      PresetList.push_back("default");
    } else {
      PresetList.front() = "default";
    }
    ShowPresetList(view);
    view.SetNameFieldText(PresetName);
    WritePresetListFile(PresetList);
  }
  LoadSettings(view);
}

void AddOrChangePreset(SettingsDialogView& view) {
  if (!TakePresetName(view, view.NameFieldText())) return;
  view.SetSelectorText(PresetName);
  // A listed name is only saved again, which keeps the list free of names differing just in case.
  if (PresetIndex(PresetName) >= 0) {
    SaveSettings(view);
    return;
  }
  if (PresetName.empty()) {
    view.ShowInformation(Message("名称をつけて下さい"));
    return;
  }
  PresetList.push_back(PresetName);
  ShowPresetList(view);
  WritePresetListFile(PresetList);
  SaveSettings(view);
}

// Deletes the preset in PresetName, not what the name field currently shows.
void DeletePreset(SettingsDialogView& view) {
  const int index = PresetIndex(PresetName);
  if (index < 0) return;
  PresetList.erase(PresetList.begin() + index);
  PresetName.clear();
  ShowPresetList(view);
  view.SetSelectorText(PresetName);
  view.SetNameFieldText(PresetName);
  WritePresetListFile(PresetList);
}

void PickPreset(SettingsDialogView& view, std::size_t index) {
  if (index >= PresetList.size() || !TakePresetName(view, PresetList[index])) return;
  view.SetSelectorText(PresetName);
  view.SetNameFieldText(PresetName);
  // Load comes before ChangePresetSelector, which saves: the other way round, the previous
  // preset's values would be stored under the picked name. The name field must be set by then too,
  // as ChangePresetSelector reads the name from it.
  LoadSettings(view);
  ChangePresetSelector(view);
}

void ChangePresetSelector(SettingsDialogView& view) {
  if (!TakePresetName(view, view.NameFieldText())) return;
  view.SetSelectorText(PresetName);
  if (PresetIndex(PresetName) >= 0) SaveSettings(view);
}

}  // namespace ostrel::settings
