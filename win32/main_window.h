// win32/main_window.h -- TForm1 on Windows: the main window as a dialog of its own template.
//
// The window side of a run, as the Qt window is on Linux: it implements the contacts of the
// Start command and the file pass (message boxes, counters, Cancel, cursor, sound, opening the
// result) and the path boxes of the recent path lists.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "batch/batch_ui.h"
#include "codec/sjisconv.h"
#include "ui/main_window_design.h"
#include "ui/pump_throttle.h"
#include "win32/BrowseFolder.h"
#include "win32/file_dialog.h"
#include "win32/window_text.h"

namespace ostrel::win32 {

class TForm1 : public batch::BatchUi, public batch::PathBoxUi {
 public:
  // Creates the window, hidden, and runs FormCreate: the recent path lists, the stored
  // position, the line counter's "0" and the file dialogs' first names.
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  static constexpr int kHelpContext = ui::design::kMainWindowHelpContext;

  // The window; null once it has been closed.
  HWND Handle() const { return handle_; }
  // Shows the window; its first showing runs FormShow.
  void Show(int how = SW_SHOWNORMAL);
  // Gives the window its keys (Tab, Enter, Esc, access keys): true when `message` was one.
  bool TakeDialogMessage(MSG& message);

  // What Setup and About show over the window.
  void SetDialogs(std::function<void(HWND)> settings_dialog, std::function<void(HWND)> about_box);

  HWND Label1 = nullptr;
  HWND ComboBox1 = nullptr;
  HWND BitBtn5 = nullptr;
  HWND Label2 = nullptr;
  HWND ComboBox2 = nullptr;
  HWND BitBtn6 = nullptr;
  HWND Label5 = nullptr;
  HWND Label4 = nullptr;
  HWND CancelBtn = nullptr;
  HWND BitBtn3 = nullptr;
  HWND BitBtn4 = nullptr;
  HWND BitBtn2 = nullptr;
  HWND BitBtn1 = nullptr;
  FileDialog OpenDialog1{ui::design::kOpenDialog1Title, FileDialog::Kind::Open};
  FileDialog SaveDialog1{ui::design::kSaveDialog1Title, FileDialog::Kind::Save};
  TBrowseFolder BrowseFolder1;
  TBrowseFolder BrowseFolder2;
  codec::TAutoSjisConv AutoSjisConv1;

  // engine::PassUi
  void ProcessMessages() override;
  void ShowInformation(std::string_view text) override;
  void SetLineCounter(std::string_view text) override;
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

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR Receive(UINT message, WPARAM wparam, LPARAM lparam);
  void FindControls();
  void FormCreate();
  void FormShow();
  void Command(int id);
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn2Click();
  void BitBtn1Click();
  void CancelBtnClick();
  void Close();

  // Fonts, pictures, places and the window's size at the monitor's scale `dpi`.
  void ScaleTo(UINT dpi);
  // Moves the window so that its whole frame is on a monitor.
  void KeepFrameOnScreen();
  // Places the controls in a client area `width` pixels wide: the path boxes take the width
  // beyond the designed one, the buttons keep to the right edge.
  void Layout(int width);
  // The buttons' pictures, `pixels` square.
  void SetPictures(int pixels);
  void ChooseFileFor(HWND box, FileDialog& dialog);
  void ChooseFolderFor(HWND box, TBrowseFolder& folder_picker);
  // A message box; returns at once, with No, once the window has been closed.
  bool ShowMessageBox(UINT style, std::string_view text);
  void SetCounter(HWND counter, std::string_view text);
  void FlushLineCounter();
  HWND Box(batch::PathBox box) const;
  void DropFiles(HDROP drop);

  HWND handle_ = nullptr;
  UINT dpi_ = 96;
  UniqueFont caption_font_;  // labels and Browse buttons
  UniqueFont button_font_;   // the large buttons and the counters
  UniqueFont path_box_font_;
  std::vector<HIMAGELIST> pictures_;
  SIZE frame_extra_{};  // the frame around the client area
  SIZE opening_client_{};
  std::function<void(HWND)> settings_dialog_;
  std::function<void(HWND)> about_box_;
  std::string line_counter_text_;
  bool line_counter_changed_ = false;
  ui::PumpThrottle pump_;
  bool shown_ = false;
  bool busy_ = false;
  bool closed_ = false;  // the window was closed while a run was going on
};

}  // namespace ostrel::win32
