// win32/ui_language.h -- the language of the program's texts on Windows.
#pragma once

#include <windows.h>

namespace ostrel::win32 {

// WantsEnglish()
//
// Whether a user interface language shows the English texts: every English one does; every
// other language keeps the Japanese texts.
inline bool WantsEnglish(LANGID language) { return PRIMARYLANGID(language) == LANG_ENGLISH; }

// The user's own user interface language (GetUserDefaultUILanguage).
inline bool WantsEnglish() { return WantsEnglish(::GetUserDefaultUILanguage()); }

}  // namespace ostrel::win32
