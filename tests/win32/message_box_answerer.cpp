/*
 * Answers message boxes from within the thread that raises them. A thread hook looks at window
 * messages once they are handled, picks out dialogs that have just been initialised and look like
 * a message box, records their text and posts the button press. The hook callback gets no context
 * of its own, so it reaches the object through one global pointer, set in the constructor and
 * cleared in the destructor; only one object may therefore live at a time.
 */
#include "tests/win32/message_box_answerer.h"

#include <gtest/gtest.h>

#include "win32/window_text.h"

namespace ostrel::win32 {
namespace {

MessageBoxAnswerer* current_answerer = nullptr;

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// The message of a box: its one static control with a text (the icon's has none).
// What a message box never has: the folder browser's tree, the main window's path boxes.
BOOL CALLBACK FindTreeOrBox(HWND child, LPARAM found) {
  const std::wstring name = ClassName(child);
  if (name != L"SysTreeView32" && name != L"ComboBox") return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

BOOL CALLBACK FindText(HWND child, LPARAM found) {
  if (ClassName(child) == L"Static" && ::GetWindowTextLengthW(child) > 0) {
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
  }
  return TRUE;
}

// Drops the CR of each CR LF pair, so "a\r\nb" becomes "a\nb"; a lone CR stays.
std::string Lf(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer()
    : hook_(::SetWindowsHookExW(WH_CALLWNDPROCRET, &MessageBoxAnswerer::Hook, nullptr,
                                ::GetCurrentThreadId())) {
  current_answerer = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  ::UnhookWindowsHookEx(hook_);
  current_answerer = nullptr;
}

LRESULT CALLBACK MessageBoxAnswerer::Hook(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  // This hook type runs after the dialog has processed WM_INITDIALOG, so its controls and their
  // texts are already there to inspect.
  if (code == HC_ACTION && sent->message == WM_INITDIALOG && current_answerer != nullptr &&
      ClassName(sent->hwnd) == L"#32770") {
    HWND text = nullptr;
    ::EnumChildWindows(sent->hwnd, &FindText, reinterpret_cast<LPARAM>(&text));
    bool tree_or_box = false;
    ::EnumChildWindows(sent->hwnd, &FindTreeOrBox, reinterpret_cast<LPARAM>(&tree_or_box));
    // The folder browser is also a dialog with an OK button, so without the tree test it would be
    // closed as a message box.
    const bool message_box =
        text != nullptr && !tree_or_box &&
        (::GetDlgItem(sent->hwnd, IDYES) != nullptr || ::GetDlgItem(sent->hwnd, IDOK) != nullptr);
    if (message_box) current_answerer->Answer(sent->hwnd);
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// The click is posted, not sent, so the box finishes initialising before its own message loop
// takes it.
void MessageBoxAnswerer::Answer(HWND box) {
  HWND text = nullptr;
  ::EnumChildWindows(box, &FindText, reinterpret_cast<LPARAM>(&text));
  texts.push_back(Lf(WindowText(text)));
  // A box without Yes leaves the queued answers untouched.
  int answer = IDOK;
  if (::GetDlgItem(box, IDYES) != nullptr) {
    if (!answers.empty()) {
      answer = answers.front();
      answers.erase(answers.begin());
    } else {
      ADD_FAILURE() << "a question no answer was given for: " << texts.back();
      answer = IDNO;
    }
  }
  ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
}

}  // namespace ostrel::win32
