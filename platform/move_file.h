// platform/move_file.h -- the file move of the real file system.
#pragma once

#include <string>

namespace ostrel::platform {

// MoveFileOnDisk()
//
// Renames or moves the file `from` to `to`, never replacing an existing `to`. Across file
// systems the file is copied under a hidden name beside `to`, flushed, renamed to `to` and
// only then removed from `from`. Failures throw IoError.
void MoveFileOnDisk(const std::string& from, const std::string& to);

}  // namespace ostrel::platform
