// ui/folder_dialog.h -- the folder dialog that TBrowseFolder shows.
//
// A tree of folders with a title, a status line, OK and Cancel, and room at the lower left for
// one extra button that its user adds. Like a shell folder dialog it leaves the decisions to its
// user: it reports when it is initialised and each change of selection, it enables OK only when
// told to, and every button press passes through a command procedure its user may put in place.
#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <functional>
#include <optional>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace ostrel::ui {

class FolderTreeFilter;

// Option bits.
inline constexpr unsigned kReturnOnlyFileSystemFolders = 0x0001;
inline constexpr unsigned kShowStatusText = 0x0004;

// Command identifiers of the dialog's own buttons.
inline constexpr int kOkCommand = 1;
inline constexpr int kCancelCommand = 2;

class FolderDialog : public QDialog {
  Q_OBJECT

 public:
  // `root` is the folder at the top of the tree; empty for the whole file system.
  FolderDialog(QWidget* owner, const QString& title, unsigned options, const QString& root);
  ~FolderDialog() override;

  // Run()
  //
  // Sends Initialized, makes sure something is selected (the top of the tree when Initialized
  // selected nothing) and shows the dialog modally. Returns the item selected at OK (invalid
  // when OK was enabled with nothing selected), or nothing on Cancel or when the dialog was
  // destroyed while open.
  std::optional<QModelIndex> Run();

  // Commands.
  void SetStatusText(const QString& text);
  void EnableOk(bool enabled);
  // Selects the folder `path` and keeps it scrolled into view while the tree is still loading,
  // until the user moves the selection. A path outside the tree selects nothing.
  void SetSelection(const QString& path);

  // The file-system path of an item of the tree; empty for an invalid item.
  QString PathOf(const QModelIndex& item) const;
  QString DisplayNameOf(const QModelIndex& item) const;

  // Sees every command before the dialog does; returns true when it has handled the command,
  // false to hand it on to DefaultCommand().
  using CommandProcedure = std::function<bool(int command)>;
  void SetCommandProcedure(CommandProcedure procedure) {
    command_procedure_ = std::move(procedure);
  }
  // What a button press sends; child buttons send their own identifiers.
  void SendCommand(int command);
  // OK accepts the dialog, Cancel rejects it; anything else is ignored.
  void DefaultCommand(int command);

  QTreeView* Tree() const { return tree_; }
  QPushButton* OkButton() const { return ok_button_; }
  QLabel* StatusLine() const { return status_line_; }

 signals:
  void Initialized();
  // `item` is invalid when nothing is selected.
  void SelectionChanged(const QModelIndex& item);

 private:
  void SelectProgrammatically(const QModelIndex& item);
  void FollowPreselection();

  QFileSystemModel* model_;
  FolderTreeFilter* filter_;
  QTreeView* tree_;
  QLabel* status_line_;
  QPushButton* ok_button_;
  CommandProcedure command_procedure_;
  QPersistentModelIndex preselected_;
  bool selecting_ = false;  // a selection change made by SetSelection, not by the user
};

}  // namespace ostrel::ui
