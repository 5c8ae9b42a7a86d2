// settings/stored_values.h -- the per-user tree of the program, one value at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/registry_tree.h"

namespace ostrel::settings {

// The section that holds the settings of no preset, the current preset and the window position.
inline constexpr std::string_view kRootSection = "Kelvane";

// UserRegistryPath()
//
// Where the tree is, for messages: "registry.db" in the per-user data folder (nothing is
// created), or on Windows the registry key "HKEY_CURRENT_USER\Software\Halvorne".
std::string UserRegistryPath();

// OpenUserRegistryForReading()
//
// The user's tree, read-only; nullptr when it does not exist yet. Creates nothing.
std::unique_ptr<RegistryTree> OpenUserRegistryForReading();

// OpenUserRegistryForWriting()
//
// The user's tree, created (with the data folder) when missing.
std::unique_ptr<RegistryTree> OpenUserRegistryForWriting();

// ReadStoredText()
//
// The text value `name` of `section`; nothing when the tree, the section or the value is missing.
std::optional<std::string> ReadStoredText(std::string_view section, std::string_view name);

// ReadStoredNumber()
//
// The number `name` of `section`, or `fallback` when it is missing or not a number.
std::int32_t ReadStoredNumber(std::string_view section, std::string_view name,
                              std::int32_t fallback);

}  // namespace ostrel::settings
