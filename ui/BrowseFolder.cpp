/*
 * Runs a folder dialog modally and copies the result into the component. Execute creates the
 * dialog and connects its signals; while it is open, the handlers place it, preselect a folder,
 * add the extra button and record each selection, and only an accepted choice reaches Directory.
 * The dialog and button are held in QPointers, because they can be destroyed from outside and the
 * setters may be called with no dialog open.
 */
#include "ui/BrowseFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>

#include "ui/main_form.h"
#include "ui/shorten_path.h"

namespace ostrel::ui {
namespace {

// Qt puts the preferred folder of a location first; the list can be empty, and first() on an empty
// list is not allowed.
QString StandardFolder(QStandardPaths::StandardLocation location) {
  const QStringList folders = QStandardPaths::standardLocations(location);
  return folders.isEmpty() ? QString() : folders.first();
}

}  // namespace

QString SpecialFolderPath(TSHFolders folder) {
  switch (folder) {
    case foDesktop:
    case foMyComputer:
      return QStringLiteral("/");
    case foDesktopDirectory:
      return StandardFolder(QStandardPaths::DesktopLocation);
    case foPersonal:
      return StandardFolder(QStandardPaths::DocumentsLocation);
    case foPrograms:
    case foStartMenu:
      return StandardFolder(QStandardPaths::ApplicationsLocation);
    case foFonts:
      return StandardFolder(QStandardPaths::FontsLocation);
    default:
      return {};
  }
}

bool TBrowseFolder::Execute() {
  QPointer<FolderDialog> dialog =
      new FolderDialog(OwnerWindow(), Title, Flags.toInt(), RootFolderPath());
  // The dialog may go with its owner while it is open; otherwise it goes here.
  const auto destroy = qScopeGuard([&dialog] { delete dialog.data(); });
  dialog_ = dialog;
  // Connected before Run, which returns only when the dialog is finished: the handlers do their
  // work while it is open.
  connect(dialog, &FolderDialog::Initialized, this, &TBrowseFolder::DialogInitialized);
  connect(dialog, &FolderDialog::SelectionChanged, this, &TBrowseFolder::DialogSelectionChanged);

  const std::optional<QModelIndex> chosen = dialog->Run();
  // The dialog can be destroyed while Run is waiting, for example with its owner. The QPointer is
  // then null, and reading the choice would touch a dead object.
  if (!chosen || !dialog) return false;
  Directory = dialog->PathOf(*chosen);
  selected_path_ = Directory;
  display_name_ = dialog->DisplayNameOf(*chosen);
  image_index_ = 0;
  return true;
}

QWidget* TBrowseFolder::OwnerWindow() const {
  if (OwnerHandle) return OwnerHandle;
  if (auto* owner = qobject_cast<QWidget*>(parent())) return owner;
  return MainForm;
}

QString TBrowseFolder::RootFolderPath() const {
  if (RootFolder == foDesktopExpanded) return {};
  const QString path = SpecialFolderPath(RootFolder);
  // A folder that is unknown or not on disk gives an empty path, the same answer as
  // foDesktopExpanded.
  return QFileInfo(path).isDir() ? path : QString();
}

void TBrowseFolder::DialogInitialized() {
  CenterOverForegroundWindow();
  if (!Directory.isEmpty() && QFileInfo(Directory).isDir()) dialog_->SetSelection(Directory);
  if (CustomButtonVisible) CreateCustomButton();
  if (OnInitialized) OnInitialized(*this, dialog_);
}

void TBrowseFolder::DialogSelectionChanged(const QModelIndex& item) {
  selected_path_ = dialog_->PathOf(item);
  if (ShowPathInStatusArea) {
    dialog_->SetStatusText(QString::fromStdString(
        ShortenPath(selected_path_.toStdString(), "/", kStatusPathEllipsis, kStatusPathLimit)));
  }
  // Whatever the flags, only a folder of the file system can be chosen.
  const bool has_path = !selected_path_.isEmpty();
  dialog_->EnableOk(has_path);
  if (SyncCustomButton) SetCustomButtonEnabled(has_path);
  if (OnSelectionChanged) OnSelectionChanged(*this, dialog_, item, selected_path_);
}

// A quarter of the way down the reference window, not its middle; size and stacking kept.
void TBrowseFolder::CenterOverForegroundWindow() {
  const QWidget* reference = QApplication::activeWindow();
  if (reference == nullptr || reference == dialog_) return;
  const QRect area = reference->frameGeometry();
  const QSize size = dialog_->frameGeometry().size();
  // For a window at (100, 100) of 800 by 600 and a dialog 300 wide, x = 100 + 400 - 150 = 350 and
  // y = 100 + 150 = 250.
  dialog_->move(area.left() + area.width() / 2 - size.width() / 2, area.top() + area.height() / 4);
}

void TBrowseFolder::CreateCustomButton() {
  QAbstractButton* button;
  if (CustomButtonType == btCheckBox) {
    button = new QCheckBox(custom_button_caption_, dialog_);
    button->setChecked(CustomButtonChecked);
  } else {
    button = new QPushButton(custom_button_caption_, dialog_);
  }
  button->setGeometry(kCustomButtonLeft, kCustomButtonTop, custom_button_width_,
                      kCustomButtonHeight);
  button->setFont(QApplication::font());
  button->setEnabled(custom_button_enabled_);
  FolderDialog* dialog = dialog_;
  // The click travels as a command through the dialog, so it arrives in DialogProcedure like the
  // dialog's own commands. With the dialog as context, the connection ends when the dialog does.
  connect(button, &QAbstractButton::clicked, dialog,
          [dialog] { dialog->SendCommand(kCustomButtonId); });
  dialog->SetCommandProcedure([this](int command) { return DialogProcedure(command); });
  custom_button_ = button;
}

bool TBrowseFolder::DialogProcedure(int command) {
  // Only the low byte identifies the command, so higher bits do not disturb the comparison.
  const int id = command & 0xFF;
  if (id == kOkCommand && CustomButtonType == btCheckBox) {
    // Cancel does not come this way, so CustomButtonChecked keeps its earlier value then.
    if (custom_button_) CustomButtonChecked = custom_button_->isChecked();
    return false;  // the dialog closes as usual
  }
  if (id == kCustomButtonId) {
    if (OnCustomButtonClick) OnCustomButtonClick(*this, dialog_);
    return true;
  }
  return false;
}

// The value is stored even without a button; CreateCustomButton applies it when the next dialog
// opens.
void TBrowseFolder::SetCustomButtonEnabled(bool enabled) {
  custom_button_enabled_ = enabled;
  if (custom_button_) custom_button_->setEnabled(enabled);
}

void TBrowseFolder::SetCustomButtonCaption(const QString& caption) {
  custom_button_caption_ = caption;
  if (custom_button_) custom_button_->setText(caption);
}

void TBrowseFolder::SetCustomButtonWidth(int width) {
  custom_button_width_ = width > 0 ? width : kDefaultCustomButtonWidth;
}

}  // namespace ostrel::ui
