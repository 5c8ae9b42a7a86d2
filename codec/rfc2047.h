// codec/rfc2047.h -- RFC 2047 encoded words of any charset, decoded into Shift_JIS (CP932).
//
// An encoded word is "=?" charset "?" B or Q "?" text "?=": the charset a token (no space,
// control or RFC 2047 special), an RFC 2231 language after "*" ignored, the text printable
// ASCII without "?" and space. B text is strict Base64 (whole groups of four, padding only at
// its end); Q text takes "_" for a space and "=" with two hex digits for a byte. The bytes are
// converted from the charset by iconv, except ISO-2022-JP, which JisToSjis converts as the
// ISO-2022-JP decoding of the Parts does (so its NEC special characters come through too);
// Shift_JIS labels are read as CP932 and EUC-JP as its CP932 superset.
//
// A word whose text CP932 cannot hold, whose charset iconv does not know, or that is malformed
// stays exactly as it was. Spaces and tabs between two decoded words are dropped (RFC 2047
// section 6.2); every other byte around the words stays.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostrel::codec {

class Rfc2047Decoder {
 public:
  // What the decoded words are written in: CP932, or UTF-8 (for UTF8OUT). A word that the
  // form chosen cannot hold stays as it was, either way.
  enum class Output { kCp932, kUtf8 };

  explicit Rfc2047Decoder(Output output = Output::kCp932) : output_(output) {}
  ~Rfc2047Decoder();
  Rfc2047Decoder(const Rfc2047Decoder&) = delete;
  Rfc2047Decoder& operator=(const Rfc2047Decoder&) = delete;

  // DecodeInPlace()
  //
  // Replaces the encoded words of `line`. A line without one is not touched. The converters of
  // the charsets met and the buffers are kept for the next lines, so a line costs no allocation
  // once they have grown.
  //
  // Example: "Subject: =?UTF-8?B?44GC?= =?utf-8?q?=E3=81=84?=" becomes "Subject: " 82 A0 82 A2.
  void DecodeInPlace(std::string& line);

 private:
  struct Converter {
    std::string charset;  // as the word names it, lowered
    iconv_t to_cp932;     // (iconv_t)-1: iconv does not know the charset
  };

  // The word's text in CP932 appended to result_; false, with result_ as it was, when the
  // word stays.
  bool AppendDecoded(std::string_view charset, char encoding, std::string_view text);
  bool AppendConverted(std::string_view charset);
  iconv_t ConverterFor(std::string_view charset);

  Output output_;
  std::vector<Converter> converters_;
  std::string bytes_;   // a word's bytes after B or Q
  std::string utf8_;    // an ISO-2022-JP word's text in UTF-8
  std::string result_;  // the line being rebuilt
};

}  // namespace ostrel::codec
