// win32/dialogs/dialog_texts.h -- the dialogs' texts in the user's language.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::win32 {

// Whether the dialogs speak English: the user's UI language (GetUserDefaultUILanguage) is an
// English one. Under any other the texts stay Japanese, as written.
bool EnglishUi();

// DialogText()
//
// The UTF-16 text of a Japanese text (UTF-8) of the dialogs: its English text when `english`
// and the program has one, else the text as written.
//
// Example: DialogText("設定", true) == L"Settings".
std::wstring DialogText(std::string_view japanese, bool english);

}  // namespace ostrel::win32
