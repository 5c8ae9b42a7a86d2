// codec/internal/line_break.h -- the bytes a decoded word must not bring into a line.
#pragma once

#include <string_view>

namespace ostrel::codec::internal {

// HoldsALineBreak()
//
// True when `text` holds CR, LF or NUL. Spliced into a header line, such a byte would start a
// line of its own in the output, a header line that no rule has seen, or end the line for a
// reader that stops at NUL: a word whose decoded text holds one stays as it was.
inline bool HoldsALineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace ostrel::codec::internal
