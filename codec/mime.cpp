#include "codec/mime.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codec/internal/byte_at.h"
#include "codec/knjfnc.h"

namespace ostrel::codec {
namespace {

using internal::ByteAt;

constexpr std::uint8_t kPadding = 64;
constexpr std::uint8_t kNotBase64 = 254;

constexpr std::array<std::uint8_t, 256> kBase64Values = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotBase64);                                            // others -> 254
  for (int i = 0; i < 26; ++i) values['A' + i] = static_cast<std::uint8_t>(i);       // 0..25
  for (int i = 0; i < 26; ++i) values['a' + i] = static_cast<std::uint8_t>(26 + i);  // 26..51
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(52 + i);  // 52..61
  values['+'] = 62;
  values['/'] = 63;
  values['='] = kPadding;
  return values;
}();

constexpr std::string_view kMarker = "=?iso-2022-jp?b?";
constexpr std::string_view kTerminator = "?=";

unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

bool IsMarkerAt(std::string_view line, std::size_t at) {
  if (line.size() - at < kMarker.size()) return false;
  for (std::size_t k = 0; k < kMarker.size(); ++k) {
    if (AsciiLower(ByteAt(line, at + k)) != static_cast<unsigned char>(kMarker[k])) return false;
  }
  return true;
}

// FindMarker()
//
// The first marker at or after `from`, in any case. Equal to searching a lowercase copy of the
// line that leaves the second bytes of two-byte characters alone: every letter of the marker
// follows a byte below 0x80 of the marker itself, which never opens a two-byte character, so
// the letters that a match needs are always lowered in such a copy. No copy is made.
std::size_t FindMarker(std::string_view line, std::size_t from) {
  while (from < line.size()) {
    const void* hit = std::memchr(line.data() + from, '=', line.size() - from);
    if (hit == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
    if (IsMarkerAt(line, at)) return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

// A terminator followed at once by a marker, "?==?iso-2022-jp?b?".
bool HoldsAdjacentWords(std::string_view line) {
  for (std::size_t at = FindMarker(line, 0); at != std::string_view::npos;
       at = FindMarker(line, at + 1)) {
    if (at >= 2 && line.substr(at - 2, 2) == kTerminator) return true;
  }
  return false;
}

}  // namespace

std::uint8_t Base64Value(unsigned char byte) { return kBase64Values[byte]; }

std::string Base64Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::array<unsigned, 4> group{};
  std::size_t gathered = 0;
  for (const char c : text) {
    const std::uint8_t value = kBase64Values[static_cast<unsigned char>(c)];
    if (value == kNotBase64) continue;
    group[gathered++] = value;
    if (gathered < 4) continue;
    gathered = 0;
    // Padding in the first or second place is not special: 64 takes part in the arithmetic.
    bytes.push_back(static_cast<char>((group[0] << 2 | group[1] >> 4) & 0xFF));
    if (group[2] == kPadding) break;
    bytes.push_back(static_cast<char>((group[1] << 4 | group[2] >> 2) & 0xFF));
    if (group[3] == kPadding) break;
    bytes.push_back(static_cast<char>((group[2] << 6 | group[3]) & 0xFF));
  }
  return bytes;
}

std::string DecodeEncodedWords(std::string_view line) {
  std::string decoded(line);
  DecodeEncodedWordsInPlace(decoded);
  return decoded;
}

void DecodeEncodedWordsInPlace(std::string& buf) {
  const std::size_t first = FindMarker(buf, 0);
  if (first == std::string_view::npos || HoldsAdjacentWords(buf)) return;

  // The line is rewritten in place as a settled head buf[0, head) and an unread rest
  // buf[rest, end); the line of the current round is head + rest. A decoded text is always
  // shorter than its word, so the head never overtakes the rest.
  std::size_t head = 0;
  std::size_t rest = 0;
  std::size_t marker = first;
  while (marker != std::string_view::npos) {
    const std::size_t text_begin = marker + kMarker.size();
    const std::size_t terminator = std::string_view(buf).find(kTerminator, text_begin);
    if (terminator == std::string_view::npos) break;
    const std::string text = JisToSjis(
        Base64Decode(std::string_view(buf).substr(text_begin, terminator - text_begin)));

    std::memmove(buf.data() + head, buf.data() + rest, marker - rest);
    head += marker - rest;
    std::memcpy(buf.data() + head, text.data(), text.size());
    head += text.size();
    rest = terminator + kTerminator.size();

    // Each round searches its line from the start. Nothing before the splice can start a
    // marker except its last 15 bytes, which may meet the new text: only those and the new
    // text go back to be searched again, so the rounds stay linear in the line's length.
    const std::size_t again = std::min(head, text.size() + kMarker.size() - 1);
    std::memmove(buf.data() + rest - again, buf.data() + head - again, again);
    head -= again;
    rest -= again;
    marker = FindMarker(std::string_view(buf), rest);
  }
  std::memmove(buf.data() + head, buf.data() + rest, buf.size() - rest);
  buf.resize(head + buf.size() - rest);
}

}  // namespace ostrel::codec
