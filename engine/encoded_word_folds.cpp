#include "engine/encoded_word_folds.h"

#include "engine/filter_settings.h"

namespace ostrel::engine {

namespace {

// Where the "=?" of the word that ends `line` (EndsInEncodedWord()) begins.
std::size_t LastWordStart(std::string_view line) {
  const std::size_t last = line.find_last_not_of(" \t");
  if (last == std::string_view::npos || last < 3) return std::string_view::npos;
  const std::string_view text = line.substr(0, last + 1);
  if (!text.ends_with("?=")) return std::string_view::npos;
  return text.substr(0, text.size() - 2).rfind("=?");
}

}  // namespace

bool EndsInEncodedWord(std::string_view line) {
  return LastWordStart(line) != std::string_view::npos;
}

bool BeginsWithEncodedWord(std::string_view line) {
  if (line.empty() || (line.front() != ' ' && line.front() != '\t')) return false;
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line.substr(first).starts_with("=?");
}

bool EncodedWordFolds::Joins(std::string_view held, std::string_view continuation) {
  if (!BeginsWithEncodedWord(continuation)) return false;
  // Only the held text's last word meets the fold: its "=?" is the last one, since neither a
  // charset nor encoded text holds a "?" after a "=". So a header folded over many lines is
  // decoded once more per line, not once more per line for all the lines before it.
  const std::size_t last_start = LastWordStart(held);
  if (last_start == std::string_view::npos) return false;
  const std::string_view last = held.substr(last_start);
  // Decoded together, the white space between the two words goes only if both decode; else
  // the joined text decodes to the two lines' texts one after the other.
  std::string joined = Decoded(std::string(last) + std::string(continuation));
  return joined != Decoded(last) + Decoded(continuation);
}

std::string EncodedWordFolds::Decoded(std::string_view text) {
  text_.assign(text);
  (FilterSettings.UTF8OUT ? utf8_words_ : cp932_words_).DecodeInPlace(text_);
  return text_;
}

}  // namespace ostrel::engine
