// engine/encoded_word_folds.h -- header folds that fall between two encoded words (MIMEALL).
//
// Mailers fold a long encoded subject one word per line. Decoded line by line, the fold would
// stay between the words' texts ("承 認"); RFC 2047 drops the white space between adjacent
// encoded words, across a fold too. So a header line that ends in an encoded word is held back
// until its next line shows whether it goes on with one; if both words decode, the two lines
// are one line for the conversions and the rules.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "codec/rfc2047.h"

namespace ostrel::engine {

// EndsInEncodedWord()
//
// Whether the line's last bytes, trailing spaces and tabs aside, are "?=" of a word that
// begins with "=?" on it. A cheap test of the shape only.
bool EndsInEncodedWord(std::string_view line);

// BeginsWithEncodedWord()
//
// Whether the line is a continuation line (a space or a tab first) whose first text is "=?".
bool BeginsWithEncodedWord(std::string_view line);

class EncodedWordFolds {
 public:
  // Joins()
  //
  // Whether `continuation` joins `held`: it begins with an encoded word, and the last word of
  // `held` and that word both decode (in the output form UTF8OUT chooses), so the fold between
  // them goes. A fold beside a word that stays encoded stays too.
  bool Joins(std::string_view held, std::string_view continuation);

  // StopWithinLongLines()
  //
  // `stop` ends the decoding of a long line's words, as Rfc2047Decoder::StopWithinLongLines().
  void StopWithinLongLines(const std::function<bool()>& stop) {
    cp932_words_.StopWithinLongLines(stop);
    utf8_words_.StopWithinLongLines(stop);
  }

 private:
  std::string Decoded(std::string_view text);

  codec::Rfc2047Decoder cp932_words_;
  codec::Rfc2047Decoder utf8_words_{codec::Rfc2047Decoder::Output::kUtf8};
  std::string text_;
};

}  // namespace ostrel::engine
