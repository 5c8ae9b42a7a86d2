/*
 * Runs the shell's modal folder dialog and extends it through two hooks. Execute() passes the
 * component's address to the browse callback, which handles initialisation (placing, preselecting,
 * adding the extra button) and each change of selection while Execute() waits. Only when the extra
 * button is shown is the dialog also subclassed; that window procedure finds the component through
 * a window property. The handles stay stored after the dialog closes, so the setters test them
 * with IsWindow() before use.
 */
#include "win32/BrowseFolder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/windows_api.h"
#include "ui/shorten_path.h"
#include "win32/window_text.h"

namespace ostrel::win32 {
namespace {

using platform::Utf8Text;
using platform::WideText;

// Where the subclassed dialog finds its component.
constexpr wchar_t kComponentProperty[] = L"Ostrel.TBrowseFolder";

// The shell allocates item lists with the COM task allocator and leaves freeing them to the
// caller.
struct ItemListFree {
  void operator()(ITEMIDLIST* list) const { ::CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

// The file-system path of a shell item; empty when it has none.
std::string PathOf(PCIDLIST_ABSOLUTE item) {
  // SHGetPathFromIDListW takes no buffer size; it expects room for MAX_PATH characters.
  wchar_t path[MAX_PATH] = {};
  if (item == nullptr || ::SHGetPathFromIDListW(item, path) == FALSE) return {};
  return Utf8Text(path);
}

bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(WideText(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would make a missing
  // path look like a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

int SpecialFolderOf(TSHFolders folder) {
  // Indexed by the TSHFolders value, so the entries must keep that enumeration's order. A value
  // past the end makes at() throw std::out_of_range.
  static constexpr std::array<int, ui::foTemplates + 1> kSpecialFolders = {
      CSIDL_DESKTOP,
      -1,
      CSIDL_PROGRAMS,
      CSIDL_CONTROLS,
      CSIDL_PRINTERS,
      CSIDL_PERSONAL,
      CSIDL_FAVORITES,
      CSIDL_STARTUP,
      CSIDL_RECENT,
      CSIDL_SENDTO,
      CSIDL_BITBUCKET,
      CSIDL_STARTMENU,
      CSIDL_DESKTOPDIRECTORY,
      CSIDL_DRIVES,
      CSIDL_NETWORK,
      CSIDL_NETHOOD,
      CSIDL_FONTS,
      CSIDL_TEMPLATES,
  };
  return kSpecialFolders.at(folder);
}

bool TBrowseFolder::Execute() {
  ItemList root;
  // The test is >= 0, not > 0, because CSIDL_DESKTOP is 0 and a valid root; only -1 skips the
  // lookup and leaves the root null.
  if (const int special = SpecialFolderOf(RootFolder); special >= 0) {
    PIDLIST_ABSOLUTE list = nullptr;
    // A folder the shell cannot resolve leaves the whole namespace as the root.
    if (SUCCEEDED(::SHGetSpecialFolderLocation(MainFormHandle, special, &list))) root.reset(list);
  }
  // BROWSEINFOW holds only a pointer to the text, so the converted string needs a name that
  // outlives the dialog call.
  const std::wstring title = WideText(Title);
  wchar_t display_name[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = OwnerWindow();
  info.pidlRoot = root.get();
  info.pszDisplayName = display_name;
  info.lpszTitle = title.c_str();
  info.ulFlags = Flags;
  info.lpfn = Callback;
  info.lParam = reinterpret_cast<LPARAM>(this);
  info.iImage = 0;
  const ItemList chosen(::SHBrowseForFolderW(&info));
  if (!chosen) return false;
  Directory = PathOf(chosen.get());
  selected_path_ = Directory;
  display_name_ = Utf8Text(display_name);
  // The shell writes the chosen folder's image index back into the structure.
  image_index_ = info.iImage;
  return true;
}

// A handle whose window is already destroyed is passed over for the next candidate. The last one,
// MainFormHandle, is returned unchecked and may be null, which gives a dialog without an owner.
HWND TBrowseFolder::OwnerWindow() const {
  if (OwnerHandle != nullptr && ::IsWindow(OwnerHandle) != FALSE) return OwnerHandle;
  if (owner_ != nullptr && ::IsWindow(owner_) != FALSE) return owner_;
  return MainFormHandle;
}

// Static because the shell takes a plain function pointer; `data` is the lParam that Execute() set
// to the component.
int CALLBACK TBrowseFolder::Callback(HWND dialog, UINT message, LPARAM parameter, LPARAM data) {
  auto* self = reinterpret_cast<TBrowseFolder*>(data);
  switch (message) {
    case BFFM_INITIALIZED:
      self->DialogInitialized(dialog);
      break;
    case BFFM_SELCHANGED:
      self->DialogSelectionChanged(reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter));
      break;
    default:
      break;
  }
  return 0;
}

void TBrowseFolder::DialogInitialized(HWND dialog) {
  // Stored before anything else, since centring and creating the button work on dialog_.
  dialog_ = dialog;
  CenterOverForegroundWindow();
  if (IsFolder(Directory)) {
    // The shell takes "\" alone between folders, and no separator after the last one but a
    // drive's ("C:\"); the file system takes "/" too, and both.
    std::wstring folder = WideText(Directory);
    // "C:/Work/" becomes "C:\Work\" and then loses its last separator; "C:/" becomes "C:\" and
    // keeps it, because the trimming stops at three characters.
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
  }
  if (CustomButtonVisible) CreateCustomButton();
  if (OnInitialized) OnInitialized(*this, dialog);
}

void TBrowseFolder::DialogSelectionChanged(PCIDLIST_ABSOLUTE item) {
  selected_path_ = PathOf(item);
  if (ShowPathInStatusArea) {
    const std::wstring status = WideText(
        ui::ShortenPath(selected_path_, "\\", ui::kStatusPathEllipsis, ui::kStatusPathLimit));
    ::SendMessageW(dialog_, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
  }
  // Whatever the flags, only a folder of the file system can be chosen.
  const bool has_path = !selected_path_.empty();
  ::SendMessageW(dialog_, BFFM_ENABLEOK, 0, has_path ? 1 : 0);
  if (SyncCustomButton) SetCustomButtonEnabled(has_path);
  // Raised last, so a handler sees the new SelectedPath() and can still override the button state
  // set above.
  if (OnSelectionChanged) OnSelectionChanged(*this, dialog_, item, selected_path_);
}

// A quarter of the way down the reference window, not its middle; size and stacking kept.
void TBrowseFolder::CenterOverForegroundWindow() {
  // Without another window in front, the dialog stays where the shell put it. Example: a reference
  // at left 100, top 50, 800 wide and 600 high puts a 300 wide dialog at left 100 + 400 - 150 =
  // 350 and top 50 + 150 = 200.
  const HWND reference = ::GetForegroundWindow();
  RECT area{};
  RECT frame{};
  if (reference == nullptr || reference == dialog_ || ::GetWindowRect(reference, &area) == FALSE ||
      ::GetWindowRect(dialog_, &frame) == FALSE) {
    return;
  }
  const int width = frame.right - frame.left;
  ::SetWindowPos(dialog_, nullptr, area.left + (area.right - area.left) / 2 - width / 2,
                 area.top + (area.bottom - area.top) / 4, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TBrowseFolder::CreateCustomButton() {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
  // A push button's style value is 0, so only the check box has to add one.
  if (CustomButtonType == ui::btCheckBox) style |= BS_AUTOCHECKBOX;
  // The dialog scales with the screen; so does the button's place.
  const UINT dpi = DpiOf(dialog_);
  // For a child window the menu argument carries the control's id, by which DialogProcedure()
  // recognises its clicks.
  custom_button_ =
      ::CreateWindowExW(0, L"BUTTON", WideText(custom_button_caption_).c_str(), style,
                        Scaled(ui::kCustomButtonLeft, dpi), Scaled(ui::kCustomButtonTop, dpi),
                        Scaled(custom_button_width_, dpi), Scaled(ui::kCustomButtonHeight, dpi),
                        dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ui::kCustomButtonId)),
                        ::GetModuleHandleW(nullptr), nullptr);
  // The dialog's own font lives as long as the dialog, and so as long as the button.
  ::PostMessageW(custom_button_, WM_SETFONT,
                 static_cast<WPARAM>(::SendMessageW(dialog_, WM_GETFONT, 0, 0)), TRUE);
  ::EnableWindow(custom_button_, custom_button_enabled_ ? TRUE : FALSE);
  if (CustomButtonType == ui::btCheckBox) {
    ::CheckDlgButton(dialog_, ui::kCustomButtonId,
                     CustomButtonChecked ? BST_CHECKED : BST_UNCHECKED);
  }
  ::SetPropW(dialog_, kComponentProperty, this);
  // The property must be set before this call: from here on the dialog's messages enter
  // DialogProcedure(), which reads the component from it. The returned procedure is kept so that
  // messages can be passed on.
  shell_procedure_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
      dialog_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TBrowseFolder::DialogProcedure)));
}

LRESULT CALLBACK TBrowseFolder::DialogProcedure(HWND dialog, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
  auto* self = static_cast<TBrowseFolder*>(::GetPropW(dialog, kComponentProperty));
  // Copied up front because WM_NCDESTROY clears the member, while that last message must still
  // reach the shell's procedure.
  const WNDPROC shell_procedure = self->shell_procedure_;
  if (message == WM_COMMAND) {
    const unsigned id = wparam & 0xFF;
    if (id == IDOK && self->CustomButtonType == ui::btCheckBox) {
      // Read before the message is passed on, since the shell closes the dialog on OK and the
      // check box goes with it.
      self->CustomButtonChecked = ::IsDlgButtonChecked(dialog, ui::kCustomButtonId) == BST_CHECKED;
    } else if (id == ui::kCustomButtonId) {
      if (self->OnCustomButtonClick) self->OnCustomButtonClick(*self, dialog);
      // The shell's procedure never sees the extra button's commands.
      return 0;
    }
  } else if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(shell_procedure));
    ::RemovePropW(dialog, kComponentProperty);
    self->shell_procedure_ = nullptr;
  }
  return ::CallWindowProcW(shell_procedure, dialog, message, wparam, lparam);
}

void TBrowseFolder::SetCustomButtonEnabled(bool enabled) {
  // Kept even when no button exists, because CreateCustomButton() applies the stored state to the
  // button it makes.
  custom_button_enabled_ = enabled;
  if (custom_button_ != nullptr && ::IsWindow(custom_button_) != FALSE) {
    ::EnableWindow(custom_button_, enabled ? TRUE : FALSE);
  }
}

void TBrowseFolder::SetCustomButtonCaption(const std::string& caption) {
  custom_button_caption_ = caption;
  if (custom_button_ != nullptr && ::IsWindow(custom_button_) != FALSE) {
    ::SetWindowTextW(custom_button_, WideText(caption).c_str());
  }
}

void TBrowseFolder::SetCustomButtonWidth(int width) {
  custom_button_width_ = width > 0 ? width : ui::kDefaultCustomButtonWidth;
}

}  // namespace ostrel::win32
