// settings/settings_dialog_view.h -- what the settings store and the presets ask of the
// Settings dialog.
//
// THedderSakujoForm implements this interface; tests use a recording fake. The core decides,
// the view only shows: the enabling rules are computed here (EnablingRules) and the view applies
// the result. Texts shown to the user are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ostrel::settings {

// The four range spin edits, in the order of the fields they edit (SE1 to SE4).
enum class RangeSpinEdit { SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4 };

// Which of the range controls are enabled. The extension box Edit7 is always enabled.
struct RangeEnabling {
  bool RG2 = false;
  bool SpinEdit1 = false;
  bool SpinEdit2 = false;
  bool SpinEdit3 = false;
  bool SpinEdit4 = false;

  friend bool operator==(const RangeEnabling&, const RangeEnabling&) = default;
};

// EnablingRules()
//
// The enabling of RG2 and SpinEdit1..4 for a processing pattern and a folder range. Under
// FileToFile everything is disabled. Under the folder patterns RG2 and the spin edits are
// enabled, then the range disables the spin edits it does not use (all four for AllFiles; none
// for a range of -1, no choice). A pattern of -1 (no choice) gives nothing: the controls keep
// the enabling they have.
std::optional<RangeEnabling> EnablingRules(std::int32_t FileFol, std::int32_t HANNI);

class SettingsDialogView {
 public:
  virtual ~SettingsDialogView() = default;

  // Gives the spin edit a yellow background (a refused range) or its normal window colour.
  virtual void SetSpinEditYellow(RangeSpinEdit spin_edit, bool yellow) = 0;
  // Moves the keyboard focus to the spin edit.
  virtual void FocusSpinEdit(RangeSpinEdit spin_edit) = 0;
  // True while the page "処理パターン" is the page shown.
  virtual bool PatternPageShown() const = 0;

  // The dialog's top and left screen coordinates (stored as SetupTop and SetupLeft).
  virtual std::int32_t DialogTop() const = 0;
  virtual std::int32_t DialogLeft() const = 0;

  // Enables and disables RG2 and the four spin edits; nothing else.
  virtual void ApplyEnabling(const RangeEnabling& enabling) = 0;

  // The name field (MaskEdit1): its text without the unfilled places, ASCII.
  virtual std::string NameFieldText() const = 0;
  virtual void SetNameFieldText(std::string_view text) = 0;

  // The preset selector (ComboBox1). Items are the names as stored in the list file (Shift_JIS
  // bytes; a valid name is ASCII). Setting the items keeps the selector's text; an index of -1
  // marks no item. None of these runs a handler of the core.
  virtual void SetSelectorItems(std::span<const std::string> items) = 0;
  virtual void SetSelectorIndex(int index) = 0;
  virtual void SetSelectorText(std::string_view text) = 0;

  // An information message box with one OK button; returns when the user has closed it.
  virtual void ShowInformation(std::string_view message) = 0;
};

// ApplyEnablingRules()
//
// Applies EnablingRules() of FilterSettings.FileFol and .HANNI to `view`: the dialog calls it
// when RG1 or RG2 is clicked, LoadSettings at its end.
void ApplyEnablingRules(SettingsDialogView& view);

}  // namespace ostrel::settings
