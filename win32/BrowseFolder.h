// win32/BrowseFolder.h -- TBrowseFolder, the shell's folder dialog with what it lacks.
//
// It shows SHBrowseForFolderW and adds a preselected starting folder, centring over the
// foreground window, the shortened path of the selection in the status line, an optional extra
// button (push button or check box) with an event of its own, and events on initialisation and
// on every change of selection. Texts are UTF-8.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <functional>
#include <string>

#include "ui/browse_folder_options.h"

namespace ostrel::win32 {

using ui::TBrowseInfoFlags;
using ui::TCustomButtonType;
using ui::TSHFolders;
// An OR of TBrowseInfoFlags.
using TBrowseInfoFlagSet = unsigned;

class TBrowseFolder;
using TBrowserInitializedEvent = std::function<void(TBrowseFolder& Sender, HWND DialogHandle)>;
// `ItemIDList` is the shell item of the new selection, `Directory` its file-system path.
using TSelectionChangedEvent =
    std::function<void(TBrowseFolder& Sender, HWND DialogHandle, PCIDLIST_ABSOLUTE ItemIDList,
                       const std::string& Directory)>;
using TCustomButtonClickEvent = std::function<void(TBrowseFolder& Sender, HWND DialogHandle)>;

// The window that owns a folder dialog whose component names no owner of its own.
inline HWND MainFormHandle = nullptr;

class TBrowseFolder {
 public:
  // `owner` is the window of the control that holds the component (may be none).
  explicit TBrowseFolder(HWND owner = nullptr) : owner_(owner) {}
  TBrowseFolder(const TBrowseFolder&) = delete;
  TBrowseFolder& operator=(const TBrowseFolder&) = delete;

  // Execute()
  //
  // Shows the dialog modally. True when the user chose a folder, which is then in Directory
  // and SelectedPath; false on Cancel, with Directory unchanged and SelectedPath holding the
  // last selection made in the dialog.
  bool Execute();

  // A window that owns the dialog when it names one; else the component's owner, else the
  // main window.
  HWND OwnerHandle = nullptr;

  // Before Execute the folder to preselect; after a successful Execute the chosen folder.
  std::string Directory;
  std::string Title;  // instruction text above the tree
  TBrowseInfoFlagSet Flags = ui::bfFileSysDirsOnly | ui::bfStatusText;
  bool ShowPathInStatusArea = false;
  TSHFolders RootFolder = ui::foDesktopExpanded;
  bool CustomButtonVisible = false;
  bool CustomButtonEnabled() const { return custom_button_enabled_; }
  // Takes effect at once on the extra button of an open dialog.
  void SetCustomButtonEnabled(bool enabled);
  const std::string& CustomButtonCaption() const { return custom_button_caption_; }
  // Takes effect at once on the extra button of an open dialog.
  void SetCustomButtonCaption(const std::string& caption);
  int CustomButtonWidth() const { return custom_button_width_; }
  // 0 or less stores the default width; an open dialog keeps its button as it is.
  void SetCustomButtonWidth(int width);
  TCustomButtonType CustomButtonType = ui::btPushButton;
  // The check box's state; taken from the dialog only when it is closed with OK.
  bool CustomButtonChecked = false;
  // The extra button is enabled exactly when OK is.
  bool SyncCustomButton = false;
  TBrowserInitializedEvent OnInitialized;
  TSelectionChangedEvent OnSelectionChanged;
  TCustomButtonClickEvent OnCustomButtonClick;

  const std::string& DisplayName() const { return display_name_; }
  int ImageIndex() const { return image_index_; }
  const std::string& SelectedPath() const { return selected_path_; }
  // The dialog and its extra button: the last ones shown (no longer windows once closed).
  HWND DialogHandle() const { return dialog_; }
  HWND CustomButtonHandle() const { return custom_button_; }

 private:
  static int CALLBACK Callback(HWND dialog, UINT message, LPARAM parameter, LPARAM data);
  static LRESULT CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  HWND OwnerWindow() const;
  void DialogInitialized(HWND dialog);
  void DialogSelectionChanged(PCIDLIST_ABSOLUTE item);
  void CenterOverForegroundWindow();
  void CreateCustomButton();

  HWND owner_;
  HWND dialog_ = nullptr;
  HWND custom_button_ = nullptr;
  WNDPROC shell_procedure_ = nullptr;  // the dialog's own, while it is subclassed
  std::string display_name_;
  int image_index_ = 0;
  std::string selected_path_;
  bool custom_button_enabled_ = true;
  std::string custom_button_caption_;
  int custom_button_width_ = ui::kDefaultCustomButtonWidth;
};

// The shell's special folder of a root value; -1 for foDesktopExpanded, which has none.
int SpecialFolderOf(TSHFolders folder);

}  // namespace ostrel::win32
