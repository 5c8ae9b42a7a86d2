// The desktop program on Windows. It takes no arguments.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <exception>
#include <optional>

#include "engine/filter_settings.h"
#include "i18n/english_texts.h"
#include "platform/failure_message.h"
#include "settings/settings_store.h"
#include "win32/main_window.h"
#include "win32/message_box.h"
#include "win32/ui_language.h"

namespace {

// The settings of the current preset, as the Settings dialog shows them when it opens.
void LoadStartingSettings(ostrel::win32::TForm1& form) {
  try {
    ostrel::engine::FilterSettings = ostrel::settings::LoadStoredSettings(std::nullopt);
  } catch (const std::exception& error) {
    form.ShowError(ostrel::platform::FailureMessage(error));
  }
}

int RunMessageLoop(ostrel::win32::TForm1& form) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!form.TakeDialogMessage(message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*arguments*/, int show) {
  // The folder browser and dropped files need OLE on this thread.
  if (FAILED(::OleInitialize(nullptr))) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  const ostrel::MessageLanguage language(ostrel::win32::WantsEnglish());
  try {
    ostrel::win32::TForm1 form;
    LoadStartingSettings(form);
    form.Show(show);
    const int status = RunMessageLoop(form);
    ::OleUninitialize();
    return status;
  } catch (const std::exception& error) {
    ostrel::win32::ShowMessage(nullptr, ostrel::platform::FailureMessage(error), MB_ICONERROR);
    return 1;
  }
}
