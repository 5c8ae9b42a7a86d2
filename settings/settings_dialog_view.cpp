/*
 * Turns the pattern and range held in the global FilterSettings into on/off states for the range
 * controls, with an empty result meaning the view is not touched.
 */
#include "settings/settings_dialog_view.h"

#include "engine/filter_settings.h"

namespace ostrel::settings {

std::optional<RangeEnabling> EnablingRules(std::int32_t FileFol, std::int32_t HANNI) {
  // All members default to false, so this disables everything, unlike the nullopt below.
  if (FileFol == engine::FileToFile) return RangeEnabling{};
  if (FileFol != engine::FolderToFolder && FileFol != engine::FolderToFile) return std::nullopt;
  // A range of no choice disables none of the spin edits.
  const bool any = HANNI != engine::AllFiles && HANNI != engine::FromTo &&
                   HANNI != engine::FirstN && HANNI != engine::LastN;
  // With HANNI at FromTo, `any` is false: SpinEdit1 and SpinEdit2 are on, 3 and 4 off.
  return RangeEnabling{.RG2 = true,
                       .SpinEdit1 = any || HANNI == engine::FromTo,
                       .SpinEdit2 = any || HANNI == engine::FromTo,
                       .SpinEdit3 = any || HANNI == engine::FirstN,
                       .SpinEdit4 = any || HANNI == engine::LastN};
}

void ApplyEnablingRules(SettingsDialogView& view) {
  // Reads the globals, so FileFol and HANNI must be updated before the call.
  const auto enabling = EnablingRules(engine::FilterSettings.FileFol, engine::FilterSettings.HANNI);
  if (enabling) view.ApplyEnabling(*enabling);
}

}  // namespace ostrel::settings
