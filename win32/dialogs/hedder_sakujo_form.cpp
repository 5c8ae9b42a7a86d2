// THedderSakujoForm on the Win32 API: a property sheet of the pages in dialogs.rc, the preset
// panel set in between the pages and the sheet's buttons, all of it shown from the program's
// tables (settings/dialog_tables.h) and driven by the same core as the Qt dialog.
#include "win32/dialogs/hedder_sakujo_form.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/filter_settings.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "platform/windows_api.h"
#include "settings/dialog_tables.h"
#include "settings/presets.h"
#include "settings/settings_dialog_view.h"
#include "settings/settings_store.h"
#include "win32/dialogs/dialog_texts.h"
#include "win32/dialogs/dialogs.h"
#include "win32/dialogs/resource_ids.h"
#include "win32/help.h"
#include "win32/window_text.h"

namespace ostrel::win32 {
namespace {

using engine::FilterSettings;
using settings::RangeSpinEdit;
namespace dialog = settings::dialog;

// The page number is also the offset of the page's template from IDD_PAGES, so captions and
// templates have to stay in the same order.
constexpr int kPages = static_cast<int>(dialog::kPageCaptions.size());
// The index of a range field is shared by the table, the edit and arrow ids, `yellow_` and the
// values of RangeSpinEdit. Reordering one means reordering the others.
constexpr int kRangeSpins = static_cast<int>(std::size(dialog::kRangeFields));
// Where the sheet first opens, in screen coordinates.
constexpr POINT kFirstPlace = {272, 132};
constexpr const wchar_t* kBoxTitle = L"Ostrel";

// The check box rows of the header pages, in dialog units: the first under the page's label.
constexpr int kLeftMargin = 5;
// Row 3 starts 14 + 3 * 10 = 44 units down, before the row's own shift is added.
constexpr int kFirstRow = 14;
constexpr int kRowHeight = 10;
constexpr int kColumnGap = 3;
constexpr int kPageWidth = 264;

// The ids of a table's controls: one after the other from `first`.
template <typename Row, std::size_t N>
std::optional<std::size_t> RowOf(int id, int first, const Row (&/*rows*/)[N]) {
  // The table is passed for its length N alone. With `first` 100 and four rows, ids 100 to 103
  // give 0 to 3, and 104 gives nothing.
  if (id < first || id >= first + static_cast<int>(N)) return std::nullopt;
  return static_cast<std::size_t>(id - first);
}

std::wstring WindowText(HWND window) {
  // One character more than the reported length makes room for the terminator. The reported length
  // may exceed the real one, so the string is then cut to the count copied, which is 0 on failure.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// What a Shift_JIS text field shows: its characters, bytes that do not convert as \xNN.
std::wstring ShownText(std::string_view sjis) {
  return platform::WideText(platform::SjisToUtf8Escaped(sjis));
}

// A rectangle of dialog units of `dialog` in pixels.
RECT DialogRect(HWND dialog, int x, int y, int width, int height) {
  // MapDialogRect converts edges, not sizes, and scales by the dialog's font. UnitsWide and
  // UnitsHigh start their rectangle at 0, so that the far edge is the size itself.
  RECT rect{x, y, x + width, y + height};
  ::MapDialogRect(dialog, &rect);
  return rect;
}
int UnitsWide(HWND dialog, int units) { return DialogRect(dialog, 0, 0, units, 0).right; }
int UnitsHigh(HWND dialog, int units) { return DialogRect(dialog, 0, 0, 0, units).bottom; }

// The radio groups and the ids of their boxes; item i has the id of the box + 1 + i.
struct RadioGroupControls {
  const dialog::RadioGroupTexts* texts;
  int box_id;
};
// Command tells RG3 from the other two by the address of its texts, so an entry must point at the
// table's own object, not at a copy.
constexpr RadioGroupControls kRadioGroups[] = {
    {&dialog::kRG1, IDC_RG1}, {&dialog::kRG2, IDC_RG2}, {&dialog::kRG3, IDC_RG3}};

// Measures with the control's own font, as a fresh device context would otherwise measure with the
// system font. The earlier font is put back before the context is released.
SIZE TextExtent(HWND control, std::wstring_view text) {
  const HDC dc = ::GetDC(control);
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  const HGDIOBJ before = ::SelectObject(dc, font);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, before);
  ::ReleaseDC(control, dc);
  return extent;
}

// The width a check box or radio item needs for its text.
int ButtonWidth(HWND button) {
  // Text width, plus the check mark, plus 8 pixels of air between and around them.
  return TextExtent(button, WindowText(button)).cx + ::GetSystemMetrics(SM_CXMENUCHECK) + 8;
}

// The name field takes only what a preset name may hold: ASCII letters and digits (and the
// keys that edit, which come as control characters).
LRESULT CALLBACK NameFieldProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  // The value means a character only for WM_CHAR; for other messages it is computed but has no
  // effect, as the test below asks for the message first.
  const auto typed = static_cast<wchar_t>(wparam);
  const bool name_character = (typed >= L'0' && typed <= L'9') ||
                              (typed >= L'A' && typed <= L'Z') || (typed >= L'a' && typed <= L'z');
  // Returning 0 swallows the character before the edit control sees it. Codes below the blank,
  // such as Backspace, go through.
  if (message == WM_CHAR && typed >= L' ' && !name_character) return 0;
  // PanelCreated left the edit control's former procedure in the user data when it put this one in
  // its place. What is not swallowed above has to reach it, or the field would stop working.
  const auto window_proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(edit, GWLP_USERDATA));
  return ::CallWindowProcW(window_proc, edit, message, wparam, lparam);
}

// One object serves the whole program, and its static callbacks reach it through TheForm(). Edits
// go into FilterSettings as they are made, not first on OK. The functions in `settings` do the
// work on presets and saving and call back through SettingsDialogView. Those calls may come with
// no sheet open, so the overrides have to cope with missing controls.
class Form final : public settings::SettingsDialogView {
 public:
  void Create(HWND owner);
  void ShowModal(HWND owner);

  static int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lparam);
  static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
  static INT_PTR CALLBACK PanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  // SettingsDialogView
  void SetSpinEditYellow(RangeSpinEdit spin_edit, bool yellow) override;
  void FocusSpinEdit(RangeSpinEdit spin_edit) override;
  bool PatternPageShown() const override;
  std::int32_t DialogTop() const override;
  std::int32_t DialogLeft() const override;
  void ApplyEnabling(const settings::RangeEnabling& enabling) override;
  std::string NameFieldText() const override;
  void SetNameFieldText(std::string_view text) override;
  void SetSelectorItems(std::span<const std::string> items) override;
  void SetSelectorIndex(int index) override;
  void SetSelectorText(std::string_view text) override;
  void ShowInformation(std::string_view message) override;

  std::wstring Text(std::string_view japanese) const { return DialogText(japanese, english_); }
  void SetText(int id, std::string_view japanese) const;
  // The control of `id`, on whichever page or the panel holds it; nullptr while none is made.
  HWND Control(int id) const;
  HWND BoxOwner() const { return sheet_ != nullptr ? sheet_ : owner_; }
  int PageIndex(HWND page) const;

  void SheetInitialized(HWND sheet);
  void PlacePresetPanel();
  void PageCreated(int index, HWND page);
  void BuildHeaderPage(int index, HWND page);
  void PlaceRangeSpinEdits(HWND page);
  void SetRadioTexts(const dialog::RadioGroupTexts& group, int first_id) const;
  void PanelCreated(HWND panel);
  // Tooltips over the panel's controls: each control with its text.
  void AddTips(HWND panel, std::initializer_list<std::pair<HWND, std::string_view>> tips) const;

  bool Command(int id, int code);
  bool Apply(int page_index);
  bool SpinArrow(const NMUPDOWN& arrow);
  HBRUSH SpinEditColour(HWND edit, HDC dc);

  template <typename Operation>
  void RunCore(Operation operation, bool reloads);
  void FormShow();
  void RefreshControls();
  void EnableDependentSwitches();
  void TextFieldEdited(std::size_t field);
  void ShowRefusal(const std::string& character);
  void ShowField(const settings::RefusedField& field);
  void SpeedButton1Click();
  HWND SpinEdit(RangeSpinEdit spin_edit) const;

  // Read once, when the form is constructed, so one language holds for all texts until the program
  // ends.
  bool english_ = EnglishUi();
  HWND owner_ = nullptr;
  // Null while no sheet is open; several methods use that as their test for an open dialog.
  HWND sheet_ = nullptr;
  // Indexed by page number. An entry is null before its page is made and again from the page's
  // WM_DESTROY on.
  std::array<HWND, kPages> pages_{};
  HWND panel_ = nullptr;
  // Kept up to date by PSN_SETACTIVE and used as the start page of the next opening.
  int last_page_ = dialog::kFirstPage;
  // Taken from the sheet's frame as page 0 is destroyed, so that the next opening appears in the
  // same spot.
  POINT place_ = kFirstPlace;
  bool refreshing_ = false;  // controls set from FilterSettings, not edited
  // The colour wanted for a spin edit, kept here because the control asks for it anew at each
  // painting.
  std::array<bool, kRangeSpins> yellow_{};
  HBRUSH yellow_brush_ = nullptr;
  // The name field while no sheet is shown.
  std::string name_text_;
  // Filled once the sheet exists and reset when it has closed, since it is made for that one
  // window.
  std::optional<HelpKey> help_key_;
};

// The one dialog of the program.
Form& TheForm() {
  // Constructed at the first call, not at program start.
  static Form form;
  return form;
}

void Form::SetText(int id, std::string_view japanese) const {
  if (const HWND control = Control(id)) ::SetWindowTextW(control, Text(japanese).c_str());
}

// Asks the pages in order and the panel last, and the first match wins. Ids must therefore be
// unique across the pages and the panel, not just within one of them.
HWND Form::Control(int id) const {
  for (const HWND holder : pages_) {
    if (holder == nullptr) continue;
    if (const HWND control = ::GetDlgItem(holder, id)) return control;
  }
  return panel_ != nullptr ? ::GetDlgItem(panel_, id) : nullptr;
}

// Gives -1 for a window that is not, or no longer, entered in `pages_`; callers have to check
// before using it as an index.
int Form::PageIndex(HWND page) const {
  const auto found = std::ranges::find(pages_, page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

// Restores the preset without making a window. With no controls there is nothing to reload, and a
// name set by the core stays in `name_text_` until a panel is made.
void Form::Create(HWND owner) {
  owner_ = owner;
  RunCore([this] { settings::RestorePreset(*this); }, false);
}

void Form::ShowModal(HWND owner) {
  owner_ = owner;
  // The page structures point into these strings, so the array has to outlive the PropertySheetW
  // call below.
  std::array<std::wstring, kPages> titles;
  std::array<PROPSHEETPAGEW, kPages> pages{};
  for (int i = 0; i < kPages; ++i) {
    titles[static_cast<std::size_t>(i)] = Text(dialog::kPageCaptions[static_cast<std::size_t>(i)]);
    PROPSHEETPAGEW& page = pages[static_cast<std::size_t>(i)];
    page.dwSize = sizeof page;
    // Every page made with the sheet, so that every control shows its field from the start.
    page.dwFlags = PSP_USETITLE | PSP_PREMATURE;
    page.hInstance = ::GetModuleHandleW(nullptr);
    page.pszTemplate = MAKEINTRESOURCEW(IDD_PAGES + i);
    page.pfnDlgProc = PageProc;
    page.pszTitle = titles[static_cast<std::size_t>(i)].c_str();
    // Comes back in WM_INITDIALOG, where it tells PageProc which page it has been given.
    page.lParam = i;
  }
  const std::wstring caption = Text(dialog::kCaption);
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  // PSH_PROPSHEETPAGE makes the sheet read `ppsp` as an array of structures, not of page handles.
  // PSH_USECALLBACK is needed for SheetCallback to be called.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK;
  header.hwndParent = owner;
  header.hInstance = ::GetModuleHandleW(nullptr);
  header.pszCaption = caption.c_str();
  header.nPages = kPages;
  header.nStartPage = static_cast<UINT>(last_page_);
  header.ppsp = pages.data();
  header.pfnCallback = SheetCallback;
  ::PropertySheetW(&header);
  // The sheet and its children are gone once PropertySheetW returns. Clearing the handles makes
  // Control() answer null, so that later view calls fall back to `name_text_` and `place_`.
  help_key_.reset();
  sheet_ = nullptr;
  panel_ = nullptr;
  pages_ = {};
}

int CALLBACK Form::SheetCallback(HWND sheet, UINT message, LPARAM lparam) {
  if (message == PSCB_PRECREATE) {
    // A fixed frame with the system menu and a minimize box.
    auto* words = reinterpret_cast<WORD*>(lparam);
    // An extended template has 0xFFFF as its second word and keeps its style behind version,
    // signature, help id and extended style: 2 + 2 + 4 + 4 = 12 bytes, or 6 words. The plain
    // template begins with the style.
    const bool extended = words[1] == 0xFFFF;
    auto* style = reinterpret_cast<DWORD*>(extended ? words + 6 : words);
    *style |= WS_MINIMIZEBOX;
  } else if (message == PSCB_INITIALIZED) {
    TheForm().SheetInitialized(sheet);
  }
  return 0;
}

void Form::SheetInitialized(HWND sheet) {
  // From here on PageCreated fills a new page's controls by itself, and message boxes belong to
  // the sheet.
  sheet_ = sheet;
  help_key_.emplace(sheet, dialog::kHelpContext);
  ::SetDlgItemTextW(sheet, IDOK, Text(dialog::kOkCaption).c_str());
  ::SetDlgItemTextW(sheet, IDCANCEL, Text(dialog::kCancelCaption).c_str());
  ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PRESET_PANEL), sheet,
                       PanelProc, 0);
  // Needs `panel_`, which PanelCreated has set during the CreateDialogParamW call above.
  PlacePresetPanel();
  ::SetWindowPos(sheet, nullptr, place_.x, place_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Every page made before the sheet shows, so that every control shows its field from the
  // start: a sheet may make a page only when it is first shown, PSP_PREMATURE or not.
  const int start_page = last_page_;
  for (int page = 0; page < kPages; ++page) {
    ::SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
  }
  ::SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(start_page), 0);
  // Comes last, when the pages and the panel exist to show what is restored.
  FormShow();
}

// The panel goes in a band of its own above the sheet's buttons, which move down by its height.
void Form::PlacePresetPanel() {
  RECT panel{};
  ::GetWindowRect(panel_, &panel);
  // The panel's height and 4 pixels of space. With a panel 40 high and buttons at 300, the band is
  // 44: the buttons move to 344, the panel fills 300 to 340 and the sheet grows by 44.
  const int band = panel.bottom - panel.top + 4;
  RECT ok{};
  ::GetWindowRect(::GetDlgItem(sheet_, IDOK), &ok);
  ::MapWindowPoints(HWND_DESKTOP, sheet_, reinterpret_cast<POINT*>(&ok), 2);
  const auto tabs = reinterpret_cast<HWND>(::SendMessageW(sheet_, PSM_GETTABCONTROL, 0, 0));
  RECT tab{};
  ::GetWindowRect(tabs, &tab);
  ::MapWindowPoints(HWND_DESKTOP, sheet_, reinterpret_cast<POINT*>(&tab), 2);
  for (HWND child = ::GetWindow(sheet_, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    // The tab control stays and the panel is placed separately below. Windows that are not direct
    // children move with their parents.
    if (child == panel_ || child == tabs || ::GetParent(child) != sheet_) continue;
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(HWND_DESKTOP, sheet_, reinterpret_cast<POINT*>(&rect), 2);
    // Pages lie within the tab control's area and so stay; what starts below its lower edge makes
    // way.
    if (rect.top >= tab.bottom) {
      ::SetWindowPos(child, nullptr, rect.left, rect.top + band, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ::SetWindowPos(panel_, HWND_TOP, tab.left, ok.top, tab.right - tab.left, panel.bottom - panel.top,
                 SWP_NOACTIVATE);
  // The frame is enlarged by the same band, or the buttons moved down would fall outside it.
  RECT frame{};
  ::GetWindowRect(sheet_, &frame);
  ::SetWindowPos(sheet_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + band,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Form::PanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  Form& form = TheForm();
  switch (message) {
    case WM_INITDIALOG:
      form.PanelCreated(panel);
      // FALSE keeps the dialog manager from giving the focus to a control of the panel.
      return FALSE;
    case WM_COMMAND:
      // The panel and the pages share one handler, which works because their ids do not overlap.
      return form.Command(LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

// `panel_` is set first, since SetText and SetNameFieldText find the controls through it.
void Form::PanelCreated(HWND panel) {
  panel_ = panel;
  SetText(IDC_LABEL8, dialog::kPresetLabel);
  SetText(IDC_SPEEDBUTTON3, dialog::kAddPresetCaption);
  SetText(IDC_SPEEDBUTTON2, dialog::kDeletePresetCaption);
  ::SendDlgItemMessageW(panel, IDC_COMBOBOX1, CB_LIMITTEXT, dialog::kPresetNameLength, 0);
  COMBOBOXINFO selector{};
  selector.cbSize = sizeof selector;
  // Gets the edit control inside the combo box, which has no id of its own to look it up by. If
  // this fails, hwndItem stays null, the field keeps its own procedure and AddTips skips its tip.
  if (::GetComboBoxInfo(::GetDlgItem(panel, IDC_COMBOBOX1), &selector) != FALSE) {
    const LONG_PTR window_proc = ::SetWindowLongPtrW(selector.hwndItem, GWLP_WNDPROC,
                                                     reinterpret_cast<LONG_PTR>(NameFieldProc));
    ::SetWindowLongPtrW(selector.hwndItem, GWLP_USERDATA, window_proc);
  }
  ::SendDlgItemMessageW(panel, IDC_COMBOBOX1, CB_SETMINVISIBLE, 20, 0);
  AddTips(panel, {{selector.hwndItem, dialog::kPresetNameTip},
                  {::GetDlgItem(panel, IDC_SPEEDBUTTON3), dialog::kAddPresetTip}});
  // Shows the name that was set while no panel existed.
  SetNameFieldText(name_text_);
}

void Form::AddTips(HWND panel,
                   std::initializer_list<std::pair<HWND, std::string_view>> tips) const {
  // The tooltip is a popup owned by way of the panel, so the system destroys it along with the
  // sheet and no handle is kept.
  const HWND tooltip =
      ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr,
                        ::GetModuleHandleW(nullptr), nullptr);
  for (const auto& [control, japanese] : tips) {
    if (control == nullptr) continue;
    std::wstring text = Text(japanese);
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // what comctl32 before version 6 takes too
    // TTF_IDISHWND says that uId is a window, and TTF_SUBCLASS lets the tooltip watch that
    // window's mouse messages itself, so nothing has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = panel;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

INT_PTR CALLBACK Form::PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  Form& form = TheForm();
  switch (message) {
    case WM_INITDIALOG:
      // For a property page, `lparam` is its PROPSHEETPAGEW, whose lParam holds the number
      // ShowModal put there.
      form.PageCreated(static_cast<int>(reinterpret_cast<const PROPSHEETPAGEW*>(lparam)->lParam),
                       page);
      return TRUE;
    case WM_COMMAND:
      return form.Command(LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->code == PSN_SETACTIVE) {
        form.last_page_ = form.PageIndex(page);
        return FALSE;
      }
      if (header->code == PSN_APPLY) {
        // A dialog procedure answers a notification through DWLP_MSGRESULT and returns TRUE; the
        // answer returned directly would be taken just for "handled". The refusing answer keeps
        // the sheet open on the page ShowField has selected.
        const bool closes = form.Apply(form.PageIndex(page));
        ::SetWindowLongPtrW(page, DWLP_MSGRESULT,
                            closes ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
        return TRUE;
      }
      // A nonzero answer forbids the arrows to change their own position; SpinArrow has then
      // changed the edit's text instead.
      if (header->code == UDN_DELTAPOS) {
        ::SetWindowLongPtrW(page, DWLP_MSGRESULT,
                            form.SpinArrow(*reinterpret_cast<const NMUPDOWN*>(lparam)));
        return TRUE;
      }
      return FALSE;
    }
    // Sent before an edit control is painted. A brush returned here paints its background, while
    // FALSE leaves the usual colours.
    case WM_CTLCOLOREDIT:
      if (HBRUSH brush =
              form.SpinEditColour(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam))) {
        return reinterpret_cast<INT_PTR>(brush);
      }
      return FALSE;
    case WM_DESTROY: {
      // Looked up before the entry is cleared, as it cannot be found afterwards. Page 0 alone
      // records the place, so it is taken once per closing, while the sheet's window still exists.
      const int index = form.PageIndex(page);
      if (index == 0) {
        RECT frame{};
        ::GetWindowRect(::GetParent(page), &frame);
        form.place_ = {frame.left, frame.top};
      }
      if (index >= 0) form.pages_[static_cast<std::size_t>(index)] = nullptr;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void Form::PageCreated(int index, HWND page) {
  // Entered before anything else, because Control(), and with it SetText, finds the page's
  // controls through `pages_`.
  pages_[static_cast<std::size_t>(index)] = page;
  switch (index) {
    case dialog::kHeaderPage:
    case dialog::kXHeaderPage:
    case dialog::kNotesPage:
      BuildHeaderPage(index, page);
      break;
    case dialog::kPatternPage:
      SetRadioTexts(dialog::kRG1, IDC_RG1);
      SetRadioTexts(dialog::kRG2, IDC_RG2);
      // Follows the radio texts, whose blanks it measures.
      PlaceRangeSpinEdits(page);
      break;
    case dialog::kOtherPage:
      SetText(IDC_SEPARATOR_LABEL, dialog::kSeparatorLabel);
      SetText(IDC_SEPARATOR_NOTE, dialog::kSeparatorNote);
      SetText(IDC_SPEEDBUTTON1, dialog::kSoundButtonCaption);
      for (std::size_t i = 0; i < std::size(dialog::kOtherSwitches); ++i) {
        // The id is the base plus the row's number, so the switches in the template have to be
        // numbered in table order.
        SetText(IDC_OTHER_SWITCHES + static_cast<int>(i), dialog::kOtherSwitches[i].caption);
      }
      break;
    case dialog::kExtensionPage:
      SetRadioTexts(dialog::kRG3, IDC_RG3);
      for (std::size_t i = 0; i < std::size(dialog::kExtensionSwitches); ++i) {
        SetText(IDC_EXTENSION_SWITCHES + static_cast<int>(i),
                dialog::kExtensionSwitches[i].caption);
      }
      break;
    default:
      break;
  }
  // A page made after the opening's refresh shows its fields at once.
  if (sheet_ != nullptr) RefreshControls();
}

void Form::SetRadioTexts(const dialog::RadioGroupTexts& group, int first_id) const {
  SetText(first_id, group.caption);
  // The box under its items and the controls set into it, which it would otherwise cover.
  ::SetWindowPos(Control(first_id), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (int i = 0; i < dialog::ItemCount(group); ++i) {
    SetText(first_id + 1 + i, group.items[static_cast<std::size_t>(i)]);
  }
}

// The label, the page's check boxes on their grid and, on "X系ヘッダ", the further names. A
// column starts after the widest box of the column before that shares a row with it.
void Form::BuildHeaderPage(int index, HWND page) {
  const HINSTANCE program = ::GetModuleHandleW(nullptr);
  const auto font = ::SendMessageW(page, WM_GETFONT, 0, 0);
  // Windows made by hand start with the system font, so the page's own is set; ButtonWidth later
  // measures with it.
  const auto add = [&](const wchar_t* window_class, int id, DWORD style, const RECT& rect) {
    const HWND control =
        ::CreateWindowExW(0, window_class, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, page,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program, nullptr);
    ::SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return control;
  };
  const RECT label = DialogRect(page, kLeftMargin, 4, kPageWidth - 2 * kLeftMargin, 9);
  add(WC_STATICW, IDC_PAGE_LABEL, SS_NOPREFIX, label);
  ::SetWindowTextW(::GetDlgItem(page, IDC_PAGE_LABEL), Text(dialog::kHeaderPagesLabel).c_str());

  constexpr int kColumns = 3, kRows = 12;
  // Marks the grid cells in use; a box has to leave room only for a neighbour that is really
  // there.
  bool occupied[kColumns][kRows] = {};
  std::vector<std::pair<const dialog::HeaderSwitch*, HWND>> boxes;
  for (std::size_t i = 0; i < std::size(dialog::kHeaderSwitches); ++i) {
    const dialog::HeaderSwitch& row = dialog::kHeaderSwitches[i];
    if (row.page != index) continue;
    occupied[row.column][row.row] = true;
    // The id counts the row in the whole table, not on this page, so Command and RefreshControls
    // can index the table with it. The empty rectangle is replaced below, once the columns are
    // known.
    const HWND box = add(WC_BUTTONW, IDC_HEADER_SWITCHES + static_cast<int>(i),
                         BS_AUTOCHECKBOX | WS_TABSTOP, RECT{});
    ::SetWindowTextW(box, Text(row.caption).c_str());
    boxes.emplace_back(&row, box);
  }
  // The further names have no rows in the switch table, so their cells are marked here to keep
  // boxes of the column before from running into them.
  if (index == dialog::kXHeaderPage) {
    for (int row = 0; row < dialog::kFurtherNamesRows; ++row) {
      occupied[dialog::kFurtherNamesColumn][row] = true;
    }
  }
  const int margin = UnitsWide(page, kLeftMargin);
  const int gap = UnitsWide(page, kColumnGap);
  const int row_height = UnitsHigh(page, kRowHeight);
  const int first_row = UnitsHigh(page, kFirstRow);
  // With a margin of 8, a gap of 5 and a widest neighboured box of 120, the second column starts
  // at 8 + 120 + 5 = 133.
  std::array<int, kColumns> column_x{margin};
  for (int column = 1; column < kColumns; ++column) {
    int width = 0;
    for (const auto& [row, box] : boxes) {
      // A box with an empty cell to its right may reach into the next column and does not widen
      // its own.
      if (row->column == column - 1 && occupied[column][row->row]) {
        width = std::max(width, ButtonWidth(box));
      }
    }
    column_x[static_cast<std::size_t>(column)] =
        column_x[static_cast<std::size_t>(column - 1)] + width + gap;
  }
  // The row's shift is scaled by the page's DPI and moves the box off the even grid; its width is
  // what its own text needs.
  for (const auto& [row, box] : boxes) {
    ::SetWindowPos(box, nullptr, column_x[static_cast<std::size_t>(row->column)],
                   first_row + row->row * row_height + Scaled(row->shift, DpiOf(page)),
                   ButtonWidth(box), row_height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (index != dialog::kXHeaderPage) return;

  const int x = column_x[dialog::kFurtherNamesColumn];
  RECT page_rect{};
  ::GetClientRect(page, &page_rect);
  // What remains of the page up to a right margin as wide as the left one.
  const int width = page_rect.right - x - margin;
  const HWND further = add(WC_STATICW, IDC_FURTHER_NAMES_LABEL, SS_NOPREFIX,
                           RECT{x, first_row, x + width, first_row + row_height});
  ::SetWindowTextW(further, Text(dialog::kFurtherNamesLabel).c_str());
  const int edit_height = UnitsHigh(page, 12);
  const int edit_step = UnitsHigh(page, 13);
  // The fields start one row below the label, at 14 + 10 = 24 units, and then at 37, 50, 63 and
  // 76. At 12 units high, they stay one unit apart.
  for (int i = 0; i < 5; ++i) {
    const int top = first_row + row_height + i * edit_step;
    add(WC_EDITW, IDC_TEXT_FIELDS + i, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
        RECT{x, top, x + width, top + edit_height});
  }
}

// The blanks of the RG2 items make room for the spin edits; where they fall depends on the font,
// so each is set over its run of blanks as the font measures it, with its arrows at its right.
void Form::PlaceRangeSpinEdits(HWND page) {
  for (int i = 0; i < kRangeSpins; ++i) {
    const dialog::RangeSpinPlace& place = dialog::kRangeSpinPlaces[static_cast<std::size_t>(i)];
    const HWND item = ::GetDlgItem(page, IDC_RG2 + 1 + place.item);
    const std::wstring text = WindowText(item);
    // Start and end of the runs of blanks, the end being one past the last blank. "a  b   c" gives
    // (1, 3) and (4, 7).
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t at = text.find(L' '); at != std::wstring::npos; at = text.find(L' ', at)) {
      // Blanks at the end of the text have nothing after them: the search gives npos, which min
      // turns into the text's length.
      const std::size_t end = std::min(text.size(), text.find_first_not_of(L' ', at));
      runs.emplace_back(at, end);
      at = end;
    }
    // A text with fewer runs than the table expects leaves this spin edit where the template put
    // it.
    if (static_cast<std::size_t>(place.run) >= runs.size()) continue;
    const auto [start, end] = runs[static_cast<std::size_t>(place.run)];
    const std::wstring_view shown(text);
    // The text before the run and the text through its end are measured from the item's start,
    // which gives both edges of the gap.
    const int left = TextExtent(item, shown.substr(0, start)).cx;
    const int right = TextExtent(item, shown.substr(0, end)).cx;
    RECT rect{};
    ::GetWindowRect(item, &rect);
    ::MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&rect), 2);
    // An item's text begins after its button, taken here as the check mark's width and 4 pixels.
    const int text_start = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    // The edit stays 2 pixels inside the gap on both sides: a gap from 100 to 140 puts it at 102
    // with a width of 36. HWND_TOP lifts it above the radio item it lies on.
    const HWND edit = ::GetDlgItem(page, IDC_SPIN_EDITS + i);
    ::SetWindowPos(edit, HWND_TOP, rect.left + text_start + left + 2, rect.top, right - left - 4,
                   rect.bottom - rect.top, SWP_NOACTIVATE);
    // The buddy is set after the edit has its place, because an aligned up-down control takes its
    // position from the buddy at that moment.
    const HWND arrows = ::GetDlgItem(page, IDC_SPIN_ARROWS + i);
    ::SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    ::SetWindowPos(arrows, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Sorts a notification by the id range it falls in and tells whether it was handled. Ranges are
// tried in turn, so they must not overlap; the right id with another code counts as not handled.
bool Form::Command(int id, int code) {
  // Setting an edit's text sends EN_CHANGE at once. Without this test a refresh would store the
  // shown text back, and a byte shown as \xNN would become those four characters.
  if (refreshing_) return false;
  if (const auto i = RowOf(id, IDC_HEADER_SWITCHES, dialog::kHeaderSwitches)) {
    if (code != BN_CLICKED) return false;
    FilterSettings.*dialog::kHeaderSwitches[*i].field =
        ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    return true;
  }
  for (const auto& [first, switches] :
       {std::pair{IDC_OTHER_SWITCHES, std::span<const dialog::Switch>(dialog::kOtherSwitches)},
        std::pair{IDC_EXTENSION_SWITCHES,
                  std::span<const dialog::Switch>(dialog::kExtensionSwitches)}}) {
    if (id < first || id >= first + static_cast<int>(switches.size())) continue;
    if (code != BN_CLICKED) return false;
    FilterSettings.*switches[static_cast<std::size_t>(id - first)].field =
        ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // Called for the switches of both tables, as the two dependent ones are worked out from
    // FilterSettings, which has just changed.
    EnableDependentSwitches();
    return true;
  }
  if (const auto i = RowOf(id, IDC_TEXT_FIELDS, dialog::kTextFields)) {
    if (code != EN_CHANGE) return false;
    TextFieldEdited(*i);
    if (id == IDC_EDIT6) EnableDependentSwitches();
    return true;
  }
  if (const auto i = RowOf(id, IDC_SPIN_EDITS, dialog::kRangeFields)) {
    if (code != EN_CHANGE) return false;
    // Stored at each change of the text, so a half-typed number is in force too.
    FilterSettings.*dialog::kRangeFields[*i].field =
        dialog::SpinEditValue(platform::Utf8Text(WindowText(Control(id))));
    return true;
  }
  for (const auto& [group, first] : kRadioGroups) {
    // `first` itself is the group's box and is left out. With `first` 100 and three items, ids 101
    // to 103 store 0 to 2.
    if (id <= first || id > first + dialog::ItemCount(*group)) continue;
    if (code != BN_CLICKED || ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) != BST_CHECKED) {
      return false;
    }
    FilterSettings.*group->field = id - first - 1;
    // RG1Click, RG2Click
    if (group != &dialog::kRG3) settings::ApplyEnablingRules(*this);
    return true;
  }
  // What is left are buttons and the selector, so other codes, such as the selector's focus
  // changes, end here.
  if (code != BN_CLICKED && code != CBN_SELCHANGE) return false;
  switch (id) {
    case IDC_SPEEDBUTTON1:
      SpeedButton1Click();
      return true;
    case IDC_SPEEDBUTTON3:
      // Nothing is reloaded after adding or deleting a preset; the core updates the selector and
      // the name through the view.
      RunCore([this] { settings::AddOrChangePreset(*this); }, false);
      return true;
    case IDC_SPEEDBUTTON2:
      RunCore([this] { settings::DeletePreset(*this); }, false);
      return true;
    case IDC_COMBOBOX1: {
      // A name chosen from the selector's list loads its preset.
      const auto index = ::SendMessageW(Control(id), CB_GETCURSEL, 0, 0);
      // CB_GETCURSEL gives a negative number when no item is selected, which must not reach the
      // conversion to std::size_t.
      if (code != CBN_SELCHANGE || index < 0) return false;
      RunCore([this, index] { settings::PickPreset(*this, static_cast<std::size_t>(index)); },
              true);
      return true;
    }
    default:
      return false;
  }
}

// OK (BitBtn1Click): the sheet asks every page in turn; the first made one saves.
bool Form::Apply(int page_index) {
  // PSN_APPLY goes to the pages that exist, one by one. Letting the first of them do the work
  // makes one OK save once; the others just agree to the closing.
  const auto first = std::ranges::find_if(pages_, [](HWND page) { return page != nullptr; });
  if (first == pages_.end() || page_index != static_cast<int>(first - pages_.begin())) {
    return true;
  }
  std::optional<settings::RefusedField> refused;
  RunCore([this, &refused] { refused = settings::SaveSettings(*this); }, false);
  // A refused save stays open on the field to fix, which would otherwise be reloaded from the
  // store at the next opening while still in force for runs.
  if (!refused) return true;
  ShowField(*refused);
  return false;
}

void Form::ShowField(const settings::RefusedField& field) {
  const bool separator = std::holds_alternative<settings::SeparatorField>(field);
  // The page has to be selected before the focus is set, since a control on a hidden page cannot
  // take it.
  const int page = separator ? dialog::kOtherPage : dialog::kPatternPage;
  ::SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
  ::SetFocus(separator ? Control(IDC_EDIT6) : SpinEdit(std::get<RangeSpinEdit>(field)));
}

bool Form::SpinArrow(const NMUPDOWN& arrow) {
  const auto i = RowOf(static_cast<int>(arrow.hdr.idFrom), IDC_SPIN_ARROWS, dialog::kRangeFields);
  if (!i) return false;
  // The step starts from the number in the edit, not from the arrows' position, so a typed number
  // counts. By default an up-down control counts down on its up arrow, reporting -1, hence the
  // subtraction: 5 - (-1) = 6.
  const HWND edit = Control(IDC_SPIN_EDITS + static_cast<int>(*i));
  const std::int64_t stepped =
      std::int64_t{dialog::SpinEditValue(platform::Utf8Text(WindowText(edit)))} - arrow.iDelta;
  // The sum is made in 64 bits and then limited, so a step up from 2147483647 stays there and does
  // not overflow. Setting the text sends EN_CHANGE, by which Command stores the new value.
  const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      stepped, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  ::SetWindowTextW(edit, std::to_wstring(value).c_str());
  return true;  // the arrows' own count stays out of it
}

HBRUSH Form::SpinEditColour(HWND edit, HDC dc) {
  for (int i = 0; i < kRangeSpins; ++i) {
    if (!yellow_[static_cast<std::size_t>(i)] || Control(IDC_SPIN_EDITS + i) != edit) continue;
    // Made for the first yellow field and kept, as the system does not take over a brush returned
    // to it. The background colour set below is for the characters' own cells, which the brush
    // does not paint.
    if (yellow_brush_ == nullptr) yellow_brush_ = ::CreateSolidBrush(RGB(255, 255, 0));
    ::SetBkColor(dc, RGB(255, 255, 0));
    return yellow_brush_;
  }
  return nullptr;
}

// Turns an IoError into a message box, so that it does not travel through the system's code that
// called the window procedure. Other exceptions are not caught here. `reloads` says whether the
// operation may have changed fields that the controls show.
template <typename Operation>
void Form::RunCore(Operation operation, bool reloads) {
  try {
    operation();
  } catch (const IoError& error) {
    // Refreshed before the box opens, so the controls behind it already show what the failed
    // operation left in FilterSettings.
    if (reloads) RefreshControls();
    ::MessageBoxW(BoxOwner(), platform::WideText(error.what()).c_str(), kBoxTitle,
                  MB_OK | MB_ICONERROR);
    return;
  }
  if (reloads) RefreshControls();
}

void Form::FormShow() {
  RunCore([this] { settings::RestorePreset(*this); }, true);
}

// Copies FilterSettings to the controls that exist and skips the rest, so it can run again after
// each new page.
void Form::RefreshControls() {
  refreshing_ = true;
  const auto check = [this](int id, bool on) {
    if (const HWND box = Control(id)) {
      ::SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  };
  for (std::size_t i = 0; i < std::size(dialog::kHeaderSwitches); ++i) {
    check(IDC_HEADER_SWITCHES + static_cast<int>(i),
          FilterSettings.*dialog::kHeaderSwitches[i].field);
  }
  for (std::size_t i = 0; i < std::size(dialog::kOtherSwitches); ++i) {
    check(IDC_OTHER_SWITCHES + static_cast<int>(i),
          FilterSettings.*dialog::kOtherSwitches[i].field);
  }
  for (std::size_t i = 0; i < std::size(dialog::kExtensionSwitches); ++i) {
    check(IDC_EXTENSION_SWITCHES + static_cast<int>(i),
          FilterSettings.*dialog::kExtensionSwitches[i].field);
  }
  for (std::size_t i = 0; i < std::size(dialog::kTextFields); ++i) {
    if (const HWND edit = Control(IDC_TEXT_FIELDS + static_cast<int>(i))) {
      ::SetWindowTextW(edit, ShownText(FilterSettings.*dialog::kTextFields[i].field).c_str());
    }
  }
  for (std::size_t i = 0; i < std::size(dialog::kRangeFields); ++i) {
    if (const HWND edit = Control(IDC_SPIN_EDITS + static_cast<int>(i))) {
      ::SetWindowTextW(edit,
                       std::to_wstring(FilterSettings.*dialog::kRangeFields[i].field).c_str());
    }
  }
  for (const auto& [group, first] : kRadioGroups) {
    // None is checked for a number out of range.
    const std::int32_t index = FilterSettings.*group->field;
    for (int i = 0; i < dialog::ItemCount(*group); ++i) {
      if (const HWND item = Control(first + 1 + i)) {
        ::SendMessageW(item, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
      }
    }
  }
  // Cleared before the enabling rules, which read the settings and not the controls'
  // notifications.
  refreshing_ = false;
  EnableDependentSwitches();
  settings::ApplyEnablingRules(*this);
}

void Form::EnableDependentSwitches() {
  // Finds the switch by its name in the table, so rows can be reordered freely. A renamed row
  // would no longer be found, and its box would just stay as it is.
  const auto enable = [this](const char* name, bool enabled) {
    for (std::size_t i = 0; i < std::size(dialog::kExtensionSwitches); ++i) {
      if (std::string_view(dialog::kExtensionSwitches[i].name) != name) continue;
      if (const HWND box = Control(IDC_EXTENSION_SWITCHES + static_cast<int>(i))) {
        ::EnableWindow(box, enabled ? TRUE : FALSE);
      }
    }
  };
  enable("MimeAll", dialog::MimeAllEnabled(FilterSettings));
  enable("DropOthers", dialog::DropOthersEnabled(FilterSettings));
}

// The edited text of a Shift_JIS text field: stored when Shift_JIS can hold it, else refused
// with a message and the field shows its stored value again.
void Form::TextFieldEdited(std::size_t field) {
  const HWND edit = Control(IDC_TEXT_FIELDS + static_cast<int>(field));
  std::string refused;
  // Runs at each change, so a character that Shift_JIS lacks is refused as it is entered.
  // `refused` receives it for the message.
  std::optional<std::string> sjis =
      platform::Utf8ToSjis(platform::Utf8Text(WindowText(edit)), &refused);
  std::string& stored = FilterSettings.*dialog::kTextFields[field].field;
  if (sjis) {
    stored = *std::move(sjis);
    return;
  }
  DWORD caret = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  const auto typed = static_cast<DWORD>(::GetWindowTextLengthW(edit));
  // Keeps the EN_CHANGE of the restored text from coming back into this method.
  refreshing_ = true;
  ::SetWindowTextW(edit, ShownText(stored).c_str());
  refreshing_ = false;
  const auto shown = static_cast<DWORD>(::GetWindowTextLengthW(edit));
  // Puts the caret back where it stood: a character inserted after the third of five gives 6
  // typed, 5 shown and the caret at 4, so 4 - 1 = 3. If the text had become shorter, the unsigned
  // difference wraps to a huge number and the caret goes to the start.
  const DWORD back = caret > typed - shown ? caret - (typed - shown) : 0;
  ::SendMessageW(edit, EM_SETSEL, back, back);
  ShowRefusal(refused);
}

void Form::ShowRefusal(const std::string& character) {
  ::MessageBoxW(
      BoxOwner(),
      platform::WideText(Message("「%1」はShift_JISで表せないため使えません", {character})).c_str(),
      kBoxTitle, MB_OK | MB_ICONWARNING);
}

// The sound picker: an open-file dialog in the folder of the text shown, without a filter.
void Form::SpeedButton1Click() {
  const HWND sound_edit = Control(IDC_SOUNDEDIT);
  const std::string shown = platform::Utf8Text(WindowText(sound_edit));
  const std::wstring folder = platform::WideText(platform::FolderPart(shown));
  // Zero-filled, so the dialog opens with no file name entered, and long enough for the longest
  // path Windows takes.
  std::wstring path(32768, L'\0');
  OPENFILENAMEW open{};
  open.lStructSize = sizeof open;
  open.hwndOwner = sheet_;
  open.lpstrFile = path.data();
  open.nMaxFile = static_cast<DWORD>(path.size());
  // A null pointer leaves the choice of the folder to the system.
  open.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
  // FALSE means cancelled or failed; the field and its text stay as they were.
  if (::GetOpenFileNameW(&open) == FALSE) return;
  // The buffer keeps its full length after the call, so it is cut at the first null before the
  // conversion.
  path.resize(path.find(L'\0'));
  const std::string picked = platform::Utf8Text(path);
  std::string refused;
  std::optional<std::string> sjis = platform::Utf8ToSjis(picked, &refused);
  if (!sjis) {
    ShowRefusal(refused);
    return;
  }
  FilterSettings.SoundEdit = *std::move(sjis);
  // The field has been stored just above, so the EN_CHANGE of the new text is held back.
  refreshing_ = true;
  ::SetWindowTextW(sound_edit, path.c_str());
  refreshing_ = false;
}

// SettingsDialogView

HWND Form::SpinEdit(RangeSpinEdit spin_edit) const {
  return Control(IDC_SPIN_EDITS + static_cast<int>(spin_edit));
}

void Form::SetSpinEditYellow(RangeSpinEdit spin_edit, bool yellow) {
  // The flag is set before the repaint is asked for, because SpinEditColour reads it when the edit
  // is painted.
  yellow_[static_cast<std::size_t>(spin_edit)] = yellow;
  if (const HWND edit = SpinEdit(spin_edit)) ::InvalidateRect(edit, nullptr, TRUE);
}

void Form::FocusSpinEdit(RangeSpinEdit spin_edit) {
  if (const HWND edit = SpinEdit(spin_edit)) ::SetFocus(edit);
}

bool Form::PatternPageShown() const {
  // Without the test for a sheet, a closed dialog would compare two null handles and report the
  // page as shown.
  return sheet_ != nullptr &&
         reinterpret_cast<HWND>(::SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)) ==
             pages_[dialog::kPatternPage];
}

std::int32_t Form::DialogTop() const {
  RECT frame{};
  // With no sheet open, the answer is the place of the last one, or the first place if none has
  // been open.
  if (sheet_ == nullptr || ::GetWindowRect(sheet_, &frame) == FALSE) return place_.y;
  return frame.top;
}

std::int32_t Form::DialogLeft() const {
  RECT frame{};
  if (sheet_ == nullptr || ::GetWindowRect(sheet_, &frame) == FALSE) return place_.x;
  return frame.left;
}

void Form::ApplyEnabling(const settings::RangeEnabling& enabling) {
  const auto enable = [this](int id, bool enabled) {
    if (const HWND control = Control(id)) ::EnableWindow(control, enabled ? TRUE : FALSE);
  };
  // The group's box and its four items.
  for (int id = IDC_RG2; id <= IDC_RG2 + 4; ++id) enable(id, enabling.RG2);
  // Listed in the order of the spin edit ids, so one index serves an edit and its arrows, which
  // are switched together.
  const std::array spins = {enabling.SpinEdit1, enabling.SpinEdit2, enabling.SpinEdit3,
                            enabling.SpinEdit4};
  for (int i = 0; i < kRangeSpins; ++i) {
    enable(IDC_SPIN_EDITS + i, spins[static_cast<std::size_t>(i)]);
    enable(IDC_SPIN_ARROWS + i, spins[static_cast<std::size_t>(i)]);
  }
}

std::string Form::NameFieldText() const {
  // While the panel exists, the selector's text counts, as it includes what the user has typed.
  // `name_text_` holds just what was last set through the view.
  if (const HWND selector = Control(IDC_COMBOBOX1)) return platform::Utf8Text(WindowText(selector));
  return name_text_;
}

// The name field is the selector's own text part: what the selector shows is the name.
void Form::SetNameFieldText(std::string_view text) {
  // Remembered as well as shown, so that the next panel can start with it.
  name_text_ = text;
  if (const HWND selector = Control(IDC_COMBOBOX1)) {
    ::SetWindowTextW(selector, platform::WideText(text).c_str());
  }
}

void Form::SetSelectorItems(std::span<const std::string> items) {
  const HWND selector = Control(IDC_COMBOBOX1);
  if (selector == nullptr) return;
  // The selector's text stays what it was; only the list changes.
  const std::wstring text = WindowText(selector);
  ::SendMessageW(selector, CB_RESETCONTENT, 0, 0);
  // The position in this list is what Command hands to PickPreset, so the items have to go in as
  // the core orders them.
  for (const std::string& item : items) {
    ::SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownText(item).c_str()));
  }
  ::SetWindowTextW(selector, text.c_str());
}

void Form::SetSelectorIndex(int index) {
  // An index of -1 clears the selection and the text. Selecting by message sends no CBN_SELCHANGE,
  // so this does not load a preset.
  if (const HWND selector = Control(IDC_COMBOBOX1)) {
    ::SendMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void Form::SetSelectorText(std::string_view text) {
  // Unlike SetNameFieldText, which converts from UTF-8, this shows the text as Shift_JIS. For
  // ASCII letters and digits both give the same.
  name_text_ = text;
  if (const HWND selector = Control(IDC_COMBOBOX1)) {
    ::SetWindowTextW(selector, ShownText(text).c_str());
  }
}

void Form::ShowInformation(std::string_view message) {
  ::MessageBoxW(BoxOwner(), platform::WideText(message).c_str(), kBoxTitle,
                MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void CreateHedderSakujoForm(HWND owner) { TheForm().Create(owner); }

void ShowHedderSakujoForm(HWND owner) {
  // Runs once, at the first opening and before the sheet is made, which needs the tab and up-down
  // classes.
  static const bool controls_registered = [] {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    return ::InitCommonControlsEx(&classes) != FALSE;
  }();
  static_cast<void>(controls_registered);
  TheForm().ShowModal(owner);
}

}  // namespace ostrel::win32
