// codec/mime.h -- Base64 and "=?iso-2022-jp?b?...?=" encoded words. Positions are 0-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel::codec {

// Base64Value()
//
// The value of one Base64 byte: 0..63 for the alphabet, 64 for the padding "=", 254 for any
// byte outside the alphabet.
std::uint8_t Base64Value(unsigned char byte);

// Base64Decode()
//
// Decodes Base64 text. Never fails: bytes outside the alphabet are skipped wherever they
// stand, an incomplete last group gives nothing, padding in the third or fourth place of a
// group ends the decoding.
std::string Base64Decode(std::string_view text);

// DecodeEncodedWords()
//
// The line with its ISO-2022-JP B encoded words replaced by their Shift_JIS text. A line that
// holds "?==?iso-2022-jp?b?" anywhere (in any case) comes back unchanged, every word of it.
std::string DecodeEncodedWords(std::string_view line);

// DecodeEncodedWordsInPlace()
//
// DecodeEncodedWords() on `line` itself: a line without an encoded word (the common case) is
// not touched, and no copy of the line is made.
void DecodeEncodedWordsInPlace(std::string& line);

}  // namespace ostrel::codec
