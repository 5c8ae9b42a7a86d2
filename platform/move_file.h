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

// RenameWithoutReplacing()
//
// Renames `from` to `to` unless `to` exists (errno EEXIST); 0 or -1 with errno set, as rename()
// does.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// LinkFileOnDisk()
//
// Gives the file that `from` names (through symbolic links) the further name `to`, never
// replacing an existing `to`, and flushes `to`'s folder: `from` keeps its name throughout.
// Where the two cannot share the file (another file system, one without hard links), `to` is
// a flushed copy, made as MoveFileOnDisk() makes one. Failures throw IoError.
void LinkFileOnDisk(const std::string& from, const std::string& to);

// FlushFolderOnDisk()
//
// Takes the names in `folder` (what renames and links did there) to the disk. Throws IoError.
void FlushFolderOnDisk(const std::string& folder);

}  // namespace ostrel::platform
