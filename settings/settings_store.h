// settings/settings_store.h -- FilterSettings kept in the per-user tree, one section per preset.
//
// Every value is a text value: switches "0"/"1", numbers in decimal, texts as their bytes. The
// section of the current preset is "Kelvane" while PresetName (settings/presets.h) is empty,
// else "Kelvane\" followed by PresetName. Status and ContentType_UsAscii are never stored.
//
// Failures of the settings database throw ostrel::IoError naming the database file; the
// dialog's handlers catch it and show one error box.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/filter_settings.h"
#include "settings/settings_dialog_view.h"

namespace ostrel::settings {

// The mask through which the folder patterns list their input files, in file-name bytes
// (UTF-8). "*.*" until an extension is applied; an empty extension never sets it back.
inline std::string FolderMask = "*.*";

// SettingsSection()
//
// The section of the current preset, worked out from PresetName at the moment of the call.
// PresetName is only ever given names that pass IsValidPresetName(); should it hold another,
// this and the load and save throw std::invalid_argument rather than use it as a section.
std::string SettingsSection();

// LoadSettings()
//
// Fills every stored field of engine::FilterSettings from SettingsSection(); a missing database,
// section or value gives the field's default, as does a switch or number that is not a number.
// FileFol and HANNI are brought into range (above the last choice: the last choice; below -1:
// -1). Then the four range spin edits get their normal colour and the enabling rules are applied
// to `view`. Nothing is created by a load. Throws IoError when the database cannot be opened or
// read, or a value is not text; the fields read before it keep their new values.
void LoadSettings(SettingsDialogView& view);

// The field that a refused save asks the user to fix: a range spin edit, or the separator line.
struct SeparatorField {};
using RefusedField = std::variant<RangeSpinEdit, SeparatorField>;

// SaveSettings()
//
// The range checks (only under FolderToFolder) and the separator check; a refusal shows its
// message through `view` and writes nothing. A save that gets past the range checks applies the
// extension to FolderMask. Otherwise every stored field goes to SettingsSection() in the order
// of engine::FilterFields() (SetupTop and SetupLeft from the view after the switches), then
// "ItemIndex" and "now" to "Kelvane", all in one transaction: a failure part-way throws IoError
// and leaves the database as it was. Returns the field a refusal names, nothing when saved.
std::optional<RefusedField> SaveSettings(SettingsDialogView& view);

// ApplyExtensionToFolderMask()
//
// FolderMask := "*." followed by FilterSettings.Kakuchoshi, when that is not empty. Called by
// the main window when it is first shown.
void ApplyExtensionToFolderMask();

// LoadStoredSettings()
//
// The settings a run would use, read without writing anything (no database, list file or folder
// is created): the named preset's section when `preset` is given (empty: "Kelvane"), else what
// the Settings dialog's restore would load (the preset "now" of "Kelvane" when the list file
// exists, else "Kelvane"). Starts from the built-in defaults; Status and ContentType_UsAscii
// stay false. Does not touch engine::FilterSettings, PresetName or FolderMask.
// Throws std::invalid_argument when `preset` breaks the name rule (check IsValidPresetName
// first), and IoError for a database failure or a stored "now" that breaks the rule.
engine::FilterSettingsRecord LoadStoredSettings(std::optional<std::string> preset);

}  // namespace ostrel::settings
