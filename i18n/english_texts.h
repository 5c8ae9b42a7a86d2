// i18n/english_texts.h -- the program's texts in English, without Qt.
//
// The table is made at build time from i18n/ostrel_en.ts (by i18n/make_english_texts.py), the
// one list of English texts, which both programs and the core's messages read.
#pragma once

#include <optional>
#include <string_view>

namespace ostrel {

// EnglishText()
//
// The English text of a Japanese one (UTF-8, line breaks as "\n"), or nothing where
// ostrel_en.ts has none.
//
// Example: EnglishText("出力ファイル") == "Output file".
std::optional<std::string_view> EnglishText(std::string_view japanese);

// Installs the English texts for the core's messages (Message()) for its lifetime, when
// `english`; otherwise the messages stay the Japanese texts.
class MessageLanguage {
 public:
  explicit MessageLanguage(bool english);
  ~MessageLanguage();
  MessageLanguage(const MessageLanguage&) = delete;
  MessageLanguage& operator=(const MessageLanguage&) = delete;

  bool English() const { return english_; }

 private:
  bool english_;
};

}  // namespace ostrel
