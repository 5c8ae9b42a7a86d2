// settings/presets.h -- named sets of FilterSettings and the preset panel of the Settings dialog.
//
// PresetList is kept in the list file "DUZEDAVO.DAT" of the per-user data folder, one name per
// line, CR LF after every line. The current preset PresetName decides the section of every load
// and save (settings/settings_store.h); it is what the preset selector shows. Names are looked
// up in PresetList without regard to ASCII case.
//
// The operations below are the dialog's handlers of the preset panel. They throw
// ostrel::IoError when the list file or the settings database cannot be read or written; the
// operation stops there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_dialog_view.h"

namespace ostrel::settings {

// The preset names, in the order of the list file.
inline std::vector<std::string> PresetList;
// The current preset; empty: no preset (the settings live in "Kelvane" itself).
inline std::string PresetName;

// IsValidPresetName()
//
// True for at most 30 ASCII letters and digits (the empty name, meaning no preset, included).
// No other name is ever used as a section name.
bool IsValidPresetName(std::string_view name);

// InvalidPresetNameMessage()
//
// The message that refuses `name` (shown as UTF-8, bytes that do not convert as \xNN).
std::string InvalidPresetNameMessage(std::string_view name);

// PresetIndex()
//
// The position of `name` in PresetList, compared without regard to ASCII case; -1 when it is
// not there. The empty name (no preset) is never found.
int PresetIndex(std::string_view name);

// RestorePreset()
//
// When the dialog is created or opened: reads the list file into PresetList and the selector,
// marks the entry at "ItemIndex", takes "now" as PresetName (a stored name that breaks the rule
// is refused with a message and PresetName is left as it was) and shows it in the name field.
// Without a list file, "default" becomes the first name and the list file is written. Ends with
// LoadSettings.
void RestorePreset(SettingsDialogView& view);

// AddOrChangePreset()
//
// Button "追加/変更(&A)": PresetName := the name field's text; a new name is appended to the list
// and the list file written; then SaveSettings. An empty name shows "名称をつけて下さい".
void AddOrChangePreset(SettingsDialogView& view);

// DeletePreset()
//
// Button "削除(&D)": removes PresetName from the list (its first entry, any case) and writes the
// list file; PresetName and the name field become empty. Touches nothing in the database.
void DeletePreset(SettingsDialogView& view);

// PickPreset()
//
// The user chose PresetList[index] from the selector's list: it becomes PresetName, the name
// field shows it and LoadSettings runs; then ChangePresetSelector. A name that breaks the rule is
// refused with a message and nothing is loaded or saved.
void PickPreset(SettingsDialogView& view, std::size_t index);

// ChangePresetSelector()
//
// The selector's text changed (typed into, or after a pick): PresetName := the name field's
// text, shown again in the selector; if it is in the list, SaveSettings.
void ChangePresetSelector(SettingsDialogView& view);

}  // namespace ostrel::settings
