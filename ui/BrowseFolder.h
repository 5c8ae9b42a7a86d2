// ui/BrowseFolder.h -- TBrowseFolder, a component that lets the user pick a folder.
//
// It shows a FolderDialog and adds what the bare dialog lacks: a preselected starting folder,
// centring over the active window, the shortened path of the selection in the status line, an
// optional extra button (push button or check box) with an event of its own, and events on
// initialisation and on every change of selection.
#pragma once

#include <QAbstractButton>
#include <QFlags>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/browse_folder_options.h"
#include "ui/folder_dialog.h"

namespace ostrel::ui {

static_assert(bfFileSysDirsOnly == kReturnOnlyFileSystemFolders && bfStatusText == kShowStatusText);
Q_DECLARE_FLAGS(TBrowseInfoFlagSet, TBrowseInfoFlags)

class TBrowseFolder;
using TBrowserInitializedEvent =
    std::function<void(TBrowseFolder& Sender, FolderDialog* DialogHandle)>;
// `ItemIDList` is the tree item of the new selection, `Directory` its file-system path.
using TSelectionChangedEvent =
    std::function<void(TBrowseFolder& Sender, FolderDialog* DialogHandle,
                       const QModelIndex& ItemIDList, const QString& Directory)>;
using TCustomButtonClickEvent =
    std::function<void(TBrowseFolder& Sender, FolderDialog* DialogHandle)>;

class TBrowseFolder : public QObject {
 public:
  explicit TBrowseFolder(QObject* owner = nullptr) : QObject(owner) {}

  // Execute()
  //
  // Shows the dialog modally. True when the user chose a folder, which is then in Directory
  // and SelectedPath; false on Cancel, with Directory unchanged and SelectedPath holding the
  // last selection made in the dialog.
  bool Execute();

  // A window that owns the dialog; when it names none, the owner of the component does (when
  // that is a widget), else the main window.
  QPointer<QWidget> OwnerHandle;

  // Before Execute the folder to preselect; after a successful Execute the chosen folder.
  QString Directory;
  QString Title;  // instruction text above the tree
  TBrowseInfoFlagSet Flags{bfFileSysDirsOnly, bfStatusText};
  bool ShowPathInStatusArea = false;
  TSHFolders RootFolder = foDesktopExpanded;
  bool CustomButtonVisible = false;
  bool CustomButtonEnabled() const { return custom_button_enabled_; }
  // Takes effect at once on the extra button of an open dialog.
  void SetCustomButtonEnabled(bool enabled);
  const QString& CustomButtonCaption() const { return custom_button_caption_; }
  // Takes effect at once on the extra button of an open dialog.
  void SetCustomButtonCaption(const QString& caption);
  int CustomButtonWidth() const { return custom_button_width_; }
  // 0 or less stores 75; an open dialog keeps its button as it is.
  void SetCustomButtonWidth(int width);
  TCustomButtonType CustomButtonType = btPushButton;
  // The check box's state; taken from the dialog only when it is closed with OK.
  bool CustomButtonChecked = false;
  // The extra button is enabled exactly when OK is.
  bool SyncCustomButton = false;
  TBrowserInitializedEvent OnInitialized;
  TSelectionChangedEvent OnSelectionChanged;
  TCustomButtonClickEvent OnCustomButtonClick;

  const QString& DisplayName() const { return display_name_; }
  // There is no system image list here: always 0.
  int ImageIndex() const { return image_index_; }
  const QString& SelectedPath() const { return selected_path_; }
  // The open dialog and its extra button; null when none is open.
  FolderDialog* DialogHandle() const { return dialog_; }
  QAbstractButton* CustomButtonHandle() const { return custom_button_; }

 private:
  QWidget* OwnerWindow() const;
  QString RootFolderPath() const;
  void DialogInitialized();
  void DialogSelectionChanged(const QModelIndex& item);
  void CenterOverForegroundWindow();
  void CreateCustomButton();
  // Sees the dialog's commands first; true when the dialog must not see the command.
  bool DialogProcedure(int command);

  QPointer<FolderDialog> dialog_;
  QPointer<QAbstractButton> custom_button_;
  QString display_name_;
  int image_index_ = 0;
  QString selected_path_;
  bool custom_button_enabled_ = true;
  QString custom_button_caption_;
  int custom_button_width_ = 75;
};

// The folder a root value stands for on this system; empty when there is none.
QString SpecialFolderPath(TSHFolders folder);

}  // namespace ostrel::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ostrel::ui::TBrowseInfoFlagSet)
