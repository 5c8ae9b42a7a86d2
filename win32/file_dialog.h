// win32/file_dialog.h -- OpenDialog1 and SaveDialog1: the common dialogs for one file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ostrel::win32 {

class FileDialog {
 public:
  enum class Kind { Open, Save };
  // `title` is Japanese, shown in the installed language; the filter is the main window's.
  FileDialog(const char* title, Kind kind) : title_(title), kind_(kind) {}

  // The file the dialog opens at: given once by the window, then the one last chosen.
  std::string FileName;

  // Execute()
  //
  // Shows the dialog over `owner` with the filter's first pair in force; the full path of the
  // chosen file (also kept in FileName), nothing when the user cancels.
  std::optional<std::string> Execute(HWND owner);

 private:
  const char* title_;
  Kind kind_;
};

}  // namespace ostrel::win32
