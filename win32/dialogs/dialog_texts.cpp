/*
 * Chooses the language of a dialog text and converts it to UTF-16; a text without a translation
 * falls back to the Japanese one it was given.
 */
#include "win32/dialogs/dialog_texts.h"

#include <windows.h>

#include <optional>

#include "i18n/english_texts.h"
#include "platform/windows_api.h"

namespace ostrel::win32 {

bool EnglishUi() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_ENGLISH; }

std::wstring DialogText(std::string_view japanese, bool english) {
  const std::optional<std::string_view> translated = english ? EnglishText(japanese) : std::nullopt;
  return platform::WideText(translated.value_or(japanese));
}

}  // namespace ostrel::win32
