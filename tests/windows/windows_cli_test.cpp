// ostrel-cli.exe as a user's shell runs it: bytes through "-", messages as UTF-8 into pipes,
// exit codes, a preset written with `reg add`, a kill and a Ctrl-Break during a run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/windows_api.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel {
namespace {

using platform::RealFileSystem;
using platform::UniqueHandle;
using platform::WideText;
using testutil::TempDir;

struct Pipe {
  UniqueHandle read;
  UniqueHandle write;
};

// A pipe whose `child_end` (read or write) the child inherits.
Pipe MakePipe(bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  EXPECT_NE(::CreatePipe(&read, &write, &inherit, 0), 0);
  Pipe pipe{UniqueHandle(read), UniqueHandle(write)};
  ::SetHandleInformation(child_reads ? pipe.write.get() : pipe.read.get(), HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

std::string ReadAll(HANDLE handle) {
  std::string bytes;
  char block[65536];
  DWORD got = 0;
  while (::ReadFile(handle, block, sizeof block, &got, nullptr) != 0 && got > 0) {
    bytes.append(block, got);
  }
  return bytes;
}

// A child process with its standard streams on pipes.
class Child {
 public:
  explicit Child(const std::wstring& command_line, DWORD flags = 0)
      : in_(MakePipe(true)), out_(MakePipe(false)), err_(MakePipe(false)) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_.read.get();
    startup.hStdOutput = out_.write.get();
    startup.hStdError = err_.write.get();
    std::wstring line = command_line;
    PROCESS_INFORMATION info{};
    created_ = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                nullptr, &startup, &info) != 0;
    EXPECT_TRUE(created_) << platform::Utf8Text(command_line);
    if (!created_) return;
    process_ = UniqueHandle(info.hProcess);
    ::CloseHandle(info.hThread);
    id_ = info.dwProcessId;
    in_.read.Reset();
    out_.write.Reset();
    err_.write.Reset();
    out_reader_ = std::thread([this] { out_text_ = ReadAll(out_.read.get()); });
    err_reader_ = std::thread([this] { err_text_ = ReadAll(err_.read.get()); });
  }
  ~Child() {
    if (process_) ::TerminateProcess(process_.get(), 9);
    CloseInput();
    if (out_reader_.joinable()) out_reader_.join();
    if (err_reader_.joinable()) err_reader_.join();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // False once the child has stopped reading.
  bool Write(std::string_view bytes) {
    DWORD written = 0;
    return ::WriteFile(in_.write.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) != 0;
  }
  void CloseInput() { in_.write.Reset(); }
  bool Exited() const { return ::WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }
  void Kill() { ::TerminateProcess(process_.get(), 9); }
  DWORD Id() const { return id_; }

  // Waits for the end; its exit code.
  DWORD Wait() {
    CloseInput();
    ::WaitForSingleObject(process_.get(), INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process_.get(), &code);
    process_.Reset();
    out_reader_.join();
    err_reader_.join();
    return code;
  }
  const std::string& Out() const { return out_text_; }
  const std::string& Err() const { return err_text_; }

 private:
  Pipe in_;
  Pipe out_;
  Pipe err_;
  bool created_ = false;
  UniqueHandle process_;
  DWORD id_ = 0;
  std::thread out_reader_;
  std::thread err_reader_;
  std::string out_text_;
  std::string err_text_;
};

// Gives the children started in its lifetime the locale variable LANG=`lang` (none where `lang`
// is null) and neither LC_ALL nor LC_MESSAGES; puts the three back as they were.
class ChildLocale {
 public:
  explicit ChildLocale(const wchar_t* lang) {
    for (const wchar_t* name : kNames) {
      const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
      std::wstring value(size, L'\0');
      if (size > 0) value.resize(::GetEnvironmentVariableW(name, value.data(), size));
      saved_.emplace_back(size > 0, value);
      ::SetEnvironmentVariableW(name, nullptr);
    }
    ::SetEnvironmentVariableW(L"LANG", lang);
  }
  ~ChildLocale() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      ::SetEnvironmentVariableW(kNames[i], saved_[i].first ? saved_[i].second.c_str() : nullptr);
    }
  }
  ChildLocale(const ChildLocale&) = delete;
  ChildLocale& operator=(const ChildLocale&) = delete;

 private:
  static constexpr const wchar_t* kNames[] = {L"LC_ALL", L"LC_MESSAGES", L"LANG"};
  std::vector<std::pair<bool, std::wstring>> saved_;  // whether it was set, and its value
};

std::wstring Cli(const std::wstring& arguments) {
  return L"\"" + WideText(OSTREL_CLI) + L"\" " + arguments;
}

std::wstring Quoted(const std::string& path) { return L"\"" + WideText(path) + L"\""; }

// Mail lines enough for a run that takes a while.
std::string Mails(int count) {
  std::string mails;
  for (int i = 0; i < count; ++i) {
    mails += "From: a@example.jp\r\nSubject: " + std::to_string(i) + "\r\n\r\nbody\r\n--\r\n";
  }
  return mails;
}

// Waits until the folder holds the hidden file of an output being written.
bool WaitForPendingOutput(const std::string& folder) {
  for (int tries = 0; tries < 6000; ++tries) {
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW(WideText(folder + "\\.out.txt.ostrel-*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      ::FindClose(find);
      return true;
    }
    ::Sleep(10);
  }
  return false;
}

TEST(WindowsCli, StandardStreamsCarryBytesAsTheyAre) {
  // LF line ends (--mbox) and a Ctrl-Z, which text mode would end the input at.
  const std::string mbox =
      "From a@example.jp Mon Dec 21 10:00:00 2026\nSubject: s\n\nbody \x1a line\nlast\n";
  Child child(Cli(L"--defaults --mbox - -"));
  child.Write(mbox);
  EXPECT_EQ(child.Wait(), 0U) << child.Err();
  EXPECT_NE(child.Out().find("\nbody \x1a line\nlast\n"), std::string::npos) << child.Out();
  EXPECT_EQ(child.Out().find('\r'), std::string::npos) << "an LF became CR LF";
}

TEST(WindowsCli, ExitCodesAndUtf8MessagesIntoPipes) {
  const TempDir dir;
  const ChildLocale japanese(L"ja_JP.UTF-8");
  {
    Child missing(Cli(L"--defaults --set HonbunSep=-- " + Quoted(dir.Path("なし.txt")) + L" " +
                      Quoted(dir.Path("out.txt"))));
    EXPECT_EQ(missing.Wait(), 1U);
    EXPECT_NE(missing.Err().find("なし.txt"), std::string::npos) << missing.Err();
    EXPECT_NE(missing.Err().find("は存在しません"), std::string::npos) << missing.Err();
  }
  {
    Child usage(Cli(L"--no-such-option"));
    EXPECT_EQ(usage.Wait(), 2U);
    EXPECT_TRUE(usage.Err().starts_with("ostrel-cli: ")) << usage.Err();
  }
  {
    Child unwritable(
        Cli(L"--defaults --set HonbunSep=-- - " + Quoted(dir.Path("no/such/out.txt"))));
    unwritable.Write(Mails(1));
    EXPECT_EQ(unwritable.Wait(), 3U);
    EXPECT_NE(unwritable.Err().find("ファイルを書き込めません"), std::string::npos)
        << unwritable.Err();
  }
}

// A locale variable set for the run decides the texts; without one, the user's display
// language does, English unless it is Japanese.
TEST(WindowsCli, TextsFollowALocaleVariableElseTheDisplayLanguage) {
  const TempDir dir;
  const bool japanese_display = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
  const struct {
    const wchar_t* lang;
    bool english;
  } cases[] = {
      {L"ja_JP.UTF-8", false},
      {L"C", false},
      {L"en_US.UTF-8", true},
      {nullptr, !japanese_display},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang ? platform::Utf8Text(c.lang) : "no LANG");
    const ChildLocale locale(c.lang);
    Child missing(Cli(L"--defaults --set HonbunSep=-- " + Quoted(dir.Path("none.txt")) + L" " +
                      Quoted(dir.Path("out.txt"))));
    EXPECT_EQ(missing.Wait(), 1U);
    EXPECT_NE(missing.Err().find(c.english ? "does not exist" : "は存在しません"),
              std::string::npos)
        << missing.Err();
  }
}

TEST(WindowsCli, APresetWrittenWithRegAddIsWhatShowPrints) {
  const TempDir appdata;
  ASSERT_NE(::SetEnvironmentVariableW(L"APPDATA", WideText(appdata.path()).c_str()), 0);
  appdata.Write("Halvorne/DUZEDAVO.DAT", "Work\r\n");
  ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Halvorne");
  for (const std::wstring& value :
       {std::wstring(L"/v HonbunSep /t REG_SZ /d \u2015\u2015\u2015"),
        std::wstring(L"/v XPRIORITY /t REG_SZ /d 1"),
        std::wstring(L"/v sonota1 /t REG_SZ /d X-\u30E1\u30FC\u30EB")}) {
    Child reg(L"reg.exe add HKCU\\Software\\Halvorne\\Kelvane\\Work " + value + L" /f");
    ASSERT_EQ(reg.Wait(), 0U) << reg.Err();
  }
  Child show(Cli(L"--preset Work --show"));
  EXPECT_EQ(show.Wait(), 0U) << show.Err();
  ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Halvorne");
  EXPECT_NE(show.Out().find("\nHonbunSep=―――\n"), std::string::npos) << show.Out();
  EXPECT_NE(show.Out().find("\nXPriority=1\n"), std::string::npos) << show.Out();
  EXPECT_NE(show.Out().find("\nsonota1=X-メール\n"), std::string::npos) << show.Out();
  EXPECT_EQ(show.Out().find('\r'), std::string::npos);
}

// An append keeps the old bytes exactly (a lone CR stays one) and replaces the file it holds
// locked; a run in place leaves the input's bytes under the backup's name.
TEST(WindowsCli, AnAppendAndARunInPlaceKeepTheBytesTheUserHad) {
  const TempDir dir;
  const std::string mail = Mails(2);
  const std::string input = dir.Write("in.txt", mail);
  const std::string old_output = "kept\rline\r\n";
  const std::string output = dir.Write("all.txt", old_output);
  Child append(
      Cli(L"--defaults --set HonbunSep=-- --append " + Quoted(input) + L" " + Quoted(output)));
  ASSERT_EQ(append.Wait(), 0U) << append.Err();
  const std::string appended = dir.Read("all.txt");
  EXPECT_TRUE(appended.starts_with(old_output)) << appended;
  EXPECT_GT(appended.size(), old_output.size());

  Child in_place(Cli(L"--defaults --set HonbunSep=-- " + Quoted(input) + L" " + Quoted(input)));
  ASSERT_EQ(in_place.Wait(), 0U) << in_place.Err();
  EXPECT_EQ(dir.Read("in.txt.bak"), mail);
  EXPECT_TRUE(RealFileSystem().FileExists(input));
  EXPECT_FALSE(RealFileSystem().SameFile(input, dir.Path("in.txt.bak")));
}

TEST(WindowsCli, AKillDuringARunLeavesTheOldOutputAndNothingElse) {
  const TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  Child child(Cli(L"--defaults --set HonbunSep=-- - " + Quoted(target)));
  child.Write(Mails(1000));
  ASSERT_TRUE(WaitForPendingOutput(dir.path()));
  child.Kill();
  child.Wait();
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(dir.Read("out.txt"), "old");
}

TEST(WindowsCli, CtrlBreakCancelsWithExitOneAndLeavesNothing) {
  const ChildLocale japanese(L"ja_JP.UTF-8");
  // The event goes through a console the child shares: the test's own, or a new one. Wine 8
  // gives a test run none that takes control events (GenerateConsoleCtrlEvent fails), even on
  // a terminal: the case then skips.
  ::AllocConsole();
  const TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  Child child(Cli(L"--defaults --set HonbunSep=-- - " + Quoted(target)), CREATE_NEW_PROCESS_GROUP);
  child.Write(Mails(100));
  ASSERT_TRUE(WaitForPendingOutput(dir.path()));
  if (::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, child.Id()) == 0) {
    GTEST_SKIP() << "the console takes no Ctrl-Break: error " << ::GetLastError();
  }
  // More mail until the run stops reading: the cancel comes at a line, whenever the handler ran.
  const std::string more = Mails(100);
  for (int rounds = 0; rounds < 100000 && !child.Exited() && child.Write(more); ++rounds) {
  }
  EXPECT_EQ(child.Wait(), 1U) << child.Err();
  EXPECT_NE(child.Err().find("中断しました"), std::string::npos) << child.Err();
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(dir.Read("out.txt"), "old");
}

}  // namespace
}  // namespace ostrel
