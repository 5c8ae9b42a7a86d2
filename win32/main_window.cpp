/*
 * Runs the main window as a modeless dialog whose controls are found, captioned and laid out in
 * code. Messages go from DialogProcedure to Receive, and button clicks on to Command and a click
 * handler. BitBtn4Click hands this object to StartCommand and stays in that call until the run is
 * over; meanwhile ProcessMessages lets other handlers run inside it. They act on the run through
 * flags: RunContext.CancelRequested asks it to stop, and closed_ marks a window that is hidden
 * until the run has returned. ScaleTo must come before Layout, which needs its DPI and fonts.
 */
#include "win32/main_window.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>
// The contact's name, not the macro for PlaySoundW.
#undef PlaySound

#include <algorithm>
#include <optional>
#include <utility>

#include "batch/recent_paths.h"
#include "batch/start_command.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/failure_message.h"
#include "platform/message_text.h"
#include "platform/windows_api.h"
#include "settings/settings_store.h"
#include "settings/window_position.h"
#include "win32/help.h"
#include "win32/message_box.h"
#include "win32/resource_ids.h"

namespace ostrel::win32 {
namespace {

namespace design = ui::design;
using platform::Utf8Text;
using platform::WideText;

// `shift` and `widen` are added after the scaling, so they must already be in pixels of the
// screen; only `place` is in design units.
void Place(HWND control, const design::Place& place, int shift, int widen, UINT dpi) {
  ::SetWindowPos(control, nullptr, Scaled(place.left, dpi) + shift, Scaled(place.top, dpi),
                 Scaled(place.width, dpi) + widen, Scaled(place.height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Size(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

}  // namespace

TForm1::TForm1() {
  ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(OSTREL_IDD_TFORM1), nullptr,
                       &TForm1::DialogProcedure, reinterpret_cast<LPARAM>(this));
  // DialogProcedure stores the handle while CreateDialogParamW is still running, so the call's own
  // result is not needed.
  if (handle_ == nullptr) {
    throw platform::IoErrorFromWindows("ウィンドウを作成できません", "TForm1", ::GetLastError());
  }
  MainFormHandle = handle_;
  // Runs last, when the handle is known, so that its error boxes have a window to stand over.
  FormCreate();
}

TForm1::~TForm1() {
  // Destroying the window brings WM_NCDESTROY, which clears handle_; a window closed earlier has
  // been through that and is not destroyed twice. The image lists go after the buttons that draw
  // from them.
  if (handle_ != nullptr) ::DestroyWindow(handle_);
  for (HIMAGELIST pictures : pictures_) ::ImageList_Destroy(pictures);
}

INT_PTR CALLBACK TForm1::DialogProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* form = reinterpret_cast<TForm1*>(lparam);
    ::SetWindowLongPtrW(window, DWLP_USER, lparam);
    // Must be set before Receive gets this same message, since FindControls and ScaleTo work on
    // handle_.
    form->handle_ = window;
  }
  auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, DWLP_USER));
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no form pointer yet; FALSE leaves
  // them to the dialog manager.
  return form != nullptr ? form->Receive(message, wparam, lparam) : FALSE;
}

INT_PTR TForm1::Receive(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      FindControls();
      ScaleTo(DpiOf(handle_));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) Command(LOWORD(wparam));
      return TRUE;
    case WM_CLOSE:
      Close();
      return TRUE;
    case WM_HELP:
      OpenHelp(kHelpContext, handle_);
      return TRUE;
    case WM_SIZE:
      // A minimized window reports a client width of 0, for which no useful layout exists.
      if (wparam != SIZE_MINIMIZED) Layout(LOWORD(lparam));
      return TRUE;
    case WM_GETMINMAXINFO: {
      // Wider is allowed, for long paths; the height stays.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize = {opening_client_.cx + frame_extra_.cx,
                                opening_client_.cy + frame_extra_.cy};
      limits->ptMaxTrackSize.y = limits->ptMinTrackSize.y;
      return TRUE;
    }
    case WM_DPICHANGED: {
      // Only the position of the suggested frame is taken: ScaleTo works out the size itself, with
      // the counters' room measured again at the new DPI.
      const RECT suggested = *reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(handle_, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ScaleTo(HIWORD(wparam));
      return TRUE;
    }
    case WM_DROPFILES:
      DropFiles(reinterpret_cast<HDROP>(wparam));
      return TRUE;
    case WM_SETCURSOR:
      // While busy, the TRUE result ends the handling here, or the control under the mouse would
      // put its own cursor back. Otherwise FALSE leaves the choice to the default handling.
      if (!busy_) return FALSE;
      ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
      ::SetWindowLongPtrW(handle_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return TRUE;
    // The last message the window gets. With handle_ cleared, the destructor leaves the window
    // alone and TakeDialogMessage takes nothing more.
    case WM_NCDESTROY:
      if (MainFormHandle == handle_) MainFormHandle = nullptr;
      handle_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void TForm1::FindControls() {
  const auto control = [this](int id) { return ::GetDlgItem(handle_, id); };
  Label1 = control(OSTREL_IDC_LABEL1);
  ComboBox1 = control(OSTREL_IDC_COMBOBOX1);
  BitBtn5 = control(OSTREL_IDC_BITBTN5);
  Label2 = control(OSTREL_IDC_LABEL2);
  ComboBox2 = control(OSTREL_IDC_COMBOBOX2);
  BitBtn6 = control(OSTREL_IDC_BITBTN6);
  Label5 = control(OSTREL_IDC_LABEL5);
  Label4 = control(OSTREL_IDC_LABEL4);
  CancelBtn = control(OSTREL_IDC_CANCELBTN);
  BitBtn3 = control(OSTREL_IDC_BITBTN3);
  BitBtn4 = control(OSTREL_IDC_BITBTN4);
  BitBtn2 = control(OSTREL_IDC_BITBTN2);
  BitBtn1 = control(OSTREL_IDC_BITBTN1);
  SetWindowText(handle_, design::kWindowCaption);
  const HINSTANCE program = ::GetModuleHandleW(nullptr);
  for (const WPARAM size : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
    ::SendMessageW(
        handle_, WM_SETICON, size,
        reinterpret_cast<LPARAM>(::LoadIconW(program, MAKEINTRESOURCEW(OSTREL_IDI_PROGRAM))));
  }
  const std::pair<HWND, const design::Captioned*> captioned[] = {
      {Label1, &design::kLabel1},       {BitBtn5, &design::kBitBtn5}, {Label2, &design::kLabel2},
      {BitBtn6, &design::kBitBtn6},     {Label5, &design::kLabel5},   {Label4, &design::kLabel4},
      {CancelBtn, &design::kCancelBtn}, {BitBtn3, &design::kBitBtn3}, {BitBtn4, &design::kBitBtn4},
      {BitBtn2, &design::kBitBtn2},     {BitBtn1, &design::kBitBtn1},
  };
  // The captions must be in place before the first Layout, which measures the labels' texts to
  // size them.
  for (const auto& [window, design] : captioned) SetWindowText(window, design->caption);
  for (HWND box : {ComboBox1, ComboBox2}) {
    ::SendMessageW(box, CB_SETMINVISIBLE, design::kPathBoxVisibleItems, 0);
  }
  BrowseFolder1.Title = Message(design::kBrowseFolder1Title);
  BrowseFolder2.Title = Message(design::kBrowseFolder2Title);
}

// Runs at creation and again at each change of DPI. The fonts come first because the widths are
// measured with them. The opening size and the frame must be known before the window is resized,
// because resizing asks WM_GETMINMAXINFO for limits built from both.
void TForm1::ScaleTo(UINT dpi) {
  dpi_ = dpi;
  caption_font_ = UniqueFont(design::kCaptionFamily, design::kLabel1.pixels, dpi);
  button_font_ = UniqueFont(design::kCaptionFamily, design::kBitBtn4.pixels, dpi);
  path_box_font_ = UniqueFont(design::kPathBoxFamily, design::kJapanesePixels, dpi);
  const auto set_font = [](HWND control, const UniqueFont& font) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  };
  for (HWND control : {Label1, Label2, BitBtn5, BitBtn6}) set_font(control, caption_font_);
  for (HWND control : {Label5, Label4, CancelBtn, BitBtn3, BitBtn4, BitBtn2, BitBtn1}) {
    set_font(control, button_font_);
  }
  for (HWND box : {ComboBox1, ComboBox2}) set_font(box, path_box_font_);
  SetPictures(Scaled(design::kButtonPictureSize, dpi));

  // The window opens wider by the room that the counters need in their font.
  const int widest = std::max(TextWidth(handle_, button_font_.get(), design::kWidestFileCounter),
                              TextWidth(handle_, button_font_.get(), design::kWidestLineCounter));
  // If the widest counter measures 130 pixels and Label4 is 100 wide at this DPI, the room is 30
  // and the window opens 30 wider. Text that fits gives 0, so the window is not made narrower than
  // designed.
  const int room = std::max(0, widest - Scaled(design::kLabel4.place.width, dpi));
  opening_client_ = {Scaled(design::kClientWidth, dpi) + room, Scaled(design::kClientHeight, dpi)};
  RECT frame{};
  RECT client{};
  ::GetWindowRect(handle_, &frame);
  ::GetClientRect(handle_, &client);
  // What the title bar and borders add: a window of 616 by 339 with a client area of 600 by 300
  // gives 16 and 39. SetWindowPos takes the outer size, so this is added to the client size
  // wanted.
  frame_extra_ = {Size(frame).cx - Size(client).cx, Size(frame).cy - Size(client).cy};
  ::SetWindowPos(handle_, nullptr, 0, 0, opening_client_.cx + frame_extra_.cx,
                 opening_client_.cy + frame_extra_.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The resize brings WM_SIZE, and so a layout, only when the size really changes; new fonts need
  // one in any case.
  Layout(opening_client_.cx);
}

namespace {

// The shell's picture of a kind of file (a folder, a program, a settings file), `open` for a
// folder as it is shown open.
HICON ShellPicture(const wchar_t* name, DWORD attributes, bool open) {
  // With SHGFI_USEFILEATTRIBUTES the name need not exist; its ending and the attributes choose the
  // picture. The caller owns the icon and must destroy it; after a failure it is null, which
  // SetPictures skips.
  SHFILEINFOW info{};
  UINT flags = SHGFI_ICON | SHGFI_USEFILEATTRIBUTES;
  if (open) flags |= SHGFI_OPENICON;
  ::SHGetFileInfoW(name, attributes, &info, sizeof info, flags);
  return info.hIcon;
}

}  // namespace

// The Browse buttons show their picture left of the caption, the five large buttons above it.
void TForm1::SetPictures(int pixels) {
  for (HIMAGELIST pictures : pictures_) ::ImageList_Destroy(pictures);
  pictures_.clear();
  // Icons from LoadIconW are shared and must not be destroyed. A copy can be, so the loop at the
  // end frees these together with the shell's icons.
  const auto system = [](const wchar_t* name) { return ::CopyIcon(::LoadIconW(nullptr, name)); };
  const HICON folder = ShellPicture(L"folder", FILE_ATTRIBUTE_DIRECTORY, true);
  const struct {
    HWND button;
    HICON picture;
    UINT place;
  } buttons[] = {
      {BitBtn5, folder, BUTTON_IMAGELIST_ALIGN_LEFT},
      {BitBtn6, folder, BUTTON_IMAGELIST_ALIGN_LEFT},
      {CancelBtn, system(IDI_ERROR), BUTTON_IMAGELIST_ALIGN_TOP},
      {BitBtn3, ShellPicture(L"settings.ini", FILE_ATTRIBUTE_NORMAL, false),
       BUTTON_IMAGELIST_ALIGN_TOP},
      {BitBtn4, ShellPicture(L"program.exe", FILE_ATTRIBUTE_NORMAL, false),
       BUTTON_IMAGELIST_ALIGN_TOP},
      {BitBtn2, system(IDI_INFORMATION), BUTTON_IMAGELIST_ALIGN_TOP},
      {BitBtn1, system(IDI_WARNING), BUTTON_IMAGELIST_ALIGN_TOP},
  };
  std::vector<HICON> icons;  // each once: the image lists keep copies
  for (const auto& [button, picture, place] : buttons) {
    if (picture == nullptr) continue;
    // Both Browse buttons use the same folder icon; without this search it would be destroyed
    // twice.
    if (std::find(icons.begin(), icons.end(), picture) == icons.end()) icons.push_back(picture);
    const HIMAGELIST pictures = ::ImageList_Create(pixels, pixels, ILC_COLOR32 | ILC_MASK, 1, 0);
    ::ImageList_AddIcon(pictures, picture);
    pictures_.push_back(pictures);
    BUTTON_IMAGELIST shown{pictures, {0, 0, 0, 0}, place};
    ::SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&shown));
  }
  for (HICON icon : icons) ::DestroyIcon(icon);
}

void TForm1::Layout(int width) {
  // With a design width of 600 pixels after scaling and a client area of 680, this is 80: the path
  // boxes grow by 80 and the buttons move right by 80, while labels and counters keep their left
  // edge.
  const int extra = width - Scaled(design::kClientWidth, dpi_);  // the counters' room included
  for (const auto& [label, design] :
       {std::pair{Label1, &design::kLabel1}, std::pair{Label2, &design::kLabel2}}) {
    // The width is 0 here because the measured text is already in pixels; it goes in as `widen`,
    // which is not scaled again.
    const design::Place place{design->place.left, design->place.top, 0, design->pixels + 4};
    Place(label, place, 0, TextWidth(label, caption_font_.get(), WindowText(label)) + 2, dpi_);
  }
  // A drop-down box is as high as its edit field and its open list together.
  const int list_height = design::kPathBoxVisibleItems * Scaled(design::kJapanesePixels + 4, dpi_);
  for (const auto& [box, place] :
       {std::pair{ComboBox1, &design::kComboBox1}, std::pair{ComboBox2, &design::kComboBox2}}) {
    ::SetWindowPos(box, nullptr, Scaled(place->left, dpi_), Scaled(place->top, dpi_),
                   Scaled(place->width, dpi_) + extra, Scaled(place->height, dpi_) + list_height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const std::pair<HWND, const design::Captioned*> buttons[] = {
      {BitBtn5, &design::kBitBtn5}, {BitBtn6, &design::kBitBtn6}, {CancelBtn, &design::kCancelBtn},
      {BitBtn3, &design::kBitBtn3}, {BitBtn4, &design::kBitBtn4}, {BitBtn2, &design::kBitBtn2},
      {BitBtn1, &design::kBitBtn1},
  };
  for (const auto& [button, design] : buttons) Place(button, design->place, extra, 0, dpi_);
  // The counters get their own text again so that they are measured and placed with the present
  // font and DPI.
  SetCounter(Label5, WindowText(Label5));
  SetCounter(Label4, WindowText(Label4));
}

void TForm1::SetCounter(HWND counter, std::string_view text) {
  SetWindowText(counter, text);
  // Any counter other than Label5 is placed as Label4. With a designed width of 100, a text of 130
  // pixels gets 130, and a shorter one goes back to 100.
  const design::Place& place = counter == Label5 ? design::kLabel5.place : design::kLabel4.place;
  // At least as wide as designed, and as wide as the text.
  const int width =
      std::max(Scaled(place.width, dpi_), TextWidth(counter, button_font_.get(), text));
  ::SetWindowPos(counter, nullptr, Scaled(place.left, dpi_), Scaled(place.top, dpi_), width,
                 Scaled(place.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Comes after construction, since the Settings dialog is itself created over this window's handle.
// Until it is called, the two buttons do nothing.
void TForm1::SetDialogs(std::function<void(HWND)> settings_dialog,
                        std::function<void(HWND)> about_box) {
  settings_dialog_ = std::move(settings_dialog);
  about_box_ = std::move(about_box);
}

void TForm1::FormCreate() {
  // The two steps have a try block each: when the recent paths cannot be read, the error is shown
  // and the position is still restored.
  try {
    batch::LoadRecentPaths(*this);
  } catch (const std::exception& error) {
    ShowError(platform::FailureMessage(error));
  }
  try {
    const settings::MainWindowPosition position = settings::LoadMainWindowPosition();
    ::SetWindowPos(handle_, nullptr, position.MainLeft, position.MainTop, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepFrameOnScreen();
  } catch (const std::exception& error) {
    ShowError(platform::FailureMessage(error));
  }
  SetCounter(Label4, "0");
  // Only now: afterwards each dialog starts from the file last chosen in it.
  OpenDialog1.FileName = WindowText(ComboBox1);
  SaveDialog1.FileName = WindowText(ComboBox2);
}

// A position stored on a monitor that is gone, or half off one, would leave the window out of
// reach: it moves the shortest way onto the nearest monitor.
void TForm1::KeepFrameOnScreen() {
  RECT frame{};
  ::GetWindowRect(handle_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (::GetMonitorInfoW(::MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE) {
    return;
  }
  const RECT& area = monitor.rcWork;
  const SIZE size = Size(frame);
  // On an area from 0 to 1920, a window 600 wide stored at 1700 moves to 1320, and one at -50
  // moves to 0. For a window larger than the area, the outer max wins and its left or top edge
  // stays in view.
  const auto clamped = [](LONG start, LONG length, LONG low, LONG high) {
    return std::max(low, std::min(start, high - length));
  };
  ::SetWindowPos(handle_, nullptr, clamped(frame.left, size.cx, area.left, area.right),
                 clamped(frame.top, size.cy, area.top, area.bottom), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::Show(int how) {
  ::ShowWindow(handle_, how);
  // FormShow belongs to the first showing; later calls only change how the window is shown.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() { settings::ApplyExtensionToFolderMask(); }

// Both message loops, the program's and the one in ProcessMessages, offer their messages here
// first. True means the message has been dealt with and must not be translated or dispatched
// again; without a window, everything goes the ordinary way.
bool TForm1::TakeDialogMessage(MSG& message) {
  if (handle_ == nullptr) return false;
  // F1 is the window's own key, whichever control has the focus.
  if (message.message == WM_KEYDOWN && message.wParam == VK_F1 &&
      (message.hwnd == handle_ || ::IsChild(handle_, message.hwnd) != FALSE)) {
    OpenHelp(kHelpContext, handle_);
    return true;
  }
  return ::IsDialogMessageW(handle_, &message) != FALSE;
}

void TForm1::Command(int id) {
  switch (id) {
    case OSTREL_IDC_BITBTN5:
      return BitBtn5Click();
    case OSTREL_IDC_BITBTN6:
      return BitBtn6Click();
    case OSTREL_IDC_CANCELBTN:
      return CancelBtnClick();
    case OSTREL_IDC_BITBTN3:
      return BitBtn3Click();
    case OSTREL_IDC_BITBTN4:
      return BitBtn4Click();
    case OSTREL_IDC_BITBTN2:
      return BitBtn2Click();
    case OSTREL_IDC_BITBTN1:
      return BitBtn1Click();
    default:
      return;
  }
}

void TForm1::ChooseFileFor(HWND box, FileDialog& dialog) {
  // After a cancel the box keeps its text.
  if (const std::optional<std::string> chosen = dialog.Execute(handle_)) {
    SetWindowText(box, *chosen);
  }
}

void TForm1::ChooseFolderFor(HWND box, TBrowseFolder& folder_picker) {
  // The folder picker starts from what the box says now, typed text included, whereas the file
  // dialogs start from the FileName they keep themselves.
  folder_picker.Directory = WindowText(box);
  if (folder_picker.Execute()) SetWindowText(box, folder_picker.Directory);
}

void TForm1::BitBtn5Click() {
  // FileFol decides between the file dialog and the folder picker; when it yields no pick, the
  // click does nothing.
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
  if (settings_dialog_) settings_dialog_(handle_);
}

void TForm1::BitBtn4Click() {
  // Returns only when the run is over. A click handled by ProcessMessages during the run comes
  // back as AlreadyRunning, and such an inner call must not destroy the window that the outer one
  // still uses. The outer call does it, if Close has set closed_ meanwhile.
  const batch::RunOutcome outcome = batch::StartCommand(*this, AutoSjisConv1, this);
  if (outcome != batch::RunOutcome::AlreadyRunning && closed_) ::DestroyWindow(handle_);
}

void TForm1::BitBtn2Click() {
  if (about_box_) about_box_(handle_);
}

void TForm1::BitBtn1Click() {
  RECT frame{};
  ::GetWindowRect(handle_, &frame);
  try {
    // The position is stored before Close, which may destroy the window; if that fails, the window
    // stays open. WM_CLOSE goes straight to Close and stores nothing.
    settings::SaveMainWindowPosition({.MainTop = frame.top, .MainLeft = frame.left});
  } catch (const std::exception& error) {
    ShowError(platform::FailureMessage(error));
    return;
  }
  Close();
}

// Only sets a flag and returns. During a run the click gets here through ProcessMessages, so the
// run cannot react before this handler has returned.
void TForm1::CancelBtnClick() { engine::RunContext.CancelRequested = true; }

// A run would go on unseen behind a closed window: it is stopped first, as Cancel does, and the
// window goes when the run has returned into BitBtn4Click.
void TForm1::Close() {
  if (!batch::RunInProgress()) {
    ::DestroyWindow(handle_);
    return;
  }
  // The question must come before closed_ is set, because ShowMessageBox answers false without
  // asking from then on. A further close, while the hidden window waits for the run, is ignored.
  if (closed_ || !AskYesNo(Message(design::kStopRunAndExitQuestion))) return;
  engine::RunContext.CancelRequested = true;
  closed_ = true;
  ::ShowWindow(handle_, SW_HIDE);
}

void TForm1::ProcessMessages() {
  // A call that comes too early returns at once, and a changed line counter waits with it. This
  // spares the run the cost of drawing and message handling at each call.
  if (!pump_.Due()) return;
  FlushLineCounter();
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    // PeekMessageW has taken WM_QUIT out of the queue. If it were not posted again, GetMessageW in
    // the program's loop would not return 0 and the program would go on without a window.
    if (message.message == WM_QUIT) {
      // For the program's own loop, once the run has returned.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (!TakeDialogMessage(message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
}

void TForm1::SetLineCounter(std::string_view text) {
  // Only keeps the text; FlushLineCounter draws it. Of "1", "2" and "3" set between two flushes,
  // just "3" reaches the screen.
  line_counter_text_.assign(text);
  line_counter_changed_ = true;
}

void TForm1::FlushLineCounter() {
  if (!line_counter_changed_) return;
  line_counter_changed_ = false;
  SetCounter(Label4, line_counter_text_);
}

bool TForm1::ShowMessageBox(UINT style, std::string_view text) {
  // The flush brings the number behind the box up to date. Once closed_ is set no box appears:
  // messages are dropped and questions count as No. Only Yes gives true, so a box with just an OK
  // button returns false.
  FlushLineCounter();
  if (closed_) return false;
  return ShowMessage(handle_, text, style) == IDYES;
}

void TForm1::ShowInformation(std::string_view text) {
  ShowMessageBox(MB_ICONINFORMATION | MB_OK, text);
}

bool TForm1::AskYesNo(std::string_view text) {
  return ShowMessageBox(MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON1, text);
}

void TForm1::ShowWarning(std::string_view text) { ShowMessageBox(MB_ICONWARNING | MB_OK, text); }

void TForm1::WarnOfUnprotectedBodies() { ShowWarning(Message(design::kUnprotectedBodiesWarning)); }

void TForm1::ShowError(std::string_view text) { ShowMessageBox(MB_ICONERROR | MB_OK, text); }

void TForm1::HideLineCounter() {
  // Drawn before hiding, so that the label already holds the last value when it is shown again.
  FlushLineCounter();
  ::ShowWindow(Label4, SW_HIDE);
}

void TForm1::ShowLineCounter() { ::ShowWindow(Label4, SW_SHOWNA); }

void TForm1::HideCancelButton() {
  // A hidden button that kept the focus would leave the keyboard without a visible target.
  // WM_NEXTDLGCTL is used because, unlike a bare SetFocus, it also moves the default button's
  // mark.
  if (::GetFocus() == CancelBtn) {
    ::SendMessageW(handle_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(BitBtn4), TRUE);
  }
  ::ShowWindow(CancelBtn, SW_HIDE);
}

// The button is made visible before it gets the focus, which lets the keyboard stop a run as well
// as the mouse.
void TForm1::ShowCancelButton() {
  ::ShowWindow(CancelBtn, SW_SHOWNA);
  ::SendMessageW(handle_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(CancelBtn), TRUE);
}

void TForm1::SetNormalCursor() {
  // The flag governs later WM_SETCURSOR messages, which come with mouse movement; the direct
  // SetCursor changes the pointer at once, even if the mouse lies still.
  busy_ = false;
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void TForm1::SetBusyCursor() {
  busy_ = true;
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void TForm1::SetFileCounter(std::string_view text) { SetCounter(Label5, text); }

void TForm1::ShowFileCounter() { ::ShowWindow(Label5, SW_SHOWNA); }

void TForm1::HideFileCounter() { ::ShowWindow(Label5, SW_HIDE); }

std::string TForm1::InputText() { return WindowText(ComboBox1); }

std::string TForm1::OutputText() { return WindowText(ComboBox2); }

void TForm1::PlaySound(const std::string& path) {
  // SND_ASYNC returns while the sound is still playing, and SND_NODEFAULT keeps a missing file
  // silent instead of playing the system's default sound.
  try {
    ::PlaySoundW(WideText(path).c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
  } catch (const IoError&) {
    // A name that is no text names no sound to play.
  }
}

void TForm1::OpenInShell(const std::string& target, const std::string& working_folder) {
  // An empty folder is passed on as null, which leaves the opened program with the current folder
  // of this one.
  const std::wstring folder = WideText(working_folder);
  const auto opened = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(handle_, L"open", WideText(target).c_str(), nullptr,
                      folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
  if (opened <= 32) ShowError(Message(design::kCannotOpen, {target}));
}

HWND TForm1::Box(batch::PathBox box) const {
  return box == batch::PathBox::ComboBox1 ? ComboBox1 : ComboBox2;
}

std::string TForm1::PathText(batch::PathBox box) { return WindowText(Box(box)); }

void TForm1::ReplacePathItems(batch::PathBox box, const std::vector<std::string>& items) {
  // Replaces the box's text as well as its list: the first item is selected and so appears in the
  // edit field. Typed text is lost unless it comes back as that item.
  const HWND combo = Box(box);
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item).c_str()));
  }
  if (items.empty()) {
    SetWindowText(combo, "");
  } else {
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  }
}

// The first file or folder dropped anywhere on the window goes into the Input box.
void TForm1::DropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of files. Even with none, DragFinish must be reached,
  // since it frees the memory of the drop.
  if (::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
    // The length returned leaves out the closing null: a path of 12 characters gets a buffer of
    // 13, and the second call returns 12, which cuts the null off again.
    std::wstring path(::DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    path.resize(::DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    SetWindowText(ComboBox1, Utf8Text(path));
  }
  ::DragFinish(drop);
}

}  // namespace ostrel::win32
