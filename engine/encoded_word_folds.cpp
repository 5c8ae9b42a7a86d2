#include "engine/encoded_word_folds.h"

#include "engine/filter_settings.h"

namespace ostrel::engine {

bool EndsInEncodedWord(std::string_view line) {
  const std::size_t last = line.find_last_not_of(" \t");
  if (last == std::string_view::npos || last < 3) return false;
  const std::string_view text = line.substr(0, last + 1);
  return text.ends_with("?=") &&
         text.substr(0, text.size() - 2).find("=?") != std::string_view::npos;
}

bool BeginsWithEncodedWord(std::string_view line) {
  if (line.empty() || (line.front() != ' ' && line.front() != '\t')) return false;
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line.substr(first).starts_with("=?");
}

bool EncodedWordFolds::Joins(std::string_view held, std::string_view continuation) {
  if (!BeginsWithEncodedWord(continuation)) return false;
  // Decoded together, the white space between the two words goes only if both decode; else
  // the joined text decodes to the two lines' texts one after the other.
  std::string joined = Decoded(std::string(held) + std::string(continuation));
  return joined != Decoded(held) + Decoded(continuation);
}

std::string EncodedWordFolds::Decoded(std::string_view text) {
  text_.assign(text);
  (FilterSettings.UTF8OUT ? utf8_words_ : cp932_words_).DecodeInPlace(text_);
  return text_;
}

}  // namespace ostrel::engine
