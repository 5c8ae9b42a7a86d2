// THedderSakujoForm and TForm2 as the user meets them: the real sheet and box, driven with the
// messages a user's clicks and keys send, their message boxes answered as they come up.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/filter_settings.h"
#include "ostrel/version.h"
#include "platform/windows_api.h"
#include "settings/dialog_tables.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "settings/stored_values.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"
#include "win32/dialogs/dialog_texts.h"
#include "win32/dialogs/dialogs.h"
#include "win32/dialogs/hedder_sakujo_form.h"
#include "win32/dialogs/resource_ids.h"
#include "win32/help.h"

namespace ostrel::win32 {
namespace {

using engine::FilterSettings;
namespace dialog = settings::dialog;

constexpr const wchar_t* kProgramKey = L"Software\\Halvorne";

// The top-level dialog windows of this thread, the sheet and message boxes among them.
std::vector<HWND> ThreadDialogs() {
  std::vector<HWND> found;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        wchar_t name[16] = {};
        ::GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  ::GetWindowTextW(window, text, 1024);
  return text;
}

// F1 pressed in `window`, and the thread's messages taken as a message loop takes them.
void PressF1(HWND window) {
  ::PostMessageW(window, WM_KEYDOWN, VK_F1, 0);
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// While it lives, a help file stands beside the test program and the addresses F1 opens are
// kept in place of a browser.
class RecordedHelp {
 public:
  RecordedHelp() {
    std::wstring program(MAX_PATH, L'\0');
    program.resize(::GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
    folder_ = program.substr(0, program.find_last_of(L'\\')) + L"\\help";
    ::CreateDirectoryW(folder_.c_str(), nullptr);
    const HANDLE file = ::CreateFileW(File().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    SetHelpBrowser([this](const std::wstring& url) { urls.push_back(url); });
  }
  ~RecordedHelp() {
    SetHelpBrowser({});
    ::DeleteFileW(File().c_str());
    ::RemoveDirectoryW(folder_.c_str());
  }
  RecordedHelp(const RecordedHelp&) = delete;
  RecordedHelp& operator=(const RecordedHelp&) = delete;

  // The address of the topic `context` in the help file.
  std::wstring Topic(int context) const { return HelpUrl(File(), context); }

  std::vector<std::wstring> urls;

 private:
  std::wstring File() const { return folder_ + L"\\index.html"; }
  std::wstring folder_;
};

// The text of the tooltip that `owner` added for `control`; empty when no tooltip holds one.
std::wstring TipOf(HWND owner, HWND control) {
  struct Query {
    HWND owner;
    HWND control;
    std::wstring text;
  } query{owner, control, {}};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t name[32] = {};
        ::GetClassNameW(window, name, 32);
        if (std::wstring(name) != TOOLTIPS_CLASSW) return TRUE;
        auto& wanted = *reinterpret_cast<Query*>(found);
        wchar_t text[256] = {};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = wanted.owner;
        tool.uId = reinterpret_cast<UINT_PTR>(wanted.control);
        tool.lpszText = text;
        ::SendMessageW(window, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        wanted.text = text;
        return wanted.text.empty() ? TRUE : FALSE;
      },
      reinterpret_cast<LPARAM>(&query));
  return query.text;
}

// What runs once a modal window is up: a thread timer, which the window's own message loop
// dispatches, calls `action` once a dialog window stands that `before` did not hold.
class WhenShown {
 public:
  explicit WhenShown(std::function<void(HWND)> action) : action_(std::move(action)) {
    before_ = ThreadDialogs();
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 10, Tick);
  }
  ~WhenShown() {
    if (timer_ != 0) ::KillTimer(nullptr, timer_);
    current_ = previous_;
  }
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

  bool Ran() const { return ran_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    // Timers of enclosing waits tick too: each looks only for its own window.
    for (WhenShown* wait = current_; wait != nullptr; wait = wait->previous_) {
      if (wait->timer_ != timer) continue;
      for (HWND window : ThreadDialogs()) {
        if (std::ranges::find(wait->before_, window) != wait->before_.end()) continue;
        ::KillTimer(nullptr, timer);
        wait->timer_ = 0;
        wait->ran_ = true;
        wait->action_(window);
        return;
      }
    }
  }

  static inline WhenShown* current_ = nullptr;
  WhenShown* previous_ = current_;
  std::function<void(HWND)> action_;
  std::vector<HWND> before_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
};

// Answers the next message box with OK and keeps its text.
class BoxAnswer {
 public:
  BoxAnswer()
      : wait_([this](HWND box) {
          --expected_;
          text_ = WindowText(::GetDlgItem(box, 0xFFFF));
          ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }) {}
  std::string Text() const { return platform::Utf8Text(text_); }

  // How many boxes are awaited by a BoxAnswer now.
  static int Expected() { return expected_; }

 private:
  static inline int expected_ = 0;
  int counted_ = ++expected_;
  std::wstring text_;
  WhenShown wait_;
};

// Each case starts from a program without stored settings or presets, its lists in a folder of
// its own.
class Win32DialogsTest : public testutil::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
    ASSERT_NE(::SetEnvironmentVariableW(L"APPDATA", platform::WideText(data_.path()).c_str()), 0);
  }
  void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey); }

  // Opens the Settings dialog, runs `steps` on it and closes it with Cancel if they left it open.
  // A message box that no step awaits fails the case and is answered, so that none hangs it.
  static void WithSheet(const std::function<void(HWND)>& steps) {
    bool shown = false;
    HWND opened = nullptr;
    const WhenShown wait([&](HWND sheet) {
      shown = true;
      opened = sheet;
      steps(sheet);
      if (::IsWindow(sheet) && ::IsWindowVisible(sheet)) Press(sheet, PSBTN_CANCEL);
    });
    unexpected_sheet_ = &opened;
    const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 50, AnswerUnexpectedBox);
    ShowHedderSakujoForm(nullptr);
    ::KillTimer(nullptr, watchdog);
    EXPECT_TRUE(shown);
  }

  static void CALLBACK AnswerUnexpectedBox(HWND, UINT, UINT_PTR, DWORD) {
    if (BoxAnswer::Expected() > 0 || *unexpected_sheet_ == nullptr) return;
    for (HWND box : ThreadDialogs()) {
      if (box == *unexpected_sheet_) continue;
      ADD_FAILURE() << "unexpected message box: "
                    << platform::Utf8Text(WindowText(::GetDlgItem(box, 0xFFFF)));
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  static inline HWND* unexpected_sheet_ = nullptr;

  static void Press(HWND sheet, int button) {
    ::SendMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
  }
  static void ShowPage(HWND sheet, int page) {
    ::SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
  }
  // The control of `id` on whichever page (or the preset panel) holds it.
  static HWND Control(HWND sheet, int id) {
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (const HWND control = ::GetDlgItem(child, id)) return control;
    }
    return nullptr;
  }
  // A click or a text typed as the user does it: on the page that shows the control.
  static HWND Reveal(HWND sheet, int id) {
    const HWND control = Control(sheet, id);
    const auto page =
        ::SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(::GetParent(control)), 0);
    if (page >= 0) ShowPage(sheet, static_cast<int>(page));
    return control;
  }
  static void Click(HWND sheet, int id) { ::SendMessageW(Reveal(sheet, id), BM_CLICK, 0, 0); }
  static void Type(HWND sheet, int id, const std::wstring& text) {
    ::SendMessageW(Reveal(sheet, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  static bool Enabled(HWND sheet, int id) { return ::IsWindowEnabled(Control(sheet, id)) != FALSE; }
  static bool Checked(HWND sheet, int id) {
    return ::SendMessageW(Control(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  static int CurrentPage(HWND sheet) {
    const auto page = reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    return static_cast<int>(
        ::SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
  }

  static int HeaderSwitch(std::string_view name) {
    for (std::size_t i = 0; i < std::size(dialog::kHeaderSwitches); ++i) {
      if (dialog::kHeaderSwitches[i].name == name) return IDC_HEADER_SWITCHES + static_cast<int>(i);
    }
    ADD_FAILURE() << "no header switch " << name;
    return 0;
  }
  static int ExtensionSwitch(std::string_view name) {
    for (std::size_t i = 0; i < std::size(dialog::kExtensionSwitches); ++i) {
      if (dialog::kExtensionSwitches[i].name == name) {
        return IDC_EXTENSION_SWITCHES + static_cast<int>(i);
      }
    }
    ADD_FAILURE() << "no extension switch " << name;
    return 0;
  }

  testutil::TempDir data_;
};

TEST_F(Win32DialogsTest, TheRangeControlsFollowThePatternAndTheRange) {
  struct Case {
    int pattern;  // item of RG1
    int range;    // item of RG2
    bool group;
    bool spins[4];
  };
  const Case cases[] = {
      {engine::FileToFile, engine::FromTo, false, {false, false, false, false}},
      {engine::FolderToFolder, engine::AllFiles, true, {false, false, false, false}},
      {engine::FolderToFolder, engine::FromTo, true, {true, true, false, false}},
      {engine::FolderToFile, engine::FirstN, true, {false, false, true, false}},
      {engine::FolderToFile, engine::LastN, true, {false, false, false, true}},
  };
  WithSheet([&](HWND sheet) {
    ShowPage(sheet, dialog::kPatternPage);
    Type(sheet, IDC_SPIN_EDITS + 0, L"7");
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << ", range " << c.range);
      // The range first, so that the pattern's click is the one that decides.
      Click(sheet, IDC_RG1 + 2);
      Click(sheet, IDC_RG2 + 1 + c.range);
      Click(sheet, IDC_RG1 + 1 + c.pattern);
      EXPECT_EQ(FilterSettings.FileFol, c.pattern);
      EXPECT_EQ(FilterSettings.HANNI, c.range);
      EXPECT_EQ(Enabled(sheet, IDC_RG2), c.group);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Enabled(sheet, IDC_SPIN_EDITS + i), c.spins[i]) << i;
      EXPECT_TRUE(Enabled(sheet, IDC_EDIT7));
    }
    // Greyed out, the values stay.
    EXPECT_EQ(WindowText(Control(sheet, IDC_SPIN_EDITS + 0)), L"7");
    EXPECT_EQ(FilterSettings.SE1, 7);
  });
}

TEST_F(Win32DialogsTest, TheExtensionSwitchesFollowWhatTheyDependOn) {
  WithSheet([&](HWND sheet) {
    ShowPage(sheet, dialog::kExtensionPage);
    const int mime_decode = IDC_OTHER_SWITCHES + 3;
    ASSERT_EQ(dialog::kOtherSwitches[3].field, &engine::FilterSettingsRecord::MIME_DECODE);
    const bool decoding = FilterSettings.MIME_DECODE;
    EXPECT_EQ(Enabled(sheet, ExtensionSwitch("MimeAll")), decoding);
    Click(sheet, mime_decode);
    EXPECT_EQ(Enabled(sheet, ExtensionSwitch("MimeAll")), !decoding);

    // DropOthers only where a header's end can be told: a separator that begins a mail at
    // every line leaves none.
    Type(sheet, IDC_EDIT6, L"");
    if (FilterSettings.BODYATEMPTY) Click(sheet, ExtensionSwitch("BodyAtEmpty"));
    if (FilterSettings.HonbunFLAG) Click(sheet, IDC_OTHER_SWITCHES + 1);
    EXPECT_FALSE(Enabled(sheet, ExtensionSwitch("DropOthers")));
    Click(sheet, ExtensionSwitch("BodyAtEmpty"));
    EXPECT_TRUE(FilterSettings.BODYATEMPTY);
    EXPECT_FALSE(Enabled(sheet, ExtensionSwitch("DropOthers")));
    Type(sheet, IDC_EDIT6, L"--");
    EXPECT_TRUE(Enabled(sheet, ExtensionSwitch("DropOthers")));
  });
}

TEST_F(Win32DialogsTest, OkStoresWhatWasTickedAndTypedAndCancelStoresNothing) {
  WithSheet([&](HWND sheet) {
    ShowPage(sheet, dialog::kHeaderPage);
    Click(sheet, HeaderSwitch("Received"));
    Type(sheet, IDC_TEXT_FIELDS + 0, L"X-Ostrel-Kept");
    Type(sheet, IDC_EDIT6, L"■区切り");
    Press(sheet, PSBTN_OK);
  });
  const std::string section = settings::SettingsSection();
  EXPECT_TRUE(FilterSettings.RECEIVED);
  EXPECT_EQ(settings::ReadStoredText(section, "RECEIVED"), "1");
  EXPECT_EQ(settings::ReadStoredText(section, "sonota1"), "X-Ostrel-Kept");
  EXPECT_EQ(FilterSettings.HonbunSep, "\x81\xA1\x8B\xE6\x90\xD8\x82\xE8");  // Shift_JIS

  // The next opening shows what is stored, on the page shown last; Cancel writes nothing.
  WithSheet([&](HWND sheet) {
    EXPECT_EQ(CurrentPage(sheet), dialog::kOtherPage);
    EXPECT_TRUE(Checked(sheet, HeaderSwitch("Received")));
    EXPECT_EQ(WindowText(Control(sheet, IDC_EDIT6)), L"■区切り");
    Click(sheet, HeaderSwitch("Received"));
    Press(sheet, PSBTN_CANCEL);
  });
  EXPECT_FALSE(FilterSettings.RECEIVED);  // in force for runs until the next opening
  EXPECT_EQ(settings::ReadStoredText(section, "RECEIVED"), "1");
}

TEST_F(Win32DialogsTest, APresetIsSavedUnderItsNameAndLoadedWhenPicked) {
  WithSheet([&](HWND sheet) {
    Type(sheet, IDC_EDIT6, L"--");
    if (FilterSettings.SUBJECT) Click(sheet, HeaderSwitch("Subject"));
    Type(sheet, IDC_COMBOBOX1, L"work");
    Click(sheet, IDC_SPEEDBUTTON3);
    EXPECT_EQ(settings::PresetName, "work");
    Click(sheet, HeaderSwitch("Subject"));
    Type(sheet, IDC_COMBOBOX1, L"home");
    Click(sheet, IDC_SPEEDBUTTON3);
    EXPECT_EQ(settings::PresetList, (std::vector<std::string>{"default", "work", "home"}));

    // Picked from the list, "work" comes back as saved.
    const HWND selector = Control(sheet, IDC_COMBOBOX1);
    ::SendMessageW(selector, CB_SETCURSEL, 1, 0);
    ::SendMessageW(::GetParent(selector), WM_COMMAND, MAKEWPARAM(IDC_COMBOBOX1, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(selector));
    EXPECT_EQ(settings::PresetName, "work");
    EXPECT_FALSE(FilterSettings.SUBJECT);
    EXPECT_FALSE(Checked(sheet, HeaderSwitch("Subject")));
    EXPECT_EQ(WindowText(selector), L"work");

    Click(sheet, IDC_SPEEDBUTTON2);  // deletes "work" from the list, not its settings
    EXPECT_EQ(settings::PresetList, (std::vector<std::string>{"default", "home"}));
    EXPECT_EQ(WindowText(selector), L"");
  });
}

TEST_F(Win32DialogsTest, TheNameFieldTakesOnlyLettersAndDigits) {
  WithSheet([&](HWND sheet) {
    COMBOBOXINFO selector{};
    selector.cbSize = sizeof selector;
    ASSERT_NE(::GetComboBoxInfo(Control(sheet, IDC_COMBOBOX1), &selector), FALSE);
    ::SetWindowTextW(selector.hwndItem, L"");
    for (const wchar_t typed : std::wstring(L"a-B 3\u3042_")) {
      ::SendMessageW(selector.hwndItem, WM_CHAR, typed, 0);
    }
    EXPECT_EQ(WindowText(selector.hwndItem), L"aB3");
    ::SendMessageW(selector.hwndItem, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(WindowText(selector.hwndItem), L"aB");
  });
}

TEST_F(Win32DialogsTest, AnEmptyPresetNameIsAskedFor) {
  WithSheet([&](HWND sheet) {
    Type(sheet, IDC_COMBOBOX1, L"");
    const BoxAnswer answer;
    Click(sheet, IDC_SPEEDBUTTON3);
    EXPECT_EQ(answer.Text(), "名称をつけて下さい");
  });
}

TEST_F(Win32DialogsTest, ARefusedRangeIsShownYellowAndNothingIsStored) {
  WithSheet([&](HWND sheet) {
    ShowPage(sheet, dialog::kOtherPage);
    Click(sheet, IDC_RG1 + 2);
    Click(sheet, IDC_RG2 + 2);
    Type(sheet, IDC_SPIN_EDITS + 0, L"5");
    Type(sheet, IDC_SPIN_EDITS + 1, L"2");
    const BoxAnswer answer;
    Press(sheet, PSBTN_OK);
    EXPECT_EQ(answer.Text(), "数値の指定が間違っています");
    // The sheet stays open on the numbers to fix.
    EXPECT_TRUE(::IsWindowVisible(sheet));
    EXPECT_EQ(CurrentPage(sheet), dialog::kPatternPage);
    EXPECT_EQ(::GetFocus(), Control(sheet, IDC_SPIN_EDITS + 0));
  });
  EXPECT_EQ(settings::ReadStoredText(settings::SettingsSection(), "SE1"), std::nullopt);
  EXPECT_EQ(FilterSettings.SE1, 5);  // in force for runs all the same
}

TEST_F(Win32DialogsTest, TheArrowsStepTheNumberAndAnyOtherTextCountsAsNought) {
  WithSheet([&](HWND sheet) {
    ShowPage(sheet, dialog::kPatternPage);
    const HWND edit = Control(sheet, IDC_SPIN_EDITS + 2);
    Type(sheet, IDC_SPIN_EDITS + 2, L"abc");
    EXPECT_EQ(FilterSettings.SE3, 0);
    Type(sheet, IDC_SPIN_EDITS + 2, L"2147483647");
    NMUPDOWN up{};
    up.hdr.hwndFrom = Control(sheet, IDC_SPIN_ARROWS + 2);
    up.hdr.idFrom = IDC_SPIN_ARROWS + 2;
    up.hdr.code = UDN_DELTAPOS;
    up.iDelta = -1;  // the arrows count downwards: the upper arrow gives -1
    ::SendMessageW(::GetParent(edit), WM_NOTIFY, up.hdr.idFrom, reinterpret_cast<LPARAM>(&up));
    EXPECT_EQ(FilterSettings.SE3, 2147483647);  // no further than 32 bits
    up.iDelta = 1;
    ::SendMessageW(::GetParent(edit), WM_NOTIFY, up.hdr.idFrom, reinterpret_cast<LPARAM>(&up));
    EXPECT_EQ(WindowText(edit), L"2147483646");
    EXPECT_EQ(FilterSettings.SE3, 2147483646);
  });
}

TEST_F(Win32DialogsTest, ACharacterShiftJisCannotHoldIsRefused) {
  WithSheet([&](HWND sheet) {
    ShowPage(sheet, dialog::kOtherPage);
    Type(sheet, IDC_EDIT6, L"--");
    const BoxAnswer answer;
    Type(sheet, IDC_EDIT6, L"--\U0001F600");
    EXPECT_EQ(answer.Text(), "「\U0001F600」はShift_JISで表せないため使えません");
    EXPECT_EQ(WindowText(Control(sheet, IDC_EDIT6)), L"--");
    EXPECT_EQ(FilterSettings.HonbunSep, "--");
  });
}

// F1 on any control of the sheet, on a page or on the preset panel, opens the dialog's topic.
TEST_F(Win32DialogsTest, F1OpensTheSettingsTopic) {
  const RecordedHelp help;
  WithSheet([&](HWND sheet) {
    PressF1(Reveal(sheet, IDC_EDIT6));
    PressF1(Control(sheet, IDC_COMBOBOX1));
  });
  EXPECT_EQ(help.urls, (std::vector<std::wstring>{help.Topic(5), help.Topic(5)}));
}

TEST_F(Win32DialogsTest, ThePresetNameAndItsButtonShowTheirTips) {
  WithSheet([](HWND sheet) {
    const HWND selector = Control(sheet, IDC_COMBOBOX1);
    const HWND panel = ::GetParent(selector);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_NE(::GetComboBoxInfo(selector, &parts), FALSE);
    // In the user's language, as the captions.
    EXPECT_EQ(TipOf(panel, parts.hwndItem), DialogText(dialog::kPresetNameTip, EnglishUi()));
    EXPECT_EQ(TipOf(panel, Control(sheet, IDC_SPEEDBUTTON3)),
              DialogText(dialog::kAddPresetTip, EnglishUi()));
    EXPECT_EQ(TipOf(panel, Control(sheet, IDC_SPEEDBUTTON2)), L"");
  });
}

TEST(Win32AboutBox, F1OpensTheAboutTopic) {
  const RecordedHelp help;
  const WhenShown wait([&](HWND box) {
    PressF1(::GetDlgItem(box, IDOK));
    ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  ShowForm2(nullptr);
  EXPECT_EQ(help.urls, std::vector<std::wstring>{help.Topic(9)});
}

TEST(Win32AboutBox, ShowsTheVersionAndClosesWithOk) {
  std::wstring version_line;
  const WhenShown wait([&](HWND box) {
    EXPECT_EQ(WindowText(box), L"Ostrel");
    version_line = WindowText(::GetDlgItem(box, IDC_FORM2_LABEL1));
    ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  ShowForm2(nullptr);
  EXPECT_EQ(platform::Utf8Text(version_line), "Ostrel " + std::string(kVersion));
}

}  // namespace
}  // namespace ostrel::win32
