// platform/open_file_limit.h -- how many files the process may hold open at once.
#pragma once

#include <cstddef>
#include <optional>

namespace ostrel::platform {

// OpenFileLimit()
//
// The most files the process may have open; nothing when the system sets no limit it tells.
std::optional<std::size_t> OpenFileLimit();

}  // namespace ostrel::platform
