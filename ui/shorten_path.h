// ui/shorten_path.h -- the shortened path the folder browser shows in its status line.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::ui {

// ShortenPath()
//
// Fits `path` into `limit` bytes by putting `ellipsis` in place of its second component and
// then dropping components after the ellipsis, newest-but-last first, while the result is too
// long and more than three components remain. A path within the limit, or of fewer than three
// components, comes back unchanged; a leading separator gives an empty first component. The
// result can still be longer than `limit` when three components remain. Example, with "\",
// "..." and 35:
//   C:\Program Files\Common Files\System\msadc -> C:\...\Common Files\System\msadc
std::string ShortenPath(std::string_view path, std::string_view separator,
                        std::string_view ellipsis, int limit);

}  // namespace ostrel::ui
