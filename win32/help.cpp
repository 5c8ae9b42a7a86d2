/*
 * Finds the HTML help beside the program, turns its path and a topic number into a file: address,
 * and hands that to a browser. OpenHelp has three ways, tried in order: the function set by
 * SetHelpBrowser, the program registered for .html with the address, and the plain file through
 * its association, which loses the topic. HelpKey objects reach OpenHelp through a message hook.
 * The hook finds them in a list kept per thread, so each must be created and destroyed on the
 * thread whose keys it watches.
 */
#include "win32/help.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <utility>
#include <vector>

#include "platform/message_text.h"
#include "platform/windows_api.h"
#include "ui/main_window_design.h"
#include "win32/message_box.h"

namespace ostrel::win32 {
namespace {

std::function<void(const std::wstring&)>& HelpBrowser() {
  static std::function<void(const std::wstring&)> browser;
  return browser;
}

// The HelpKeys of each thread.
thread_local std::vector<const HelpKey*> help_keys;

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A return equal to the buffer size means the path was cut: 260 characters then grow to 520
    // and the call is repeated.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/"));
}

// The browser that opens .html files: given the address itself, it keeps the anchor, which
// opening the file through its association would drop.
std::wstring HtmlBrowserProgram() {
  wchar_t program[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  // Any result but S_OK gives an empty string, which sends OpenHelp to the file association.
  if (::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L".html", L"open", program, &length) !=
      S_OK) {
    return {};
  }
  return program;
}

}  // namespace

std::wstring HelpFilePath() {
  const std::wstring path = ProgramFolder() + L"\\help\\index.html";
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {};
  }
  return path;
}

std::wstring HelpUrl(const std::wstring& help_file, int context) {
  std::wstring url = L"file:///";
  for (const wchar_t character : help_file) {
    switch (character) {
      case L'\\':
        url += L'/';
        break;
      // What would end the path or break the address.
      case L' ':
        url += L"%20";
        break;
      case L'#':
        url += L"%23";
        break;
      case L'%':
        url += L"%25";
        break;
      default:
        url += character;
    }
  }
  return url + L"#" + platform::WideText(ui::design::HelpAnchor(context));
}

void OpenHelp(int context, HWND owner) {
  const std::wstring help_file = HelpFilePath();
  if (help_file.empty()) {
    ShowMessage(owner, Message(ui::design::kHelpFileMissing), MB_ICONWARNING | MB_OK);
    return;
  }
  if (HelpBrowser()) {
    HelpBrowser()(HelpUrl(help_file, context));
    return;
  }
  const std::wstring browser = HtmlBrowserProgram();
  const std::wstring url = L"\"" + HelpUrl(help_file, context) + L"\"";
  const auto opened = reinterpret_cast<INT_PTR>(
      browser.empty()
          ? ::ShellExecuteW(owner, L"open", help_file.c_str(), nullptr, nullptr, SW_SHOWNORMAL)
          : ::ShellExecuteW(owner, nullptr, browser.c_str(), url.c_str(), nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success by a value above 32; anything up to 32 is an error code.
  if (opened <= 32) {
    ShowMessage(owner, Message(ui::design::kCannotOpen, {platform::Utf8Text(help_file)}),
                MB_ICONWARNING | MB_OK);
  }
}

void SetHelpBrowser(std::function<void(const std::wstring& url)> browser) {
  HelpBrowser() = std::move(browser);
}

HelpKey::HelpKey(HWND window, int context)
    : window_(window),
      context_(context),
      hook_(::SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, ::GetCurrentThreadId())) {
  help_keys.push_back(this);
}

HelpKey::~HelpKey() {
  if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
  std::erase(help_keys, this);
}

LRESULT CALLBACK HelpKey::Hook(int code, WPARAM wparam, LPARAM lparam) {
  // A message can be looked at first and removed later; acting on the removal alone opens the help
  // once for a key.
  if (code == HC_ACTION && wparam == PM_REMOVE) {
    auto& message = *reinterpret_cast<MSG*>(lparam);
    // Each HelpKey has its own hook, and each hook walks the whole list: with two alive this runs
    // twice for a key, and the second run finds WM_NULL and does nothing.
    for (const HelpKey* key : help_keys) {
      if (key->Take(message)) break;
    }
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

bool HelpKey::Take(MSG& message) const {
  if (message.message != WM_KEYDOWN || message.wParam != VK_F1) return false;
  if (message.hwnd != window_ && ::IsChild(window_, message.hwnd) == FALSE) return false;
  // The key goes no further: the window would beep at it, or open the help once more.
  message.message = WM_NULL;
  OpenHelp(context_, window_);
  return true;
}

}  // namespace ostrel::win32
