// codec/rfc2047.h -- RFC 2047 encoded words of any charset, decoded into Shift_JIS (CP932) or
// UTF-8.
//
// An encoded word is "=?" charset "?" B or Q "?" text "?=": the charset a token (no space,
// control or RFC 2047 special), an RFC 2231 language after "*" ignored, the text printable
// ASCII without "?" and space. B text is strict Base64 (whole groups of four, padding only at
// its end); Q text takes "_" for a space and "=" with two hex digits for a byte. The bytes are
// converted from the charset by CharsetToCp932 (charset/charset_to_cp932.h), except
// ISO-2022-JP, which JisToSjis converts as DecodeEncodedWords() does (so its NEC special
// characters come through too); Shift_JIS labels are read as CP932 and EUC-JP as its CP932
// superset.
//
// The decoder writes CP932, or UTF-8 when asked (the same charsets, through the same
// converters). A word stays exactly as it was when its text holds a character the output
// cannot hold (in CP932 also one whose bytes read back as another character, as U+00A5 would
// become 0x5C), when its decoded text holds CR, LF or NUL, when its charset is unknown, or
// when it is malformed. Adjacent words of one charset (only spaces and tabs between them) are
// one text, so that a character split between two of them comes out whole; when that text does
// not decode, each of its words is decoded alone. Spaces and tabs between two decoded words are
// dropped (RFC 2047 section 6.2); every other byte around the words stays. The time is linear in
// the line's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "charset/charset_to_cp932.h"

namespace ostrel::codec {

class Rfc2047Decoder {
 public:
  // What the decoded words are written in: CP932, or UTF-8 (for UTF8OUT). A word that the
  // form chosen cannot hold stays as it was, either way.
  enum class Output { kCp932, kUtf8 };

  explicit Rfc2047Decoder(Output output = Output::kCp932) : output_(output) {}

  // StopWithinLongLines()
  //
  // `stop` is asked at every kStopInterval bytes of a line's decoding, and so only within a
  // long line; true ends the decoding there. So a cancel need not wait for a line of hundreds
  // of megabytes.
  void StopWithinLongLines(std::function<bool()> stop) { stop_ = std::move(stop); }
  static constexpr std::size_t kStopInterval = std::size_t{1} << 18;

  // DecodeInPlace()
  //
  // Replaces the encoded words of `line`. A line without one is not touched. The converters of
  // the charsets met and the buffers are kept for the next lines, so a line costs no allocation
  // once they have grown. False when `stop` ended the decoding: the line is then as it was.
  //
  // Example: "Subject: =?UTF-8?B?44GC?= =?utf-8?q?=E3=81=84?=" becomes "Subject: " 82 A0 82 A2.
  bool DecodeInPlace(std::string& line);

 private:
  struct Converter {
    charset::CharsetToCp932 to_cp932;
    std::uint64_t last_use;  // the value of uses_ then
  };

  // The words that are one text: where the last ends, how many, and whether their text was
  // appended to result_.
  struct Run {
    std::size_t end;
    std::size_t words;
    bool decoded;
    bool stopped;  // `stop` ended the decoding
  };

  // Whether `stop` ends the decoding at `at`; asked at every kStopInterval bytes.
  bool Stopped(std::size_t at);

  // The run of words that begins with the word at `at`.
  Run DecodeRun(std::string_view line, std::size_t at);
  // The word's bytes after B or Q appended to `bytes`; false, with `bytes` as it was, for
  // text that is not of its encoding.
  static bool AppendBytes(char encoding, std::string_view text, std::string& bytes);
  // The word's text in the output form appended to result_; false, with result_ as it was,
  // when the word stays.
  bool AppendDecoded(std::string_view charset, char encoding, std::string_view text);
  // bytes_ in the output form appended to result_, as AppendDecoded().
  bool AppendText(std::string_view charset);
  bool AppendConverted(std::string_view charset);
  charset::CharsetToCp932& ConverterFor(std::string_view charset);

  Output output_;
  std::function<bool()> stop_;
  std::unordered_map<std::string, Converter> converters_;  // by the charset, lowered
  std::uint64_t uses_ = 0;
  std::size_t ask_at_ = 0;  // where the line's decoding next asks `stop`
  std::string lowered_;     // the charset of the word at hand, lowered
  std::string bytes_;       // the bytes of a word, or a run of words, after B or Q
  std::string utf8_;        // an ISO-2022-JP word's text in UTF-8
  std::string result_;      // the line being rebuilt
};

}  // namespace ostrel::codec
