// platform/message_text.h -- the program's messages in the user's language.
//
// Every message is written in Japanese where it is made, with "%1", "%2", ... where a path or a
// number goes. A front end may install a translation for an English locale; without one, or
// where it has no entry, each message is the Japanese text byte for byte.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// Looks up the translation of a Japanese template (UTF-8, line breaks as "\n"); nothing where
// there is none.
using MessageTranslation = std::function<std::optional<std::string>(std::string_view)>;

// InstallMessageTranslation()
//
// Used by every later Message(); an empty function removes it.
void InstallMessageTranslation(MessageTranslation translation);

// Message()
//
// `japanese` in the installed translation, with each "%N" replaced by the N-th of `arguments`
// (an argument's own text is not searched for markers). Line breaks keep the template's form:
// a "\r\n" template gives "\r\n" in its translation too.
std::string Message(std::string_view japanese,
                    std::initializer_list<std::string_view> arguments = {});

// WantsEnglish()
//
// Whether the locale that decides messages (LC_ALL, else LC_MESSAGES, else LANG: the first that
// is set and not empty) is an English one ("en", "en_US.UTF-8", ...). C, POSIX, C.UTF-8, an
// unset locale and every other language keep the Japanese texts.
bool WantsEnglish(const char* lc_all, const char* lc_messages, const char* lang);
bool WantsEnglish();

// LocaleWantsEnglish()
//
// WantsEnglish() where one of the three variables is set and not empty; nothing where none is,
// for a system whose own language setting decides then.
std::optional<bool> LocaleWantsEnglish(const char* lc_all, const char* lc_messages,
                                       const char* lang);
std::optional<bool> LocaleWantsEnglish();

}  // namespace ostrel
