// TBrowseFolder on the shell's folder dialog under wine, driven from its own events: the
// preselection, OK and Cancel, the status line, centring, and the extra button.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/windows_api.h"
#include "tests/testutil/temp_dir.h"
#include "ui/shorten_path.h"
#include "win32/BrowseFolder.h"
#include "win32/window_text.h"

namespace ostrel::win32 {
namespace {

using platform::WideText;

// The status line and the tree of the shell's folder dialog.
constexpr int kStatusLine = 0x3743;
constexpr int kFolderTree = 0x3741;

std::string Backslashed(std::string path) {
  for (char& character : path) {
    if (character == '/') character = '\\';
  }
  return path;
}

void Press(HWND dialog, WPARAM command) { ::PostMessageW(dialog, WM_COMMAND, command, 0); }

class Win32BrowseFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    // One level below the temporary folder: wine's shell does not always find a folder two
    // levels below one made a moment before.
    work_.Write("in/a.txt", "");
    folder_ = Backslashed(work_.Path("in"));
  }
  void TearDown() override { ::OleUninitialize(); }

  testutil::TempDir work_;
  std::string folder_;
};

// OK gives the selection as Directory; Cancel keeps Directory. (The preselection is the main
// window's Browse test.)
TEST_F(Win32BrowseFolder, OkChoosesTheSelectionCancelKeepsDirectory) {
  for (const WPARAM answer : {WPARAM{IDOK}, WPARAM{IDCANCEL}}) {
    TBrowseFolder picker;
    HWND initialized = nullptr;
    picker.OnInitialized = [&](TBrowseFolder& sender, HWND dialog) {
      EXPECT_EQ(&sender, &picker);
      initialized = dialog;
      // Without the status option's path, and without an extra button.
      EXPECT_EQ(WindowText(::GetDlgItem(dialog, kStatusLine)), "");
      EXPECT_EQ(::GetDlgItem(dialog, ui::kCustomButtonId), nullptr);
      Press(dialog, answer);
    };
    picker.Directory = work_.Path("missing");  // no such folder: the dialog opens at its root
    EXPECT_EQ(picker.Execute(), answer == IDOK);
    EXPECT_NE(initialized, nullptr);
    EXPECT_EQ(picker.DialogHandle(), initialized);
    if (answer == IDOK) {
      EXPECT_FALSE(picker.Directory.empty());
      EXPECT_EQ(picker.Directory, picker.SelectedPath());
    } else {
      EXPECT_EQ(picker.Directory, work_.Path("missing"));
    }
  }
}

// Each selection's path, shortened, is in the status line when it has been changed to it.
TEST_F(Win32BrowseFolder, StatusLineShowsTheShortenedSelection) {
  TBrowseFolder picker;
  picker.Directory = folder_;
  picker.ShowPathInStatusArea = true;
  int with_path = 0;
  picker.OnSelectionChanged = [&](TBrowseFolder&, HWND dialog, PCIDLIST_ABSOLUTE item,
                                  const std::string& directory) {
    EXPECT_NE(item, nullptr);
    // wine may change the selection before it has made the status line.
    const HWND status = ::GetDlgItem(dialog, kStatusLine);
    if (status == nullptr || directory.empty()) return;
    EXPECT_EQ(WindowText(status), ui::ShortenPath(directory, "\\", "...", 35)) << directory;
    ++with_path;
  };
  // The user goes through the folders below the root, as with the arrow keys.
  picker.OnInitialized = [](TBrowseFolder&, HWND dialog) {
    const HWND tree = ::GetDlgItem(dialog, kFolderTree);
    const auto root = TreeView_GetRoot(tree);
    TreeView_Expand(tree, root, TVE_EXPAND);
    for (auto item = TreeView_GetChild(tree, root); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
      TreeView_SelectItem(tree, item);
    }
    Press(dialog, IDCANCEL);
  };
  EXPECT_FALSE(picker.Execute());
  EXPECT_GT(with_path, 0);
}

// A quarter of the way down the window in front, and across its middle.
TEST_F(Win32BrowseFolder, CentredOverTheForegroundWindow) {
  const HWND front = ::CreateWindowExW(0, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 100, 80, 600,
                                       400, nullptr, nullptr, nullptr, nullptr);
  ::SetForegroundWindow(front);
  ASSERT_EQ(::GetForegroundWindow(), front);
  TBrowseFolder picker;
  RECT placed{};
  picker.OnInitialized = [&](TBrowseFolder&, HWND dialog) {
    ::GetWindowRect(dialog, &placed);
    Press(dialog, IDCANCEL);
  };
  picker.Execute();
  ::DestroyWindow(front);
  EXPECT_EQ(placed.left, 100 + 600 / 2 - (placed.right - placed.left) / 2);
  EXPECT_EQ(placed.top, 80 + 400 / 4);
}

// The check box's mark reaches CustomButtonChecked only through OK.
TEST_F(Win32BrowseFolder, CheckBoxIsTakenOnlyWithOk) {
  for (const WPARAM answer : {WPARAM{IDCANCEL}, WPARAM{IDOK}}) {
    TBrowseFolder picker;
    picker.CustomButtonVisible = true;
    picker.CustomButtonType = ui::btCheckBox;
    picker.SetCustomButtonCaption("Subfolders");
    picker.OnInitialized = [&](TBrowseFolder& sender, HWND dialog) {
      const HWND button = sender.CustomButtonHandle();
      ASSERT_EQ(::GetDlgItem(dialog, ui::kCustomButtonId), button);
      EXPECT_EQ(WindowText(button), "Subfolders");
      EXPECT_EQ(::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
      ::CheckDlgButton(dialog, ui::kCustomButtonId, BST_CHECKED);
      Press(dialog, answer);
    };
    picker.Execute();
    EXPECT_EQ(picker.CustomButtonChecked, answer == IDOK);
  }
}

// A click on the push button is the component's event, not the dialog's; the setters change the
// open dialog's button at once.
TEST_F(Win32BrowseFolder, PushButtonClickIsTheComponentsEvent) {
  TBrowseFolder picker;
  picker.CustomButtonVisible = true;
  picker.SetCustomButtonCaption("New");
  int clicks = 0;
  picker.OnCustomButtonClick = [&](TBrowseFolder& sender, HWND dialog) {
    ++clicks;
    sender.SetCustomButtonCaption("Made");
    sender.SetCustomButtonEnabled(false);
    EXPECT_NE(::IsWindow(dialog), FALSE);
  };
  bool open_after_click = false;  // the shell did not take the command as its own
  picker.OnInitialized = [&](TBrowseFolder& sender, HWND dialog) {
    const HWND button = sender.CustomButtonHandle();
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ui::kCustomButtonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    open_after_click = ::IsWindow(dialog) != FALSE;
    EXPECT_EQ(WindowText(button), "Made");
    EXPECT_EQ(::IsWindowEnabled(button), FALSE);
    Press(dialog, IDCANCEL);
  };
  EXPECT_FALSE(picker.Execute());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(open_after_click);
  // With no dialog open only the property changes.
  picker.SetCustomButtonCaption("Later");
  EXPECT_EQ(picker.CustomButtonCaption(), "Later");
}

}  // namespace
}  // namespace ostrel::win32
