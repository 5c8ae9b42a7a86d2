// platform/folder_mask.h -- listing a folder through a wildcard mask such as "*.log".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel::platform {

// MatchesMask()
//
// Whether a file name matches a wildcard mask: "*" stands for any run of characters, "?" for
// any one character (a whole UTF-8 sequence), letters compare without regard to ASCII case, and
// "*.*" matches every name, with or without a dot.
bool MatchesMask(std::string_view name, std::string_view mask);

// ListFolder()
//
// The names of the regular, not hidden files in `folder` that match `mask`, sorted by name
// without regard to ASCII case (names equal but for case in byte order). Throws IoError when
// the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& folder, std::string_view mask);

}  // namespace ostrel::platform
