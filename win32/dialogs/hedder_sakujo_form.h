// win32/dialogs/hedder_sakujo_form.h -- THedderSakujoForm, the Settings dialog, as a property
// sheet of the dialog's six pages over the preset panel.
//
// Like the Qt dialog it exists once, from program start to its end, and is only shown and hidden:
// its creation restores the remembered preset (and so loads FilterSettings), each opening does
// it again, and the page shown last and the place of the sheet stay for the next opening. The
// controls edit FilterSettings in place; OK saves and closes, or, when the save is refused,
// stays open on the field to fix; Cancel, Esc and the close box write nothing and undo nothing.
#pragma once

#include <windows.h>

namespace ostrel::win32 {

// The creation at program start: restores the remembered preset, which loads FilterSettings.
// Messages it shows (a refused preset name, a store that cannot be read) stand over `owner`.
void CreateHedderSakujoForm(HWND owner);

}  // namespace ostrel::win32
