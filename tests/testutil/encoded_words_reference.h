// tests/testutil/encoded_words_reference.h -- the encoded-word rule as it reads, round by round.
//
// Slow on purpose: a lowercase copy per round, the search from the start of the line, a splice.
// DecodeEncodedWords() must give the same bytes for any line.
#pragma once

#include <string>

#include "codec/knjfnc.h"
#include "codec/mime.h"

namespace ostrel::testutil {

inline bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// ASCII capitals lowered, except the second byte of a two-byte Shift_JIS character.
inline std::string LowercaseCopy(const std::string& line) {
  std::string lower = line;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const auto b = static_cast<unsigned char>(lower[i]);
    if (IsSjisLeadByte(b)) {
      ++i;
    } else if (b >= 'A' && b <= 'Z') {
      lower[i] = static_cast<char>(b + 0x20);
    }
  }
  return lower;
}

// A word whose new text holds CR, LF or NUL stays as it was; the rounds after it search the
// line from its end.
inline std::string ReferenceDecodeEncodedWords(std::string line) {
  if (LowercaseCopy(line).find("?==?iso-2022-jp?b?") != std::string::npos) return line;
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = LowercaseCopy(line).find("=?iso-2022-jp?b?", from);
    if (p == std::string::npos) break;
    const std::size_t t = line.find("?=", p + 16);
    if (t == std::string::npos) break;
    const std::string text = codec::JisToSjis(codec::Base64Decode(line.substr(p + 16, t - p - 16)));
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
      from = t + 2;
      continue;
    }
    line = line.substr(0, p) + text + line.substr(t + 2);
  }
  return line;
}

}  // namespace ostrel::testutil
