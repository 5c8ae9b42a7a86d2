#include "codec/knjfnc.h"

#include "codec/internal/byte_at.h"

namespace ostrel::codec {
namespace {

using internal::ByteAt;

constexpr unsigned char kEsc = 0x1B;

// ESC $ @ and ESC $ B: JIS X 0208.
bool IsKanjiEscape(std::string_view jis, std::size_t i) {
  const unsigned char final_byte = ByteAt(jis, i + 2);
  return ByteAt(jis, i) == kEsc && ByteAt(jis, i + 1) == 0x24 &&
         (final_byte == 0x40 || final_byte == 0x42);
}

// ESC ( B, ESC ( J and ESC ( H: the one-byte Roman sets.
bool IsRomanEscape(std::string_view jis, std::size_t i) {
  const unsigned char final_byte = ByteAt(jis, i + 2);
  return ByteAt(jis, i) == kEsc && ByteAt(jis, i + 1) == 0x28 &&
         (final_byte == 0x42 || final_byte == 0x4A || final_byte == 0x48);
}

}  // namespace

std::uint16_t JisPairToSjis(std::uint16_t code) {
  const unsigned row = code >> 8;
  const unsigned cell = code & 0xFFu;
  const unsigned lead = (((row + 1) >> 1) + (row <= 0x5E ? 0x70u : 0xB0u)) & 0xFFu;
  unsigned trail;
  if (row & 1u) {
    // Byte arithmetic throughout: the skip over 0x7F looks at the sum after it wrapped.
    trail = (cell + 0x1F) & 0xFFu;
    if (trail > 0x7E) trail = (trail + 1) & 0xFFu;
  } else {
    trail = (cell + 0x7E) & 0xFFu;
  }
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

std::string JisToSjis(std::string_view jis) {
  std::string sjis(jis);
  sjis.resize(JisToSjisInPlace(sjis));
  return sjis;
}

// Escapes shrink and pairs keep their length, so the result is written behind the bytes still
// to be read: `w` never passes `i`.
std::size_t JisToSjisInPlace(std::span<char> text) {
  const std::string_view jis(text.data(), text.size());
  std::size_t w = 0;
  bool two_byte = false;
  std::size_t i = 0;
  while (i < jis.size()) {
    const unsigned char row = ByteAt(jis, i);
    if (row == kEsc) {
      if (IsKanjiEscape(jis, i)) {
        two_byte = true;
        i += 3;
        continue;
      }
      if (IsRomanEscape(jis, i)) {
        two_byte = false;
        i += 3;
        continue;
      }
      // An unknown ESC stays in the text and leaves the mode as it is.
      text[w++] = static_cast<char>(row);
      ++i;
      continue;
    }
    if (!two_byte) {
      text[w++] = static_cast<char>(row);
      ++i;
      continue;
    }
    if (row < 0x21 || row > 0x7E || i + 1 == jis.size()) {
      text[w++] = static_cast<char>(row);
      two_byte = false;
      ++i;
      continue;
    }
    const std::uint16_t code =
        JisPairToSjis(static_cast<std::uint16_t>(row << 8 | ByteAt(jis, i + 1)));
    text[w++] = static_cast<char>(code >> 8);
    text[w++] = static_cast<char>(code & 0xFF);
    i += 2;
  }
  return w;
}

}  // namespace ostrel::codec
