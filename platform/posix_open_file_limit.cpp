/*
 * Reports the soft limit, the one the system enforces; a failed query and "unlimited" both give
 * nothing.
 */
#include <sys/resource.h>

#include "platform/open_file_limit.h"

namespace ostrel::platform {

std::optional<std::size_t> OpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace ostrel::platform
