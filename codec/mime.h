// codec/mime.h -- Base64 and "=?iso-2022-jp?b?...?=" encoded words. Positions are 0-based.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

// Base64DecodeInPlace()
//
// Base64Decode() on the bytes of `text` themselves, for a caller that needs them no more: the
// decoded bytes, never more, are written over their start, and their number is returned.
[[nodiscard]] std::size_t Base64DecodeInPlace(std::span<char> text);

// DecodeEncodedWords()
//
// The line with its ISO-2022-JP B encoded words replaced by their Shift_JIS text (Base64, then
// JisToSjis). The marker "=?iso-2022-jp?b?" is found in any case, the Base64 text is taken as
// it stands, and the word ends at the first "?=" after the marker. Text around and between the
// words stays, a word that decodes to nothing is removed, a marker without a terminator ends
// the decoding. A word whose Shift_JIS text holds CR, LF or NUL stays as it was, and the
// search goes on after it. A line that holds "?==?iso-2022-jp?b?" anywhere (in any case) comes
// back unchanged, every word of it. Other charsets and the Q encoding are left alone.
//
// Example: DecodeEncodedWords("Subject: =?ISO-2022-JP?B?GyRCJCIbKEI=?=") == "Subject: \x82\xA0".
std::string DecodeEncodedWords(std::string_view line);

// DecodeEncodedWordsInPlace()
//
// DecodeEncodedWords() on `line` itself: a line without an encoded word (the common case) is
// not touched, and no copy of the line is made.
void DecodeEncodedWordsInPlace(std::string& line);

}  // namespace ostrel::codec
