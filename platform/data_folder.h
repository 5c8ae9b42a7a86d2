// platform/data_folder.h -- the per-user folder that holds the settings and the small lists.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::platform {

// DataFolder()
//
// "$XDG_CONFIG_HOME/Halvorne", or "~/.config/Halvorne" when that variable is unset or not an
// absolute path; on Windows "%APPDATA%\Halvorne" (the roaming application data folder). Created,
// with every missing level, on first use; throws IoError when it cannot be.
std::string DataFolder();

// DataFilePath()
//
// The path of the file `name` in DataFolder().
std::string DataFilePath(std::string_view name);

// DataFolderLocation(), DataFileLocation()
//
// Where DataFolder() and DataFilePath() are, without creating anything: for reads that must
// leave the disk as it is.
std::string DataFolderLocation();
std::string DataFileLocation(std::string_view name);

}  // namespace ostrel::platform
