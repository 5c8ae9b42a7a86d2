// engine/utf8_lines.h -- the conversions of the pass when they write UTF-8 (UTF8OUT).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codec/rfc2047.h"
#include "codec/sjisconv.h"
#include "codec/utf8_text.h"

namespace ostrel::engine {

// Utf8Lines
//
// The line as the rules see it under UTF8OUT, with the switches of the moment:
// - JisSjis: a line with 8-bit bytes that is valid UTF-8 (and holds no escape) stays as it is;
//   any other line is converted to Shift_JIS as before and then to UTF-8. A line that does not
//   convert to UTF-8 (a byte that forms no character) stays as it was read.
// - MIME_DECODE with MIMEALL: each encoded word is decoded into UTF-8; one that UTF-8 cannot
//   hold stays. MIME_DECODE alone: the words are found and decoded as without UTF8OUT and
//   their text written in UTF-8; since their text cannot be told from the rest of the line
//   then, a line with 8-bit bytes besides its words keeps them encoded.
// The state of JIS shifts carries over as without UTF8OUT.
class Utf8Lines {
 public:
  // Converted()
  //
  // `read` converted as the switches ask, or nullopt when no step changes it. `ascii` says
  // that `read` is plain ASCII that the JIS steps leave as it is (TAutoSjisConv::ScanFor()
  // found so); false says nothing. The text lies in this object's storage, which stays valid
  // until the next call; nothing is copied for a line that stays as it was.
  std::optional<std::string_view> Converted(std::string_view read, bool ascii,
                                            const codec::TAutoSjisConv& AutoSjisConv1);

  // StopWithinLongLines()
  //
  // `stop` ends the decoding of a long line's words, as Rfc2047Decoder::StopWithinLongLines().
  void StopWithinLongLines(std::function<bool()> stop) {
    any_charset_words_.StopWithinLongLines(std::move(stop));
  }

 private:
  // The words of `line` decoded as the switches ask, or nullopt when none changes; without
  // MIMEALL the caller has kept back a line with 8-bit bytes.
  std::optional<std::string_view> DecodeWords(std::string_view line);

  codec::Rfc2047Decoder any_charset_words_{codec::Rfc2047Decoder::Output::kUtf8};
  codec::SjisToUtf8Writer utf8_;  // the text of the words MIME_DECODE decodes
  std::string jis_steps_;         // the line the JIS steps work on
  std::string converted_utf8_;    // what they make of it
  std::string decoded_;
};

// SeparatorAsWritten()
//
// The separator (HonbunSep, stored in Shift_JIS) as a folder-to-file run writes it after each
// file: in UTF-8 when UTF8OUT and a conversion are on, as the converted lines around it are, and
// so as it matches a line of such a file; as stored otherwise, or when it does not convert.
std::string SeparatorAsWritten();

}  // namespace ostrel::engine
