/*
 * Reads one value at a time from the user's tree, opened anew for each call; numbers go through
 * the text reader first.
 */
#include "settings/stored_values.h"

#include "settings/value_forms.h"

namespace ostrel::settings {

std::optional<std::string> ReadStoredText(std::string_view section, std::string_view name) {
  const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForReading();
  if (!tree) return std::nullopt;
  const std::unique_ptr<RegistrySection> opened = tree->OpenSection(section);
  if (!opened) return std::nullopt;
  return opened->ReadText(name);
}

std::int32_t ReadStoredNumber(std::string_view section, std::string_view name,
                              std::int32_t fallback) {
  const std::optional<std::string> text = ReadStoredText(section, name);
  // An unparsable text such as "12a" gives the fallback, while a stored "0" gives 0.
  return text ? ParseStoredNumber(*text).value_or(fallback) : fallback;
}

}  // namespace ostrel::settings
