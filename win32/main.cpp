// The desktop program on Windows. It takes no arguments.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <exception>

#include "i18n/english_texts.h"
#include "platform/failure_message.h"
#include "win32/dialogs/dialogs.h"
#include "win32/dialogs/hedder_sakujo_form.h"
#include "win32/main_window.h"
#include "win32/message_box.h"
#include "win32/ui_language.h"

namespace {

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
    // The main window, then the Settings dialog (whose creation loads the settings of the
    // remembered preset), then the window is shown.
    ostrel::win32::TForm1 form;
    ostrel::win32::CreateHedderSakujoForm(form.Handle());
    form.SetDialogs(ostrel::win32::ShowHedderSakujoForm, ostrel::win32::ShowForm2);
    form.Show(show);
    const int status = RunMessageLoop(form);
    ::OleUninitialize();
    return status;
  } catch (const std::exception& error) {
    ostrel::win32::ShowMessage(nullptr, ostrel::platform::FailureMessage(error), MB_ICONERROR);
    return 1;
  }
}
