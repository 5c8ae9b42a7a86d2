#include "codec/mime.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codec/internal/line_break.h"
#include "codec/internal/words.h"
#include "codec/knjfnc.h"

namespace ostrel::codec {
namespace {

using internal::kWord;
using internal::LoadWord;

constexpr std::uint8_t kPadding = 64;
constexpr std::uint8_t kNotBase64 = 254;

constexpr std::array<std::uint8_t, 256> kBase64Values = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotBase64);  // others -> 254
  for (unsigned i = 0; i < 26; ++i) values['A' + i] = static_cast<std::uint8_t>(i);       // 0..25
  for (unsigned i = 0; i < 26; ++i) values['a' + i] = static_cast<std::uint8_t>(26 + i);  // 26..51
  for (unsigned i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(52 + i);  // 52..61
  values['+'] = 62;
  values['/'] = 63;
  values['='] = kPadding;
  return values;
}();

constexpr std::string_view kMarker = "=?iso-2022-jp?b?";
constexpr std::string_view kTerminator = "?=";

// The marker in eight-byte words, and the bit that lowering sets in each of its letters:
// (byte | bit) equals a lowercase letter for that letter in either case and for no other byte.
static_assert(kMarker.size() == 2 * kWord);
constexpr std::array<char, kMarker.size()> kMarkerCaseBits = [] {
  std::array<char, kMarker.size()> bits{};
  for (std::size_t k = 0; k < kMarker.size(); ++k) {
    bits[k] = kMarker[k] >= 'a' && kMarker[k] <= 'z' ? 0x20 : 0;
  }
  return bits;
}();

bool IsMarkerAt(std::string_view line, std::size_t at) {
  if (line.size() - at < kMarker.size()) return false;
  const char* bytes = line.data() + at;
  std::uint64_t differ = 0;
  for (std::size_t k = 0; k < kMarker.size(); k += kWord) {
    differ |=
        (LoadWord(bytes + k) | LoadWord(kMarkerCaseBits.data() + k)) ^ LoadWord(kMarker.data() + k);
  }
  return differ == 0;
}

// FindMarker()
//
// The first marker at or after `from`, in any case. Equal to searching a lowercase copy of the
// line that leaves the second bytes of two-byte characters alone: every letter of the marker
// follows a byte below 0x80 of the marker itself, which never opens a two-byte character, so
// the letters that a match needs are always lowered in such a copy. No copy is made.
std::size_t FindMarker(std::string_view line, std::size_t from) {
  if (line.size() < kMarker.size()) return std::string_view::npos;
  const std::size_t last_start = line.size() - kMarker.size();
  while (from <= last_start) {
    const void* hit = std::memchr(line.data() + from, '=', last_start + 1 - from);
    if (hit == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
    if (IsMarkerAt(line, at)) return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

// Writes the bytes of one group of four values at `out`; false when its padding ends the
// decoding. Padding in the first or second place is not special: 64 takes part in the
// arithmetic.
bool PutGroup(const std::array<unsigned, 4>& group, std::span<char> out, std::size_t& w) {
  out[w++] = static_cast<char>((group[0] << 2 | group[1] >> 4) & 0xFF);
  if (group[2] == kPadding) return false;
  out[w++] = static_cast<char>((group[1] << 4 | group[2] >> 2) & 0xFF);
  if (group[3] == kPadding) return false;
  out[w++] = static_cast<char>((group[2] << 6 | group[3]) & 0xFF);
  return true;
}

// A terminator followed at once by a marker, "?==?iso-2022-jp?b?", where `first` is the
// line's first marker.
bool HoldsAdjacentWords(std::string_view line, std::size_t first) {
  for (std::size_t at = first; at != std::string_view::npos; at = FindMarker(line, at + 1)) {
    if (at >= 2 && line.substr(at - 2, 2) == kTerminator) return true;
  }
  return false;
}

// The rounds of decoding, from the line's first marker on. Out of line, so that the common
// line without a '=' returns without setting up this function's frame.
[[gnu::noinline]] void ReplaceWords(std::string& buf, std::size_t first) {
  if (HoldsAdjacentWords(buf, first)) return;

  // The line is rewritten in place as a settled head buf[0, head) and an unread rest
  // buf[rest, end); the line of the current round is head + rest. A decoded text is always
  // shorter than its word, so the head never overtakes the rest. buf[0, kept) ends with the
  // last word that stayed, and is never searched again.
  std::size_t head = 0;
  std::size_t rest = 0;
  std::size_t kept = 0;
  std::string text;  // a word's text, decoded aside: a word that stays must keep its bytes
  std::size_t marker = first;
  while (marker != std::string_view::npos) {
    const std::size_t text_begin = marker + kMarker.size();
    const std::size_t terminator = std::string_view(buf).find(kTerminator, text_begin);
    if (terminator == std::string_view::npos) break;
    text.assign(buf, text_begin, terminator - text_begin);
    const std::size_t decoded = JisToSjisInPlace(std::span(text).first(Base64DecodeInPlace(text)));
    const std::size_t word_end = terminator + kTerminator.size();
    if (internal::HoldsALineBreak(std::string_view(text).substr(0, decoded))) {
      std::memmove(buf.data() + head, buf.data() + rest, word_end - rest);
      head += word_end - rest;
      rest = word_end;
      kept = head;
      marker = FindMarker(std::string_view(buf), rest);
      continue;
    }
    std::memmove(buf.data() + head, buf.data() + rest, marker - rest);
    head += marker - rest;
    std::memcpy(buf.data() + head, text.data(), decoded);
    head += decoded;
    rest = word_end;

    // Each round searches its line from the start. Nothing before the splice can start a
    // marker except its last 15 bytes, which may meet the new text: only those and the new
    // text go back to be searched again, so the rounds stay linear in the line's length.
    const std::size_t again = std::min(head - kept, decoded + kMarker.size() - 1);
    std::memmove(buf.data() + rest - again, buf.data() + head - again, again);
    head -= again;
    rest -= again;
    marker = FindMarker(std::string_view(buf), rest);
  }
  std::memmove(buf.data() + head, buf.data() + rest, buf.size() - rest);
  buf.resize(head + buf.size() - rest);
}

}  // namespace

std::uint8_t Base64Value(unsigned char byte) { return kBase64Values[byte]; }

std::string Base64Decode(std::string_view text) {
  std::string bytes(text);
  bytes.resize(Base64DecodeInPlace(bytes));
  return bytes;
}

// Every three bytes written follow four bytes read, so the writes stay behind the reads.
std::size_t Base64DecodeInPlace(std::span<char> text) {
  std::size_t w = 0;
  std::array<unsigned, 4> group{};
  std::size_t gathered = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Four bytes of the alphabet in a row where a group starts, the common case: the group at
    // once. The alphabet's values lie below 64, and both 64 and 254 have a bit above those.
    if (gathered == 0 && i + 4 <= text.size()) {
      std::array<unsigned, 4> four;
      for (std::size_t k = 0; k < 4; ++k) {
        four[k] = kBase64Values[static_cast<unsigned char>(text[i + k])];
      }
      if ((four[0] | four[1] | four[2] | four[3]) < kPadding) {
        PutGroup(four, text, w);
        i += 3;
        continue;
      }
    }
    const std::uint8_t value = kBase64Values[static_cast<unsigned char>(text[i])];
    if (value == kNotBase64) continue;
    group[gathered++] = value;
    if (gathered < 4) continue;
    gathered = 0;
    if (!PutGroup(group, text, w)) break;
  }
  return w;
}

std::string DecodeEncodedWords(std::string_view line) {
  std::string decoded(line);
  DecodeEncodedWordsInPlace(decoded);
  return decoded;
}

void DecodeEncodedWordsInPlace(std::string& buf) {
  // Most lines hold no '=' where a marker could start: one search, and nothing else, for them.
  if (buf.size() < kMarker.size() ||
      std::memchr(buf.data(), '=', buf.size() - kMarker.size() + 1) == nullptr) {
    return;
  }
  const std::size_t first = FindMarker(buf, 0);
  if (first != std::string_view::npos) ReplaceWords(buf, first);
}

}  // namespace ostrel::codec
