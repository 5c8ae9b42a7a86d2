// ui/main_window.h -- TForm1, the main window: the two path boxes, the commands, the counters.
//
// It is also the window side of a run: it implements the contacts of the Start command and the
// file pass (message boxes, counters, Cancel, cursor, sound, opening the result) and the path
// boxes of the recent path lists.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_ui.h"
#include "codec/sjisconv.h"
#include "ui/main_window_design.h"
#include "ui/pump_throttle.h"
#include "ui/screen_cursor.h"

class QComboBox;
class QDialog;
class QFileDialog;
class QLabel;
class QSoundEffect;
class QToolButton;

namespace ostrel::ui {

class TBrowseFolder;

// Shows a file dialog and returns the path chosen in it; nothing when the user cancels.
using FileChooser = std::function<std::optional<QString>(QFileDialog&)>;
std::optional<QString> RunFileDialog(QFileDialog& dialog);

// OnScreen()
//
// Where a window of `frame` goes so that the user can reach it on today's screens.
QPoint OnScreen(const QRect& frame);

class TForm1 : public QWidget, public batch::BatchUi, public batch::PathBoxUi {
  Q_OBJECT
  // The help context that F1 opens while this window is active.
  Q_PROPERTY(int helpContext READ HelpContext CONSTANT)

 public:
  // Builds the window and runs FormCreate: the recent path lists, the stored position, the line
  // counter's "0" and the file dialogs' first names.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  static constexpr int kHelpContext = design::kMainWindowHelpContext;
  int HelpContext() const { return kHelpContext; }

  // The windows that Setup and About show; created after the main window.
  void SetDialogs(QDialog* settings_dialog, QDialog* about_box);

  QLabel* Label1;
  QComboBox* ComboBox1;
  QToolButton* BitBtn5;
  QLabel* Label2;
  QComboBox* ComboBox2;
  QToolButton* BitBtn6;
  QLabel* Label5;
  QLabel* Label4;
  QToolButton* CancelBtn;
  QToolButton* BitBtn3;
  QToolButton* BitBtn4;
  QToolButton* BitBtn2;
  QToolButton* BitBtn1;
  QFileDialog* OpenDialog1;
  QFileDialog* SaveDialog1;
  TBrowseFolder* BrowseFolder1;
  TBrowseFolder* BrowseFolder2;
  codec::TAutoSjisConv AutoSjisConv1;
  // How Browse lets the user choose in OpenDialog1 and SaveDialog1.
  FileChooser ChooseFile = RunFileDialog;

  // The size the window is designed at; it opens wider by the room its counters need in the
  // font they get, and may be made wider still.
  static constexpr QSize kDesignedSize{design::kClientWidth, design::kClientHeight};

  // engine::PassUi
  void ProcessMessages() override;
  void ShowInformation(std::string_view text) override;
  void SetLineCounter(std::string_view text) override;
  // The next ProcessMessages() reads the clock, and may show the counter.
  bool LineCounterDue() const override { return pump_.ClockDue(); }
  void HideLineCounter() override;
  void HideCancelButton() override;
  void SetNormalCursor() override;
  std::string InputText() override;
  std::string OutputText() override;

  // batch::BatchUi
  bool AskYesNo(std::string_view text) override;
  void ShowWarning(std::string_view text) override;
  void WarnOfUnprotectedBodies() override;
  void ShowError(std::string_view text) override;
  void SetBusyCursor() override;
  void ShowLineCounter() override;
  void ShowCancelButton() override;
  void SetFileCounter(std::string_view text) override;
  void ShowFileCounter() override;
  void HideFileCounter() override;
  void PlaySound(const std::string& path) override;
  void OpenInShell(const std::string& target, const std::string& working_folder) override;

  // batch::PathBoxUi
  std::string PathText(batch::PathBox box) override;
  void ReplacePathItems(batch::PathBox box, const std::vector<std::string>& items) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A file or folder dropped anywhere on the window goes into the Input box.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void FormCreate();
  void FormShow();
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn2Click();
  void BitBtn1Click();
  void CancelBtnClick();

  // The Browse commands: a file or a folder for one path box.
  void ChooseFileFor(QComboBox* box, QFileDialog* file_dialog);
  void ChooseFolderFor(QComboBox* box, TBrowseFolder* folder_picker);
  // Moves the window so that its whole frame is on a screen.
  void KeepFrameOnScreen();
  // A modal message box; returns at once, with No, once the window has been closed.
  bool ShowMessageBox(int icon, std::string_view text, bool yes_no);
  // Puts the stored line-counter text on Label4.
  void FlushLineCounter();
  QComboBox* Box(batch::PathBox box) const;

  QDialog* settings_dialog_ = nullptr;
  QDialog* about_box_ = nullptr;
  QSoundEffect* sound_ = nullptr;  // made at the first sound
  std::string line_counter_text_;
  bool line_counter_changed_ = false;
  PumpThrottle pump_;
  bool shown_ = false;
  bool closed_ = false;  // the window was closed while a run was going on
  ScreenCursor cursor_;
  std::vector<std::pair<QToolButton*, int>> button_lefts_;  // at the designed width
};

}  // namespace ostrel::ui
