// The user's tree on POSIX systems: an SQLite database in the per-user data folder.
#include "platform/data_folder.h"
#include "settings/sqlite_registry.h"
#include "settings/stored_values.h"

namespace ostrel::settings {
namespace {

constexpr std::string_view kRegistryFileName = "registry.db";

}  // namespace

std::string UserRegistryPath() { return platform::DataFileLocation(kRegistryFileName); }

std::unique_ptr<RegistryTree> OpenUserRegistryForReading() {
  return OpenRegistryForReading(UserRegistryPath());
}

std::unique_ptr<RegistryTree> OpenUserRegistryForWriting() {
  return OpenRegistryForWriting(platform::DataFilePath(kRegistryFileName));
}

}  // namespace ostrel::settings
