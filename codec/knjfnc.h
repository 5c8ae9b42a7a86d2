// codec/knjfnc.h -- 7-bit JIS (ISO-2022-JP) to Shift_JIS. Stateless; positions are 0-based.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ostrel::codec {

// JisToSjis()
//
// Converts JIS text to Shift_JIS. Never fails: unknown escapes and stray bytes pass through,
// and each call starts in one-byte mode. Unlike TAutoSjisConv, ESC ( I is not recognised.
std::string JisToSjis(std::string_view jis);

// JisToSjisInPlace()
//
// JisToSjis() on the bytes of `text` themselves, for a caller that needs them no more: the
// result, never longer, is written over their start, and its length is returned.
[[nodiscard]] std::size_t JisToSjisInPlace(std::span<char> text);

// JisPairToSjis()
//
// One JIS X 0208 code (row in the high byte, cell in the low byte) to Shift_JIS (lead byte
// high, trail byte low); applied to any pair, valid or not, in byte arithmetic: a sum past 0xFF
// wraps before the trail byte skips 0x7F.
//
// Example: JisPairToSjis(0x2422) == 0x82A0.
std::uint16_t JisPairToSjis(std::uint16_t code);

}  // namespace ostrel::codec
