/*
 * Shows a file-system model through a filtering proxy in a tree view and runs it as a modal
 * dialog. The tree's indexes belong to the proxy, so each is mapped to the source model before
 * that is asked for a path or name, and a path found in the model is mapped back before it is
 * selected. Button presses go to the command procedure first and then, unless it handled them, to
 * the default action, which ends the modal loop in Run().
 */
#include "ui/folder_dialog.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include "i18n/program_language.h"

namespace ostrel::ui {

// Shows the root folder as the one item at the top of the tree: its ancestors (which hold the
// tree's top) and everything inside it pass, its siblings do not.
class FolderTreeFilter : public QSortFilterProxyModel {
 public:
  FolderTreeFilter(QFileSystemModel* source, QString root, QObject* parent)
      : QSortFilterProxyModel(parent), source_(source), root_(std::move(root)) {
    setSourceModel(source);
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (root_ == "/") return true;
    const QString path = source_->filePath(source_->index(row, 0, parent));
    // The added '/' makes whole names match: with the root /home/a, /home/a/b and /home pass but
    // /home/ab does not. "/" has a test of its own because path + '/' would be "//" there.
    return path == "/" || path == root_ || path.startsWith(root_ + '/') ||
           root_.startsWith(path + '/');
  }

 private:
  QFileSystemModel* source_;
  QString root_;
};

namespace {

// The dialog's layout: fixed, with the button row at y 270 so that an extra button at 12, 270
// lines up with OK and Cancel.
constexpr int kWidth = 330;
constexpr int kHeight = 303;
constexpr int kButtonTop = 270;

// Cleaning drops a trailing slash, so "/home/a/" equals the "/home/a" that the model reports and
// the filter compares with.
QString RootFolderPath(const QString& root) {
  return root.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(root);
}

}  // namespace

FolderDialog::FolderDialog(QWidget* owner, const QString& title, unsigned options,
                           const QString& root)
    : QDialog(owner), model_(new QFileSystemModel(this)) {
  setWindowTitle(Tr("フォルダーの参照"));
  setFixedSize(kWidth, kHeight);

  auto* title_label = new QLabel(title, this);
  title_label->setWordWrap(true);
  title_label->setGeometry(12, 8, kWidth - 24, 30);

  status_line_ = new QLabel(this);
  status_line_->setGeometry(12, 40, kWidth - 24, 16);
  status_line_->setVisible(options & kShowStatusText);

  const QString root_path = RootFolderPath(root);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(root_path);
  filter_ = new FolderTreeFilter(model_, root_path, this);

  tree_ = new QTreeView(this);
  // The tree ends at y 260 (60 + 270 - 70), 10 above the buttons.
  tree_->setGeometry(12, 60, kWidth - 24, kButtonTop - 70);
  tree_->setModel(filter_);
  tree_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  // The view hides its root index and shows what is below it, so the root folder's parent goes
  // here and the filter leaves the folder as the one item. For "/" the parent is invalid, which
  // shows the model's top level.
  tree_->setRootIndex(filter_->mapFromSource(model_->index(root_path).parent()));

  ok_button_ = new QPushButton(Tr("OK"), this);
  ok_button_->setGeometry(kWidth - 168, kButtonTop, 75, 23);
  ok_button_->setDefault(true);
  auto* cancel_button = new QPushButton(Tr("キャンセル"), this);
  cancel_button->setGeometry(kWidth - 87, kButtonTop, 75, 23);
  connect(ok_button_, &QPushButton::clicked, this, [this] { SendCommand(kOkCommand); });
  connect(cancel_button, &QPushButton::clicked, this, [this] { SendCommand(kCancelCommand); });

  // setModel() gives the tree a new selection model, so this connection has to come after it. A
  // change made while `selecting_` is false is the user's and ends the following of the
  // preselected folder.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!selecting_) preselected_ = QPersistentModelIndex();
            emit SelectionChanged(current);
          });
  // The model fills the tree from a worker thread; every batch of rows can push the preselected
  // folder out of view again.
  connect(filter_, &QAbstractItemModel::rowsInserted, this, &FolderDialog::FollowPreselection);
  connect(filter_, &QAbstractItemModel::layoutChanged, this, &FolderDialog::FollowPreselection);
  connect(model_, &QFileSystemModel::directoryLoaded, this, &FolderDialog::FollowPreselection);
}

FolderDialog::~FolderDialog() = default;

std::optional<QModelIndex> FolderDialog::Run() {
  // Handlers may call SetSelection() here; the top item is taken only when they left nothing
  // selected.
  emit Initialized();
  if (!tree_->currentIndex().isValid()) {
    SelectProgrammatically(filter_->index(0, 0, tree_->rootIndex()));
  }
  // exec() runs an event loop in which the dialog may be deleted. `alive` is therefore tested
  // after exec() and before `tree_` is read.
  const QPointer<FolderDialog> alive(this);
  if (exec() != QDialog::Accepted || !alive) return std::nullopt;
  return tree_->currentIndex();
}

void FolderDialog::SetStatusText(const QString& text) { status_line_->setText(text); }

void FolderDialog::EnableOk(bool enabled) { ok_button_->setEnabled(enabled); }

void FolderDialog::SetSelection(const QString& path) {
  const QModelIndex source = model_->index(QDir::cleanPath(path));
  // Either early return leaves the earlier selection and the folder being followed as they were:
  // here the model knows no such path, below the filter hides it.
  if (!source.isValid()) return;
  const QModelIndex item = filter_->mapFromSource(source);
  if (!item.isValid()) return;
  SelectProgrammatically(item);
  // Kept as a persistent index, which stays on its folder when later rows are inserted before it.
  preselected_ = item;
}

// currentChanged is emitted inside setCurrentIndex(), so the flag needs to be set just around that
// call. SelectionChanged still goes out, as for a user's choice.
void FolderDialog::SelectProgrammatically(const QModelIndex& item) {
  selecting_ = true;
  tree_->setCurrentIndex(item);
  selecting_ = false;
  tree_->scrollTo(item);
}

void FolderDialog::FollowPreselection() {
  if (preselected_.isValid()) tree_->scrollTo(preselected_);
}

QString FolderDialog::PathOf(const QModelIndex& item) const {
  if (!item.isValid()) return {};
  return model_->filePath(filter_->mapToSource(item));
}

QString FolderDialog::DisplayNameOf(const QModelIndex& item) const {
  if (!item.isValid()) return {};
  return model_->fileName(filter_->mapToSource(item));
}

void FolderDialog::SendCommand(int command) {
  if (command_procedure_ && command_procedure_(command)) return;
  DefaultCommand(command);
}

void FolderDialog::DefaultCommand(int command) {
  if (command == kOkCommand) {
    accept();
  } else if (command == kCancelCommand) {
    reject();
  }
}

}  // namespace ostrel::ui
