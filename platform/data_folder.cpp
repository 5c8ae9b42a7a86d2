#include "platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file_system.h"

namespace ostrel::platform {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return ".";
}

std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  return HomeFolder() + "/.config";
}

}  // namespace

std::string DataFolderLocation() { return ConfigHome() + "/Halvorne"; }

std::string DataFileLocation(std::string_view name) {
  return DataFolderLocation() + "/" + std::string(name);
}

std::string DataFolder() {
  const std::string folder = DataFolderLocation();
  FileSystem& fs = CurrentFileSystem();
  if (!fs.FolderExists(folder)) fs.CreateFolders(folder);
  return folder;
}

std::string DataFilePath(std::string_view name) { return DataFolder() + "/" + std::string(name); }

}  // namespace ostrel::platform
