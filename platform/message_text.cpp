/*
 * Turns a Japanese template into the text shown: the installed function is asked first, then the
 * markers in its answer are filled in. That function sits in one static read without a lock, so
 * install it before other threads make messages. The locale functions stand apart: they report a
 * preference and install nothing.
 */
#include "platform/message_text.h"

#include <cstdlib>
#include <vector>

namespace ostrel {
namespace {

MessageTranslation& InstalledTranslation() {
  static MessageTranslation translation;
  return translation;
}

// `from` must not be empty, or the search would never advance. After the last match `found` is
// npos, and substr() cuts the oversized length to the rest.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  for (std::size_t start = 0;;) {
    const std::size_t found = text.find(from, start);
    replaced += text.substr(start, found - start);
    if (found == std::string_view::npos) return replaced;
    replaced += to;
    start = found + from.size();
  }
}

std::string Translated(std::string_view japanese) {
  const MessageTranslation& translation = InstalledTranslation();
  if (!translation) return std::string(japanese);
  // The look-up sees "a\r\nb" as "a\nb"; the answer must hold bare "\n", since each one gains a
  // "\r".
  const bool crlf = japanese.find("\r\n") != std::string_view::npos;
  const std::optional<std::string> found =
      translation(crlf ? Replaced(japanese, "\r\n", "\n") : std::string(japanese));
  if (!found) return std::string(japanese);
  return crlf ? Replaced(*found, "\n", "\r\n") : *found;
}

}  // namespace

void InstallMessageTranslation(MessageTranslation translation) {
  InstalledTranslation() = std::move(translation);
}

std::string Message(std::string_view japanese, std::initializer_list<std::string_view> arguments) {
  const std::string text = Translated(japanese);
  const std::vector<std::string_view> args(arguments);
  std::string message;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With two arguments "%2" takes args[1], while "%3", "%0" and a final "%" stay as written;
    // "%12" is "%1" followed by "2".
    const char digit = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '%' && digit >= '1' && digit <= '9' &&
        static_cast<std::size_t>(digit - '1') < args.size()) {
      message += args[static_cast<std::size_t>(digit - '1')];
      ++i;
    } else {
      message += text[i];
    }
  }
  return message;
}

std::optional<bool> LocaleWantsEnglish(const char* lc_all, const char* lc_messages,
                                       const char* lang) {
  // The first non-empty value decides alone: "C" in LC_ALL gives false even when LANG is "en_US".
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    return locale.starts_with("en") &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  }
  return std::nullopt;
}

std::optional<bool> LocaleWantsEnglish() {
  return LocaleWantsEnglish(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool WantsEnglish(const char* lc_all, const char* lc_messages, const char* lang) {
  return LocaleWantsEnglish(lc_all, lc_messages, lang).value_or(false);
}

bool WantsEnglish() { return LocaleWantsEnglish().value_or(false); }

}  // namespace ostrel
