// codec/internal/byte_at.h -- the one reading rule of the codecs.
#pragma once

#include <cstddef>
#include <string_view>

namespace ostrel::codec::internal {

// ByteAt()
//
// The byte at `i` as an unsigned value, or 0 past the end, so that a rule looking ahead never
// reads outside the text. No escape or pair test matches 0, so "past the end" and a NUL byte
// never satisfy one.
inline unsigned char ByteAt(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

}  // namespace ostrel::codec::internal
