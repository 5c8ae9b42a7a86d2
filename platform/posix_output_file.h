// platform/posix_output_file.h -- the OutputFile of the real file system.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace ostrel::platform {

// Starts replacing (or creating) the file `path` on the disk; see OutputFile.
std::unique_ptr<OutputFile> ReplaceFileOnDisk(std::string path);

}  // namespace ostrel::platform
