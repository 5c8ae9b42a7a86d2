#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSoundEffect>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "batch/recent_paths.h"
#include "batch/start_command.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "i18n/program_language.h"
#include "platform/failure_message.h"
#include "platform/message_text.h"
#include "settings/settings_store.h"
#include "settings/window_basics.h"
#include "settings/window_position.h"
#include "ui/BrowseFolder.h"
#include "ui/file_dialog_filter.h"
#include "ui/help.h"
#include "ui/main_form.h"
#include "ui/window_look.h"
#include "ui/window_placement.h"

namespace ostrel::ui {
namespace {

using settings::FromUtf8;

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Geometry(const design::Place& place) {
  return {place.left, place.top, place.width, place.height};
}

QLabel* MakeLabel(const design::Captioned& design, QWidget* parent) {
  auto* label = new QLabel(Text(design.caption), parent);
  label->setFont(CaptionFont(design.pixels));
  label->move(design.place.left, design.place.top);
  label->adjustSize();
  return label;
}

constexpr int kPathBoxWidth = design::kComboBox1.width;

QComboBox* MakePathBox(const design::Place& place, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);  // the recent lists decide what the list holds
  box->setMaxVisibleItems(design::kPathBoxVisibleItems);
  // Completing inline would turn a typed name into a longer or differently cased one from the
  // list, and Start would run that other file.
  box->setCompleter(nullptr);
  // A file dropped on a box is the window's drop (see dropEvent), not text to insert.
  box->lineEdit()->setAcceptDrops(false);
  box->setFont(JapaneseFont(Text(design::kPathBoxFamily), design::kJapanesePixels, true));
  box->setGeometry(Geometry(place));
  return box;
}

QToolButton* MakeButton(const design::Captioned& design, QStyle::StandardPixmap picture,
                        Qt::ToolButtonStyle layout, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(Text(design.caption));
  button->setIcon(parent->style()->standardIcon(picture));
  button->setIconSize(QSize(design::kButtonPictureSize, design::kButtonPictureSize));
  button->setToolButtonStyle(layout);
  button->setFont(CaptionFont(design.pixels));
  button->setGeometry(Geometry(design.place));
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

QFileDialog* MakeFileDialog(const char* title, QFileDialog::AcceptMode mode, QWidget* parent) {
  auto* dialog = new QFileDialog(parent, Tr(title));
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  // The Start command asks before it adds to an existing output file.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const NameFilter& filter : NameFiltersFromPairs(design::kFileFilter)) {
    filters << Tr(filter.description.c_str()) + " (" + QString::fromStdString(filter.patterns) +
                   ")";
  }
  dialog->setNameFilters(filters);
  return dialog;
}

constexpr int kCounterWidth = design::kLabel4.place.width;
constexpr int kCounterPixels = design::kLabel4.pixels;

// A counter is at least as wide as it was designed and as wide as its text.
void FitCounter(QLabel* counter) {
  counter->resize(std::max(kCounterWidth, counter->sizeHint().width()),
                  design::kLabel4.place.height);
}

// How much the button row moves right so that the counters have room of their own for
// five-digit file counts and eight-digit line counts in the counters' font.
int CounterRoomNeeded() {
  const QFontMetrics metrics(CaptionFont(kCounterPixels));
  const int widest = std::max(metrics.horizontalAdvance(Text(design::kWidestFileCounter)),
                              metrics.horizontalAdvance(Text(design::kWidestLineCounter)));
  return std::max(0, widest - kCounterWidth);
}

// The size of a window's frame: its real frame once the window system has put one around it,
// else a title bar and borders as the style draws them.
QSize FrameSize(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
  if (margins.isNull()) {
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    margins = QMargins(border, title + border, border, border);
  }
  return window.size().grownBy(margins);
}

// The local file or folder of a drag, if it carries one.
QString DroppedPath(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl url = data->urls().first();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Opens `dialog` at the file `path` names (in its folder, with its name filled in).
void SetInitialFile(QFileDialog* dialog, const QString& path) {
  if (path.isEmpty()) return;
  const QFileInfo file(path);
  dialog->setDirectory(file.absolutePath());
  dialog->selectFile(file.fileName());
}

}  // namespace

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QPoint OnScreen(const QRect& frame) {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  return ReachablePosition(frame, areas);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | kWidenableFrameHints) {
  MainForm = this;
  BuildControls();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setWindowTitle(Text(design::kWindowCaption));
  // Wider is allowed, for long paths; the height stays.
  setMaximumHeight(kDesignedSize.height());
  setAcceptDrops(true);
  setFont(JapaneseFont(Text(design::kWindowFamily), design::kJapanesePixels, false));

  const Qt::ToolButtonStyle beside = Qt::ToolButtonTextBesideIcon;
  Label1 = MakeLabel(design::kLabel1, this);
  ComboBox1 = MakePathBox(design::kComboBox1, this);
  BitBtn5 = MakeButton(design::kBitBtn5, QStyle::SP_DirOpenIcon, beside, this);
  Label2 = MakeLabel(design::kLabel2, this);
  ComboBox2 = MakePathBox(design::kComboBox2, this);
  BitBtn6 = MakeButton(design::kBitBtn6, QStyle::SP_DirOpenIcon, beside, this);

  Label5 = MakeLabel(design::kLabel5, this);
  Label4 = MakeLabel(design::kLabel4, this);
  for (QLabel* counter : {Label5, Label4}) {
    FitCounter(counter);
    counter->hide();
  }

  const Qt::ToolButtonStyle above = Qt::ToolButtonTextUnderIcon;
  CancelBtn = MakeButton(design::kCancelBtn, QStyle::SP_BrowserStop, above, this);
  CancelBtn->hide();
  BitBtn3 = MakeButton(design::kBitBtn3, QStyle::SP_FileDialogDetailedView, above, this);
  BitBtn4 = MakeButton(design::kBitBtn4, QStyle::SP_MediaPlay, above, this);
  BitBtn2 = MakeButton(design::kBitBtn2, QStyle::SP_MessageBoxInformation, above, this);
  BitBtn1 = MakeButton(design::kBitBtn1, QStyle::SP_DialogCloseButton, above, this);

  OpenDialog1 = MakeFileDialog(design::kOpenDialog1Title, QFileDialog::AcceptOpen, this);
  SaveDialog1 = MakeFileDialog(design::kSaveDialog1Title, QFileDialog::AcceptSave, this);
  BrowseFolder1 = new TBrowseFolder(this);
  BrowseFolder1->Title = Tr(design::kBrowseFolder1Title);
  BrowseFolder2 = new TBrowseFolder(this);
  BrowseFolder2->Title = Tr(design::kBrowseFolder2Title);

  for (QToolButton* button : {BitBtn5, BitBtn6, CancelBtn, BitBtn3, BitBtn4, BitBtn2, BitBtn1}) {
    button_lefts_.emplace_back(button, button->x());
  }
  // The window is wider by the counters' room, which the path boxes share (resizeEvent).
  const QSize opening_size = kDesignedSize + QSize(CounterRoomNeeded(), 0);
  setMinimumSize(opening_size);
  resize(opening_size);

  connect(BitBtn5, &QToolButton::clicked, this, &TForm1::BitBtn5Click);
  connect(BitBtn6, &QToolButton::clicked, this, &TForm1::BitBtn6Click);
  connect(CancelBtn, &QToolButton::clicked, this, &TForm1::CancelBtnClick);
  connect(BitBtn3, &QToolButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn4, &QToolButton::clicked, this, &TForm1::BitBtn4Click);
  connect(BitBtn2, &QToolButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn1, &QToolButton::clicked, this, &TForm1::BitBtn1Click);
}

void TForm1::SetDialogs(QDialog* settings_dialog, QDialog* about_box) {
  settings_dialog_ = settings_dialog;
  about_box_ = about_box;
}

void TForm1::FormCreate() {
  try {
    batch::LoadRecentPaths(*this);
  } catch (const std::exception& error) {
    ShowError(platform::FailureMessage(error));
  }
  try {
    const settings::MainWindowPosition position = settings::LoadMainWindowPosition();
    move(QPoint(position.MainLeft, position.MainTop));
    KeepFrameOnScreen();
  } catch (const std::exception& error) {
    ShowError(platform::FailureMessage(error));
  }
  Label4->setText("0");
  // Only now: afterwards each dialog starts from the file last chosen in it.
  SetInitialFile(OpenDialog1, ComboBox1->currentText());
  SetInitialFile(SaveDialog1, ComboBox2->currentText());
}

void TForm1::FormShow() { settings::ApplyExtensionToFolderMask(); }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    // Now the window system knows the frame's real size.
    KeepFrameOnScreen();
    FormShow();
  }
}

// pos() is the frame's top left corner; the frame is larger than the client area by the title
// bar and the borders, which must come on screen too.
void TForm1::KeepFrameOnScreen() { move(OnScreen(QRect(pos(), FrameSize(*this)))); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (!batch::RunInProgress()) {
    event->accept();
    return;
  }
  // A run would go on unseen behind a closed window: stop it first, as Cancel does. The run
  // then returns into BitBtn4Click, which ends the program.
  if (!AskYesNo(ToUtf8(Tr(design::kStopRunAndExitQuestion)))) {
    event->ignore();
    return;
  }
  engine::RunContext.CancelRequested = true;
  closed_ = true;
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The path boxes take the extra width; the buttons keep to the right edge.
  const int extra = width() - kDesignedSize.width();  // the counters' room included
  for (QComboBox* box : {ComboBox1, ComboBox2}) box->resize(kPathBoxWidth + extra, box->height());
  for (auto [button, left] : button_lefts_) button->move(left + extra, button->y());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = DroppedPath(event->mimeData());
  if (path.isEmpty()) return;
  ComboBox1->setEditText(path);
  event->acceptProposedAction();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A focused button takes Enter itself; anywhere else Start is the default button.
      if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
        button->click();
      } else {
        BitBtn4->click();
      }
      return;
    case Qt::Key_Escape:
      BitBtn1->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TForm1::ChooseFileFor(QComboBox* box, QFileDialog* file_dialog) {
  file_dialog->selectNameFilter(file_dialog->nameFilters().value(0));
  if (const std::optional<QString> chosen = ChooseFile(*file_dialog)) box->setEditText(*chosen);
}

void TForm1::ChooseFolderFor(QComboBox* box, TBrowseFolder* folder_picker) {
  folder_picker->Directory = box->currentText();
  if (folder_picker->Execute()) box->setEditText(folder_picker->Directory);
}

void TForm1::BitBtn5Click() {
  const std::optional<design::Pick> pick = design::InputPick(engine::FilterSettings.FileFol);
  if (pick == design::Pick::File) ChooseFileFor(ComboBox1, OpenDialog1);
  if (pick == design::Pick::Folder) ChooseFolderFor(ComboBox1, BrowseFolder1);
}

void TForm1::BitBtn6Click() {
  const std::optional<design::Pick> pick = design::OutputPick(engine::FilterSettings.FileFol);
  if (pick == design::Pick::File) ChooseFileFor(ComboBox2, SaveDialog1);
  if (pick == design::Pick::Folder) ChooseFolderFor(ComboBox2, BrowseFolder2);
}

void TForm1::BitBtn3Click() {
  if (settings_dialog_ != nullptr) settings_dialog_->exec();
}

void TForm1::BitBtn4Click() {
  const batch::RunOutcome outcome = batch::StartCommand(*this, AutoSjisConv1, this);
  if (outcome != batch::RunOutcome::AlreadyRunning && closed_) QCoreApplication::quit();
}

void TForm1::BitBtn2Click() {
  if (about_box_ != nullptr) about_box_->exec();
}

void TForm1::BitBtn1Click() {
  try {
    settings::SaveMainWindowPosition({.MainTop = y(), .MainLeft = x()});
  } catch (const std::exception& error) {
    ShowError(platform::FailureMessage(error));
    return;
  }
  close();
}

void TForm1::CancelBtnClick() { engine::RunContext.CancelRequested = true; }

void TForm1::ProcessMessages() {
  if (!pump_.Due()) return;
  FlushLineCounter();
  QCoreApplication::processEvents();
}

void TForm1::SetLineCounter(std::string_view text) {
  line_counter_text_.assign(text);
  line_counter_changed_ = true;
}

void TForm1::FlushLineCounter() {
  if (!line_counter_changed_) return;
  line_counter_changed_ = false;
  Label4->setText(FromUtf8(line_counter_text_));
  FitCounter(Label4);
}

bool TForm1::ShowMessageBox(int icon, std::string_view text, bool yes_no) {
  FlushLineCounter();
  if (closed_) return false;
  QString shown = FromUtf8(text);
  shown.replace("\r\n", "\n");
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), "Ostrel", shown,
                  yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);  // a path may hold "<"
  box.setDefaultButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
  return box.exec() == QMessageBox::Yes;
}

void TForm1::ShowInformation(std::string_view text) {
  ShowMessageBox(QMessageBox::Information, text, false);
}

bool TForm1::AskYesNo(std::string_view text) {
  return ShowMessageBox(QMessageBox::Question, text, true);
}

void TForm1::ShowWarning(std::string_view text) {
  ShowMessageBox(QMessageBox::Warning, text, false);
}

void TForm1::WarnOfUnprotectedBodies() { ShowWarning(Message(design::kUnprotectedBodiesWarning)); }

void TForm1::ShowError(std::string_view text) {
  ShowMessageBox(QMessageBox::Critical, text, false);
}

void TForm1::HideLineCounter() {
  FlushLineCounter();
  Label4->hide();
}

void TForm1::ShowLineCounter() { Label4->show(); }

void TForm1::HideCancelButton() { CancelBtn->hide(); }

void TForm1::ShowCancelButton() {
  CancelBtn->show();
  CancelBtn->setFocus();
}

void TForm1::SetNormalCursor() { cursor_.SetBusy(false); }

void TForm1::SetBusyCursor() { cursor_.SetBusy(true); }

void TForm1::SetFileCounter(std::string_view text) {
  Label5->setText(FromUtf8(text));
  FitCounter(Label5);
}

void TForm1::ShowFileCounter() { Label5->show(); }

void TForm1::HideFileCounter() { Label5->hide(); }

std::string TForm1::InputText() { return ToUtf8(ComboBox1->currentText()); }

std::string TForm1::OutputText() { return ToUtf8(ComboBox2->currentText()); }

void TForm1::PlaySound(const std::string& path) {
  if (sound_ == nullptr) sound_ = new QSoundEffect(this);
  sound_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  sound_->play();
}

// The desktop opens a file in its associated program, a folder in the file manager; it has no
// notion of a working folder.
void TForm1::OpenInShell(const std::string& target, const std::string& /*working_folder*/) {
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(target)))) {
    ShowError(ToUtf8(CannotOpenMessage(QString::fromStdString(target))));
  }
}

QComboBox* TForm1::Box(batch::PathBox box) const {
  return box == batch::PathBox::ComboBox1 ? ComboBox1 : ComboBox2;
}

std::string TForm1::PathText(batch::PathBox box) { return ToUtf8(Box(box)->currentText()); }

void TForm1::ReplacePathItems(batch::PathBox box, const std::vector<std::string>& items) {
  QComboBox* combo = Box(box);
  combo->clear();
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  if (items.empty()) {
    combo->setEditText({});
  } else {
    combo->setCurrentIndex(0);
  }
}

}  // namespace ostrel::ui
