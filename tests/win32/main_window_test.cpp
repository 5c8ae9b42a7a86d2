// The Win32 main window, created for real and driven with messages as a user drives it: typed
// paths, a run to completion and its bytes beside ostrel-cli.exe's, Cancel, the append
// question, a drop, widening, the stored position and the keys.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/windows_api.h"
#include "settings/settings_store.h"
#include "tests/testutil/program_state.h"
#include "tests/testutil/temp_dir.h"
#include "tests/win32/message_box_answerer.h"
#include "win32/help.h"
#include "win32/main_window.h"

namespace ostrel::win32 {
namespace {

using engine::FilterSettings;
using platform::WideText;
using testutil::TempDir;

constexpr char kSeparator[] = "----------";
// Two mails: an encoded Subject (テスト in JIS), a JIS body line, headers that go by default.
constexpr char kMail[] =
    "Received: from mx.example.com\r\n"
    "From: a@example.com\r\n"
    "Subject: =?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=\r\n"
    "X-Mailer: Mailer 1.0\r\n"
    "\r\n"
    "\x1b$B%F%9%H\x1b(B body\r\n"
    "----------\r\n"
    "From: b@example.com\r\n"
    "Message-ID: <1@example.com>\r\n"
    "\r\n"
    "second body\r\n";

void Click(HWND button) { ::SendMessageW(button, BM_CLICK, 0, 0); }

// What a click delivers, posted: the run's first pump hands it to the window.
void PostClick(HWND button) {
  ::PostMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

bool Visible(HWND window) { return ::IsWindowVisible(window) != FALSE; }

RECT ScreenRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// A key pressed in `window`, through the window's own key handling.
void PressKey(TForm1& form, HWND window, WPARAM key) {
  MSG message{window, WM_KEYDOWN, key, 0, 0, {}};
  if (!form.TakeDialogMessage(message)) ::DispatchMessageW(&message);
}

// The exit code of ostrel-cli.exe run with `arguments`.
DWORD RunCli(const std::wstring& arguments) {
  std::wstring line = L"\"" + WideText(OSTREL_CLI) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &process) == FALSE) {
    ADD_FAILURE() << "ostrel-cli.exe did not start";
    return ~DWORD{0};
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  return status;
}

std::wstring Quoted(const std::string& path) { return L"\"" + WideText(path) + L"\""; }

class Win32MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program: the folder browser and drops need OLE.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    testutil::ResetProgramState();
    // The data folder of this test alone, and no stored position.
    ::SetEnvironmentVariableW(L"APPDATA", WideText(data_.path()).c_str());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Halvorne");
  }
  void TearDown() override {
    CloseProgram();
    ::OleUninitialize();
  }

  // The window goes, and with it the end of the message loop it asks for, which would end the
  // next window's message boxes at once.
  void CloseProgram() {
    form_.reset();
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  TForm1& StartProgram() {
    CloseProgram();
    form_ = std::make_unique<TForm1>();
    // A separator, as a user's settings hold one; no window opens the result.
    FilterSettings.HonbunSep = kSeparator;
    FilterSettings.OpenCheck = false;
    form_->Show();
    return *form_;
  }

  std::string Work(const std::string& name) const { return work_.Path(name); }

  TempDir data_;
  TempDir work_;
  MessageBoxAnswerer answerer_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(Win32MainWindow, StartsEmptyWithCaptionsAndHiddenCounters) {
  TForm1& form = StartProgram();
  EXPECT_EQ(WindowText(form.Handle()), "Ostrel");
  const std::pair<HWND, const char*> captions[] = {
      {form.Label1, "Input "},   {form.Label2, "Output"},     {form.BitBtn5, "&Browse"},
      {form.BitBtn6, "B&rowse"}, {form.CancelBtn, "&Cancel"}, {form.BitBtn3, "&Setup"},
      {form.BitBtn4, "S&tart"},  {form.BitBtn2, "&About"},    {form.BitBtn1, "&Exit"},
      {form.Label4, "0"},
  };
  for (const auto& [control, caption] : captions) EXPECT_EQ(WindowText(control), caption);
  EXPECT_EQ(WindowText(form.ComboBox1), "");
  EXPECT_EQ(WindowText(form.ComboBox2), "");
  EXPECT_FALSE(Visible(form.Label4) || Visible(form.Label5) || Visible(form.CancelBtn));
  EXPECT_EQ(ScreenRect(form.Handle()).left, 0);
  EXPECT_EQ(ScreenRect(form.Handle()).top, 0);
  EXPECT_TRUE(testutil::Exists(data_.Path("Halvorne/Hakot.DAT")));
  EXPECT_TRUE(testutil::Exists(data_.Path("Halvorne/sukuri.DAT")));
  EXPECT_TRUE(answerer_.texts.empty());
}

// The bytes a run of the window writes are those ostrel-cli.exe writes with the same settings.
TEST_F(Win32MainWindow, RunWritesWhatTheCommandLineWrites) {
  struct Case {
    const char* set;  // the settings, as ostrel-cli takes them
    void (*apply)();  // and as the Settings dialog leaves them
  };
  const Case cases[] = {
      {"", [] {}},
      {"--set MIME_DECODE=1 --set JisSjis=1",
       [] { FilterSettings.MIME_DECODE = FilterSettings.JisSjis = true; }},
      {"--set RECEIVED=1 --set XMAILER=1 --set UTF8OUT=1 --set MIME_DECODE=1",
       [] {
         FilterSettings.RECEIVED = FilterSettings.XMAILER = true;
         FilterSettings.UTF8OUT = FilterSettings.MIME_DECODE = true;
       }},
  };
  const std::string input = work_.Write("mail.txt", kMail);
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    engine::FilterSettings = {};
    TForm1& form = StartProgram();
    c.apply();
    const std::string window_output = Work("window" + std::to_string(run) + ".txt");
    const std::string cli_output = Work("cli" + std::to_string(run++) + ".txt");
    SetWindowText(form.ComboBox1, input);
    SetWindowText(form.ComboBox2, window_output);
    answerer_.texts.clear();
    Click(form.BitBtn4);
    EXPECT_EQ(answerer_.texts, std::vector<std::string>{"完了しました"});

    EXPECT_EQ(RunCli(L"--defaults --set HonbunSep=" + WideText(kSeparator) + L" " +
                     WideText(c.set) + L" " + Quoted(input) + L" " + Quoted(cli_output)),
              0u);
    const std::string written = testutil::ReadFile(window_output);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, testutil::ReadFile(cli_output));
    // The run went into the recent lists, and the window is idle again.
    EXPECT_EQ(WindowText(form.ComboBox1), input);
    EXPECT_EQ(::SendMessageW(form.ComboBox2, CB_GETCOUNT, 0, 0), run);
    EXPECT_EQ(WindowText(form.Label4), "0");
    EXPECT_FALSE(Visible(form.Label4) || Visible(form.CancelBtn));
  }
}

// A name the recent list holds in another case, or longer, does not take the typed one's place.
TEST_F(Win32MainWindow, TypedPathsRunAsTyped) {
  work_.Write("in/Mail.txt", kMail);
  work_.Write("inbox.txt.bak", kMail);
  TForm1& form = StartProgram();
  form.ReplacePathItems(batch::PathBox::ComboBox1, {Work("in/Mail.txt"), Work("inbox.txt.bak")});
  SetWindowText(form.ComboBox2, Work("out.txt"));
  for (const std::string& typed : {Work("in/mail2.txt"), Work("inbox.txt")}) {
    SetWindowText(form.ComboBox1, typed);
    answerer_.texts.clear();
    PressKey(form, ::GetWindow(form.ComboBox1, GW_CHILD), VK_RETURN);  // Enter: Start
    EXPECT_EQ(WindowText(form.ComboBox1), typed);
    ASSERT_EQ(answerer_.texts.size(), 1u);
    // Neither file exists: the run is refused for the typed name.
    EXPECT_EQ(answerer_.texts[0].rfind("指定されたファイル \n" + typed + "は存在しません", 0), 0u)
        << answerer_.texts[0];
  }
  EXPECT_FALSE(testutil::Exists(Work("out.txt")));
}

TEST_F(Win32MainWindow, CancelStopsTheRunAndLeavesNoOutput) {
  std::string long_mail;
  for (int i = 0; i < 3000; ++i) long_mail += kMail;
  work_.Write("in/a.txt", long_mail);
  work_.Write("in/b.txt", long_mail);
  TForm1& form = StartProgram();
  FilterSettings.FileFol = engine::FolderToFile;
  SetWindowText(form.ComboBox1, Work("in"));
  SetWindowText(form.ComboBox2, Work("all.txt"));
  PostClick(form.CancelBtn);
  Click(form.BitBtn4);

  EXPECT_TRUE(engine::RunContext.CancelRequested);
  EXPECT_EQ(answerer_.texts, std::vector<std::string>{"中断しました"});
  EXPECT_FALSE(testutil::Exists(Work("all.txt")));
  EXPECT_EQ(testutil::ReadFile(data_.Path("Halvorne/Hakot.DAT")), "");
  EXPECT_FALSE(Visible(form.Label4) || Visible(form.Label5) || Visible(form.CancelBtn));
}

TEST_F(Win32MainWindow, AppendQuestionAnsweredYesOrNo) {
  const std::string input = work_.Write("in.txt", kMail);
  const struct {
    int answer;
    bool appended;
  } cases[] = {{IDNO, false}, {IDYES, true}};
  for (const auto& c : cases) {
    const std::string output = work_.Write("out.txt", "old\r\n");
    TForm1& form = StartProgram();
    SetWindowText(form.ComboBox1, input);
    SetWindowText(form.ComboBox2, output);
    answerer_.texts.clear();
    answerer_.answers = {c.answer};
    Click(form.BitBtn4);
    const std::string written = testutil::ReadFile(output);
    ASSERT_FALSE(answerer_.texts.empty());
    EXPECT_NE(answerer_.texts[0].find(output), std::string::npos) << answerer_.texts[0];
    if (c.appended) {
      EXPECT_EQ(answerer_.texts.back(), "完了しました");
      EXPECT_EQ(written.rfind("old\r\nFrom: a@example.com\r\n", 0), 0u) << written;
    } else {
      EXPECT_EQ(answerer_.texts.size(), 1u);
      EXPECT_EQ(written, "old\r\n");
    }
  }
}

// A file or folder dropped anywhere on the window goes into the Input box, names in any script.
TEST_F(Win32MainWindow, DroppedPathGoesIntoTheInputBox) {
  TForm1& form = StartProgram();
  const std::string dropped = work_.Write("受信箱 é/mail.txt", kMail);
  const std::wstring name = WideText(dropped);
  const std::size_t bytes = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
  const HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
  auto* files = static_cast<DROPFILES*>(::GlobalLock(memory));
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), name.c_str(),
              name.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  ::SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(WindowText(form.ComboBox1), dropped);
  EXPECT_EQ(WindowText(form.ComboBox2), "");
}

// Wider is allowed: the path boxes take the width, the buttons keep to the right edge; the height
// stays.
TEST_F(Win32MainWindow, WideningGrowsThePathBoxesOnly) {
  TForm1& form = StartProgram();
  const RECT before = ScreenRect(form.Handle());
  const RECT box = ScreenRect(form.ComboBox1);
  const RECT exit = ScreenRect(form.BitBtn1);
  const RECT label = ScreenRect(form.Label1);
  ::SetWindowPos(form.Handle(), nullptr, 0, 0, before.right - before.left + 200,
                 before.bottom - before.top + 50, SWP_NOMOVE | SWP_NOZORDER);
  const RECT after = ScreenRect(form.Handle());
  EXPECT_EQ(after.right - after.left, before.right - before.left + 200);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(ScreenRect(form.ComboBox1).right - ScreenRect(form.ComboBox1).left,
            box.right - box.left + 200);
  EXPECT_EQ(ScreenRect(form.BitBtn1).left, exit.left + 200);
  EXPECT_EQ(ScreenRect(form.Label1).left, label.left);
  // Narrower than it opened it does not go.
  ::SetWindowPos(form.Handle(), nullptr, 0, 0, 50, 20, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(ScreenRect(form.Handle()).right - ScreenRect(form.Handle()).left,
            before.right - before.left);
}

// Exit, and Esc which presses it, store the position; the close box does not.
TEST_F(Win32MainWindow, ExitStoresThePositionTheCloseBoxDoesNot) {
  const auto move_and = [this](POINT to, auto close) {
    TForm1& form = StartProgram();
    ::SetWindowPos(form.Handle(), nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    close(form);
    EXPECT_EQ(form.Handle(), nullptr);
  };
  const auto opens_at = [this] {
    TForm1& form = StartProgram();
    const RECT frame = ScreenRect(form.Handle());
    return POINT{frame.left, frame.top};
  };
  move_and({120, 80}, [](TForm1& form) { Click(form.BitBtn1); });
  EXPECT_EQ(opens_at().x, 120);
  move_and({40, 30}, [](TForm1& form) { ::SendMessageW(form.Handle(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(opens_at().y, 80);
  move_and({60, 50}, [](TForm1& form) { PressKey(form, form.BitBtn3, VK_ESCAPE); });
  EXPECT_EQ(opens_at().x, 60);
  EXPECT_TRUE(answerer_.texts.empty());
}

TEST_F(Win32MainWindow, FolderMaskFollowsTheExtensionAtFirstShow) {
  FilterSettings.Kakuchoshi = "log";
  form_ = std::make_unique<TForm1>();
  EXPECT_EQ(settings::FolderMask, "*.*");
  form_->Show();
  EXPECT_EQ(settings::FolderMask, "*.log");
}

// Under the folder patterns Browse gives the folder browser the box's folder to open at; Cancel
// keeps the box as it was, OK puts the chosen folder into it. (Whether the shell opens there is
// the shell's part: wine's sometimes does not.)
TEST_F(Win32MainWindow, BrowseGivesTheBoxToTheFolderBrowser) {
  work_.Write("mail/sub/a.txt", "");
  const std::string folder = Work("mail");
  TForm1& form = StartProgram();
  FilterSettings.FileFol = engine::FolderToFolder;
  std::string opened_at;
  WPARAM answer = IDCANCEL;
  form.BrowseFolder1.OnInitialized = [&](TBrowseFolder& sender, HWND dialog) {
    opened_at = sender.Directory;
    ::PostMessageW(dialog, WM_COMMAND, answer, 0);
  };
  SetWindowText(form.ComboBox1, folder);
  Click(form.BitBtn5);
  EXPECT_EQ(opened_at, folder);
  EXPECT_EQ(WindowText(form.ComboBox1), folder);

  answer = IDOK;
  Click(form.BitBtn5);
  EXPECT_FALSE(WindowText(form.ComboBox1).empty());
  EXPECT_EQ(WindowText(form.ComboBox1), form.BrowseFolder1.SelectedPath());
  EXPECT_TRUE(answerer_.texts.empty());
}

// F1 opens the help at the window's topic; where the program has none beside it, it says so.
TEST_F(Win32MainWindow, F1WithoutAHelpFileSaysSo) {
  TForm1& form = StartProgram();
  PressKey(form, form.BitBtn4, VK_F1);
  EXPECT_EQ(answerer_.texts, std::vector<std::string>{"ヘルプファイルが見つかりません。"});
}

TEST(Win32Help, UrlPointsAtTheTopic) {
  EXPECT_EQ(HelpUrl(L"C:\\Program Files\\Ostrel\\bin\\help\\index.html", 5),
            L"file:///C:/Program%20Files/Ostrel/bin/help/index.html#context-5");
  EXPECT_EQ(HelpUrl(L"D:\\50%\\#1\\index.html", 1), L"file:///D:/50%25/%231/index.html#context-1");
}

}  // namespace
}  // namespace ostrel::win32
