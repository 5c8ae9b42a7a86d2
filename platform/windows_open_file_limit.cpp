#include "platform/open_file_limit.h"

namespace ostrel::platform {

// Handles have no limit below the millions that a process could reach.
std::optional<std::size_t> OpenFileLimit() { return std::nullopt; }

}  // namespace ostrel::platform
