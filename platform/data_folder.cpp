/*
 * Joins file names to the per-user folder's path; DataFilePath() checks for the folder on each
 * call, through CurrentFileSystem(), so an override applies here too.
 */
#include "platform/data_folder.h"

#include "platform/file_system.h"

namespace ostrel::platform {

std::string DataFolder() {
  std::string folder = DataFolderLocation();
  FileSystem& fs = CurrentFileSystem();
  if (!fs.FolderExists(folder)) fs.CreateFolders(folder);
  return folder;
}

std::string DataFilePath(std::string_view name) { return DataFolder() + "/" + std::string(name); }

std::string DataFileLocation(std::string_view name) {
  return DataFolderLocation() + "/" + std::string(name);
}

}  // namespace ostrel::platform
