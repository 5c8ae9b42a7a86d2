#include "engine/file_pass.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec/rfc2047.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/appended_output.h"
#include "platform/deferred_commits.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/io_error.h"
#include "tests/testutil/bytes.h"
#include "tests/testutil/recording_ui.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::engine {
namespace {

using Lines = std::vector<std::string>;
using testutil::Bytes;
using testutil::Exists;
using testutil::Hex;
using testutil::ReadFile;

const std::string kCancelled = "中断しました";
const std::string kNoBackup = "バックアップを作成できないため、入力ファイルを上書きしません";

// The real file system with chosen operations made to fail.
class FaultyFileSystem final : public platform::ForwardingFileSystem {
 public:
  bool fail_open = false;
  std::size_t fail_read_after = std::string::npos;  // bytes handed out before reading fails
  bool fail_commit = false;
  bool fail_write = false;
  std::function<void()> before_commit = [] {};  // called as an output is about to be named

  std::unique_ptr<platform::InputFile> OpenForReading(const std::string& path) override {
    if (fail_open) throw IoError("ファイルを開けません: " + path + "\nPermission denied");
    return std::make_unique<FaultyInput>(inner().OpenForReading(path), fail_read_after);
  }
  std::unique_ptr<platform::OutputFile> ReplaceFile(const std::string& path) override {
    return std::make_unique<FaultyOutput>(inner().ReplaceFile(path), fail_write, fail_commit, path,
                                          before_commit);
  }

 private:
  class FaultyInput final : public platform::InputFile {
   public:
    FaultyInput(std::unique_ptr<platform::InputFile> real, std::size_t fail_after)
        : real_(std::move(real)), left_(fail_after) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (left_ == 0) throw IoError("ファイルを読み込めません: mail.txt\nInput/output error");
      const std::size_t got = real_->Read(buffer, std::min(size, left_));
      if (left_ != std::string::npos) left_ -= got;
      return got;
    }

   private:
    std::unique_ptr<platform::InputFile> real_;
    std::size_t left_;
  };

  class FaultyOutput final : public platform::OutputFile {
   public:
    FaultyOutput(std::unique_ptr<platform::OutputFile> real, bool fail_write, bool fail_commit,
                 std::string path, std::function<void()> before_commit)
        : real_(std::move(real)),
          fail_write_(fail_write),
          fail_commit_(fail_commit),
          path_(std::move(path)),
          before_commit_(std::move(before_commit)) {}
    void Write(std::string_view bytes) override {
      if (fail_write_) ThrowNoSpace();
      real_->Write(bytes);
    }
    void Commit() override {
      before_commit_();
      if (fail_commit_) ThrowNoSpace();
      real_->Commit();
    }

   private:
    [[noreturn]] void ThrowNoSpace() const {
      throw IoError("ファイルを書き込めません: " + path_ + "\nNo space left on device");
    }

    std::unique_ptr<platform::OutputFile> real_;
    bool fail_write_;
    bool fail_commit_;
    std::string path_;
    std::function<void()> before_commit_;
  };
};

std::string LongMail(std::string& kept);

std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const IoError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no IoError";
  return "";
}

class FilePassTest : public testutil::StateFixture {
 protected:
  void SetUp() override { Reset(); }

  static void Reset() {
    testutil::ResetProgramState();
    FilterSettings.HonbunSep = "----------";
  }

  // Points the pass and the two path boxes at the files `in` and `out` of the test folder.
  void UseFiles(const std::string& in, const std::string& out) {
    RunContext.InputPath = ui.input_text = dir.Path(in);
    RunContext.OutputPath = ui.output_text = dir.Path(out);
  }

  std::string Pass(const std::string& carry_line = "carry") {
    return FilePass(carry_line, ui, AutoSjisConv1);
  }

  // A folder run over the folder `mail` into itself, as the batch run drives the pass.
  void RunFolderOverItself(const std::vector<std::string>& names) {
    ui.input_text = ui.output_text = dir.Path("mail");
    RunContext.FolderListing = names;
    RunContext.FirstIndex = 0;
    RunContext.LastIndex = static_cast<std::int32_t>(names.size()) - 1;
    for (std::int32_t i = RunContext.FirstIndex; i <= RunContext.LastIndex; ++i) {
      RunContext.FileIndex = i;
      RunContext.InBody = false;
      RunContext.InputPath = RunContext.OutputPath =
          dir.Path("mail/" + names[static_cast<std::size_t>(i)]);
      Pass();
    }
  }

  testutil::TempDir dir;
  testutil::RecordingUi ui;
  codec::TAutoSjisConv AutoSjisConv1;
};

TEST_F(FilePassTest, WritesTheKeptLinesEachWithCrLf) {
  struct Case {
    const char* why;
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"CR, CR LF and a last line without an end", "a\rb\r\nc", "a\r\nb\r\nc\r\n"},
      {"0x1A in the second line ends the input", "one\r\ntw\x1Ao\r\nthree\r\n", "one\r\ntw\r\n"},
      {"an empty file gives an empty output", "", ""},
      {"header lines filtered, body kept", "Subject: s\r\nX-Foo: a\r\n\r\nX-Body: b\r\n",
       "Subject: s\r\n\r\nX-Body: b\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Reset();
    dir.Write("in.txt", c.input);
    UseFiles("in.txt", "out.txt");
    Pass();
    EXPECT_EQ(dir.Read("out.txt"), c.output);
    EXPECT_TRUE(RunContext.OutputLines.empty());
  }
  EXPECT_EQ(dir.Read("in.txt"), "Subject: s\r\nX-Foo: a\r\n\r\nX-Body: b\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FilePassTest, LineEndsOfTheInputAreThoseOfTheOutput) {
  struct Case {
    const char* why;
    std::int32_t LINEEND;
    std::string input;
    std::string output;
  };
  const std::string crlf = "Subject: s\r\nX-Foo: a\r\n\r\nX-Body: b\r\n";
  const std::string lf = "Subject: s\nX-Foo: a\n\nX-Body: b\n";
  const Case cases[] = {
      {"the old rule: an LF file is one line", CrLineEnds, "a\nb\n", "a\nb\n\r\n"},
      {"per file: the LF copy of a CR LF file gives its output with LF", LineEndsPerFile, lf,
       "Subject: s\n\nX-Body: b\n"},
      {"per file: a CR LF file as before", LineEndsPerFile, crlf,
       "Subject: s\r\n\r\nX-Body: b\r\n"},
      {"LF for every file: a CR LF file is written with LF", LfLineEnds, crlf,
       "Subject: s\n\nX-Body: b\n"},
      {"LF for every file: a lone CR is an ordinary byte", LfLineEnds, "a\rb", "a\rb\n"},
      {"per file: no line end at all gives CR LF", LineEndsPerFile, "a", "a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Reset();
    FilterSettings.LINEEND = c.LINEEND;
    dir.Write("in.txt", c.input);
    UseFiles("in.txt", "out.txt");
    Pass();
    EXPECT_EQ(dir.Read("out.txt"), c.output);
  }
}

TEST_F(FilePassTest, FolderToFileTakesTheLineEndsOfItsFirstInputThatHasOne) {
  FilterSettings.FileFol = FolderToFile;
  FilterSettings.HonbunSep = "--";
  dir.Write("no_end.txt", "a");
  dir.Write("lf.txt", "b\n");
  dir.Write("crlf.txt", "c\r\n");
  UseFiles("no_end.txt", "out.txt");
  std::string carry = Pass();
  for (const char* name : {"lf.txt", "crlf.txt"}) {
    UseFiles(name, "out.txt");
    carry = Pass(carry);
  }
  WriteOutputLines(dir.Path("out.txt"));
  EXPECT_EQ(dir.Read("out.txt"), "a\na\n--\nb\nb\n--\nc\nc\n--\n");
}

TEST_F(FilePassTest, LinesAlreadyCollectedAreWrittenFirst) {
  dir.Write("in.txt", "");
  UseFiles("in.txt", "out.txt");
  RunContext.OutputLines.Append("old line");
  EXPECT_EQ(Pass("carry"), "carry");
  EXPECT_EQ(dir.Read("out.txt"), "old line\r\n");
}

constexpr std::string_view kCountedLines =
    "Subject: s\r\n"
    "X-Foo: a\r\n"
    " dropped\r\n"
    "\tdropped\r\n"
    "From: f\r\n"
    "\r\n"
    "1\r\n2\r\n3\r\n4\r\n";

TEST_F(FilePassTest, CountsLinesButNotDroppedContinuations) {
  dir.Write("in.txt", kCountedLines);
  UseFiles("in.txt", "out.txt");
  Pass();
  EXPECT_EQ(ui.process_messages_calls, 10u);
  ASSERT_EQ(ui.counter_texts.size(), 8u);
  EXPECT_EQ(ui.counter_texts.front(), "1lines");
  EXPECT_EQ(ui.counter_texts[2], "3lines");  // From: f, after the two dropped lines
  EXPECT_EQ(ui.LastCounterText(), "8lines");
  EXPECT_EQ(RunContext.LineCount, 8);
  EXPECT_EQ(ui.events, Lines{"normal cursor"});
}

// A counter due now and then shows the count of that moment, however far it has moved.
TEST_F(FilePassTest, ACounterDueNowAndThenShowsTheCountOfThatMoment) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "line " + std::to_string(i) + "\r\n";
  dir.Write("in.txt", twelve);
  UseFiles("in.txt", "out.txt");
  ui.line_counter_due = false;
  ui.during_messages = [this](std::size_t call) { ui.line_counter_due = call % 3 == 0; };
  Pass();
  EXPECT_EQ(ui.counter_texts, (Lines{"3lines", "6lines", "9lines", "12lines"}));
}

// A counter that is never due gets its text only at the end of the file; the pass counts and
// writes alike.
TEST_F(FilePassTest, ACounterNeverDueGetsOnlyTheFinalText) {
  dir.Write("in.txt", kCountedLines);
  UseFiles("in.txt", "out.txt");
  ui.line_counter_due = false;
  Pass();
  EXPECT_EQ(ui.process_messages_calls, 10u);
  EXPECT_EQ(ui.counter_texts, Lines{"8lines"});
  EXPECT_EQ(RunContext.LineCount, 8);
  EXPECT_EQ(dir.Read("out.txt"), "Subject: s\r\nFrom: f\r\n\r\n1\r\n2\r\n3\r\n4\r\n");
}

TEST_F(FilePassTest, SettingsChangedDuringThePassApplyFromTheNextLine) {
  dir.Write("in.txt", "Subject: a\r\nSubject: b\r\nX-Note: c\r\n");
  UseFiles("in.txt", "out.txt");
  ui.during_messages = [](std::size_t call) {
    if (call == 2) FilterSettings.SUBJECT = false;
    if (call == 3) FilterSettings.sonota1 = "X-Note";
  };
  Pass();
  EXPECT_EQ(dir.Read("out.txt"), "Subject: a\r\nX-Note: c\r\n");
}

TEST_F(FilePassTest, HandsBackTheLastLineRead) {
  dir.Write("in.txt", "Subject: s\r\nX-Foo: last, though dropped\r\n");
  UseFiles("in.txt", "out.txt");
  EXPECT_EQ(Pass(), "X-Foo: last, though dropped");
}

TEST_F(FilePassTest, ConvertsAndDecodesWhenAskedButMatchesTheLineAsRead) {
  FilterSettings.JisSjis = true;
  FilterSettings.MIME_DECODE = true;
  FilterSettings.CONTENTTYPE = true;
  // JIS "あ" in the body; the same in an encoded word; a charset hidden in an encoded word.
  dir.Write("in.txt", Bytes("1B 24 42 24 22 1B 28 42") + "\r\n" +
                          "Subject: =?iso-2022-jp?b?GyRCJCIbKEI=?=\r\n" +
                          "Content-Type: =?iso-2022-jp?b?dXMtYXNjaWk=?=\r\n");
  UseFiles("in.txt", "out.txt");
  EXPECT_EQ(Hex(Pass()), Hex("Content-Type: us-ascii"));
  // The keep rules saw "iso-2022-jp" in the line as read, so the us-ascii rule did not drop it.
  EXPECT_EQ(Hex(dir.Read("out.txt")), Hex(Bytes("82 A0") + "\r\nSubject: " + Bytes("82 A0") +
                                          "\r\nContent-Type: us-ascii\r\n"));
}

TEST_F(FilePassTest, EncodedWordsOfEveryCharsetOnlyWithBothSwitches) {
  const std::string mail =
      "Subject: =?UTF-8?B?44GC?= =?iso-2022-jp?b?GyRCJCIbKEI=?==?iso-2022-jp?b?GyRCJCIbKEI=?=\r\n";
  struct Case {
    bool MIME_DECODE;
    bool MIMEALL;
    std::string output;
  };
  const Case cases[] = {
      {true, true, "Subject: " + Bytes("82 A0 82 A0 82 A0") + "\r\n"},
      // The old rule: other charsets stay, and two words back to back leave the line alone.
      {true, false, mail},
      {false, true, mail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MIME_DECODE << c.MIMEALL);
    Reset();
    FilterSettings.MIME_DECODE = c.MIME_DECODE;
    FilterSettings.MIMEALL = c.MIMEALL;
    dir.Write("in.txt", mail);
    UseFiles("in.txt", "out.txt");
    Pass();
    EXPECT_EQ(Hex(dir.Read("out.txt")), Hex(c.output));
  }
}

// A decoded CR, LF or NUL would write a header line that the rules never saw (a Bcc they drop,
// say): such words stay encoded in every mode and under every line end.
TEST_F(FilePassTest, DecodedWordsNeverForgeHeaderLines) {
  const std::string mail[] = {
      "Subject: =?iso-2022-jp?b?YQpYLU1haWxlcjogYg==?=",
      "Subject: Bad=?ISO-2022-JP?B?DQpCY2M6IHg=?=Bcc: x@example.com",
      "Subject: =?UTF-8?B?YQpYLU1haWxlcjogYg==?=",
      "Subject: Bad=?UTF-8?Q?=0A?=Bcc: x@example.com",
      "Subject: Bad=?UTF-8?Q?=0D?=Bcc: x@example.com",
      "Subject: =?UTF-8?B?AA==?= =?iso-2022-jp?b?AA==?=",
  };
  for (const bool MIMEALL : {false, true}) {
    for (const std::string line_end : {"\r\n", "\r", "\n"}) {
      SCOPED_TRACE(testing::Message() << MIMEALL << Hex(line_end));
      Reset();
      FilterSettings.MIME_DECODE = true;
      FilterSettings.MIMEALL = MIMEALL;
      std::string file, output;
      for (const std::string& line : mail) {
        file += line + line_end;
        output += line + (line_end == "\n" ? "\n" : "\r\n");
      }
      dir.Write("in.txt", file);
      UseFiles("in.txt", "out.txt");
      Pass();
      EXPECT_EQ(Hex(dir.Read("out.txt")), Hex(output));
    }
  }
}

// A NUL in a line read with JisSjis on is one byte of the line like any other.
TEST_F(FilePassTest, JisSjisKeepsTheBytesAfterANul) {
  FilterSettings.JisSjis = true;
  const std::string nul(1, '\0');
  // The second line is EUC-JP by its bytes before the NUL, and is converted as a whole.
  dir.Write("in.txt", "Subject: s\r\n\r\nbo" + nul + "dy\r\n" + Bytes("A4 A2") + nul + "dy" +
                          Bytes("A4 A2") + "\r\n");
  UseFiles("in.txt", "out.txt");
  Pass();
  EXPECT_EQ(Hex(dir.Read("out.txt")), Hex("Subject: s\r\n\r\nbo" + nul + "dy\r\n" + Bytes("82 A0") +
                                          nul + "dy" + Bytes("82 A0") + "\r\n"));
}

// A cancel during the decoding of one long line of encoded words is acted on there: the line
// is the file's last, so nothing else would ask before the pass ends. So too when the words
// are written in UTF-8, and when the line ends in a word and so waits for a fold to join.
TEST_F(FilePassTest, ACancelWhileALongLineIsDecodedIsSeen) {
  for (const bool utf8 : {false, true}) {
    for (const char* last_word : {"", "=?UTF-8?B?44GC?="}) {
      SCOPED_TRACE(std::string(utf8 ? "UTF8OUT " : "") + last_word);
      Reset();
      FilterSettings.MIME_DECODE = true;
      FilterSettings.UTF8OUT = utf8;
      std::string line;
      while (line.size() < 3 * codec::Rfc2047Decoder::kStopInterval) line += "=?x?B?a";
      dir.Write("in.txt", line + last_word);
      ui = {};
      UseFiles("in.txt", "out.txt");
      Pass();  // without MIMEALL nothing asks within the line: only the reader and the pass do
      ASSERT_TRUE(Exists(dir.Path("out.txt")));
      const std::size_t asks_around_the_decoding = ui.process_messages_calls;
      ui = {};
      UseFiles("in.txt", "cancelled.txt");
      FilterSettings.MIMEALL = true;
      ui.cancel_on_call = asks_around_the_decoding + 1;
      EXPECT_EQ(Pass("carry"), "carry");
      EXPECT_EQ(ui.messages, Lines{kCancelled});
      EXPECT_FALSE(Exists(dir.Path("cancelled.txt")));
    }
  }
}

TEST_F(FilePassTest, MissingInputChangesNothing) {
  dir.Write("folder/file.txt", "x");
  for (const char* input : {"missing.txt", "folder"}) {
    SCOPED_TRACE(input);
    UseFiles(input, "out.txt");
    RunContext.LineCount = 5;
    RunContext.OutputLines.Append("kept");
    EXPECT_EQ(Pass("given"), "given");
    EXPECT_FALSE(Exists(dir.Path("out.txt")));
    EXPECT_EQ(RunContext.LineCount, 5);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(ui.process_messages_calls, 0u);
  }
}

TEST_F(FilePassTest, CancelDuringTheThirdLineWritesNothing) {
  for (const std::int32_t pattern : {FileToFile, FolderToFile}) {
    SCOPED_TRACE(pattern);
    Reset();
    ui = {};
    FilterSettings.FileFol = pattern;
    dir.Write("mail.txt", "one\r\ntwo\r\nthree\r\nfour\r\n");
    UseFiles("mail.txt", "mail.txt");  // a finished pass would make a backup
    ui.cancel_on_call = 3;
    EXPECT_EQ(Pass("before"), "before");
    EXPECT_EQ(ui.events, (Lines{"information: " + kCancelled, "hide line counter",
                                "hide cancel button", "normal cursor"}));
    EXPECT_EQ(ui.LastCounterText(), "2lines");
    EXPECT_TRUE(RunContext.CancelRequested);
    EXPECT_EQ(RunContext.OutputLines.Lines(), (Lines{"one", "two"}));
    EXPECT_EQ(dir.Read("mail.txt"), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_FALSE(Exists(dir.Path("mail.txt.bak")));
  }
}

TEST_F(FilePassTest, FileToFileKeepsEachInputAsTheNextBackup) {
  dir.Write("mail.txt", "Subject: s\r\nX-Foo: a\r\n");
  UseFiles("mail.txt", "mail.txt");
  Pass();
  EXPECT_EQ(RunContext.InputPath, dir.Path("mail.txt.bak"));
  EXPECT_EQ(dir.Read("mail.txt.bak"), "Subject: s\r\nX-Foo: a\r\n");
  EXPECT_EQ(dir.Read("mail.txt"), "Subject: s\r\n");

  dir.Write("mail.txt", "second\r\n");
  RunContext.InputPath = dir.Path("mail.txt");
  Pass();
  EXPECT_EQ(RunContext.InputPath, dir.Path("mail.txt.bak.bak"));
  EXPECT_EQ(dir.Read("mail.txt.bak.bak"), "second\r\n");
  EXPECT_EQ(dir.Read("mail.txt.bak"), "Subject: s\r\nX-Foo: a\r\n");
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The same file under another name is the input written in place: its bytes are kept in a
// regular backup file, a message names it where the texts differ, the output takes the name
// the output text gives, and every other name of the input still reads the input.
TEST_F(FilePassTest, AnOutputThatIsTheInputUnderAnotherNameKeepsTheInputEverywhere) {
  const std::string mail = "Subject: s\r\nX-Foo: a\r\n";
  const std::string output = "Subject: s\r\n";
  struct Case {
    const char* input;
    const char* output;
    const char* backup;
    std::vector<std::string> still_input;  // names that must read the input afterwards
  };
  const Case cases[] = {
      {"mail.txt", "mail.txt", "mail.txt.bak", {"hard.txt"}},
      {"mail.txt", "./mail.txt", "mail.txt.bak", {"hard.txt"}},
      {"mail.txt", "sub/../mail.txt", "mail.txt.bak", {"hard.txt"}},
      {"sub/../mail.txt", "mail.txt", "sub/../mail.txt.bak", {"hard.txt"}},
      {"mail.txt", "link.txt", "mail.txt.bak", {"mail.txt", "hard.txt"}},
      {"link.txt", "mail.txt", "link.txt.bak", {"hard.txt"}},
      {"mail.txt", "hard.txt", "mail.txt.bak", {"mail.txt", "link.txt"}},
      {"hard.txt", "mail.txt", "hard.txt.bak", {"hard.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.output);
    Reset();
    ui = {};
    testutil::TempDir files;
    files.Write("mail.txt", mail);
    files.Write("sub/other.txt", "");
    ASSERT_EQ(::symlink(files.Path("mail.txt").c_str(), files.Path("link.txt").c_str()), 0);
    ASSERT_EQ(::link(files.Path("mail.txt").c_str(), files.Path("hard.txt").c_str()), 0);
    RunContext.InputPath = ui.input_text = files.Path(c.input);
    RunContext.OutputPath = ui.output_text = files.Path(c.output);
    Pass();
    EXPECT_TRUE(IsRegularFile(files.Path(c.backup)));
    EXPECT_EQ(files.Read(c.backup), mail);
    EXPECT_EQ(RunContext.InputPath, files.Path(c.backup));
    EXPECT_EQ(files.Read(c.output), output);
    for (const std::string& name : c.still_input) EXPECT_EQ(files.Read(name), mail) << name;
    const Lines message{"入力ファイルのバックアップ: " + files.Path(c.backup)};
    EXPECT_EQ(ui.messages, std::string(c.input) == c.output ? Lines{} : message);
  }
}

// Folder runs: the input folder under another name, a hard link and a link to a file outside
// among its files. Each backup is a regular file of what its input held.
TEST_F(FilePassTest, AFolderThatIsItselfUnderAnotherNameKeepsEveryInput) {
  const std::string mail = "Subject: s\r\nX-Foo: a\r\n";
  struct Case {
    const char* input;
    const char* output;
    const char* backup_folder;
  };
  const Case cases[] = {
      {"mail", "./mail", "mail_bak"},
      {"mail", "sub/../mail", "mail_bak"},
      {"mail", "maillink", "mail_bak"},
      {"maillink", "mail", "maillink_bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.output);
    Reset();
    FilterSettings.FileFol = FolderToFolder;
    testutil::TempDir files;
    files.Write("mail/a.txt", mail);
    files.Write("other/x.txt", mail);
    files.Write("sub/other.txt", "");
    ASSERT_EQ(::link(files.Path("mail/a.txt").c_str(), files.Path("mail/h.txt").c_str()), 0);
    ASSERT_EQ(::symlink(files.Path("other/x.txt").c_str(), files.Path("mail/x.txt").c_str()), 0);
    ASSERT_EQ(::symlink(files.Path("mail").c_str(), files.Path("maillink").c_str()), 0);
    ui.input_text = files.Path(c.input);
    ui.output_text = files.Path(c.output);
    const std::vector<std::string> names{"a.txt", "h.txt", "x.txt"};
    RunContext.FolderListing = names;
    RunContext.FirstIndex = 0;
    RunContext.LastIndex = 2;
    for (std::int32_t i = 0; i <= 2; ++i) {
      RunContext.FileIndex = i;
      RunContext.InBody = false;
      RunContext.InputPath = ui.input_text + "/" + names[static_cast<std::size_t>(i)];
      RunContext.OutputPath = ui.output_text + "/" + names[static_cast<std::size_t>(i)];
      Pass();
    }
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const std::string backup = std::string(c.backup_folder) + "/" + name;
      EXPECT_TRUE(IsRegularFile(files.Path(backup)));
      EXPECT_EQ(files.Read(backup), mail);
      EXPECT_EQ(files.Read("mail/" + name), "Subject: s\r\n");
    }
    EXPECT_EQ(files.Read("other/x.txt"), mail);
  }
}

// Written in place, the input's name names the input until the output is renamed over it:
// the backup is made beside it first, so a kill at any moment leaves a file under the name.
TEST_F(FilePassTest, TheInputsNameNamesAFileAtEveryMomentOfAnInPlaceRun) {
  for (const std::int32_t pattern : {FileToFile, FolderToFolder}) {
    SCOPED_TRACE(pattern);
    Reset();
    testutil::TempDir files;
    const std::string input = files.Write("mail/a.txt", "Subject: s\r\nX-Foo: a\r\n");
    FilterSettings.FileFol = pattern;
    FaultyFileSystem fs;
    bool named_at_commit = false;
    fs.before_commit = [&] { named_at_commit = ReadFile(input) == "Subject: s\r\nX-Foo: a\r\n"; };
    {
      platform::ScopedFileSystemOverride use(fs);
      RunContext.FolderListing = {"a.txt"};
      RunContext.InputPath = RunContext.OutputPath = input;
      ui.input_text = ui.output_text = pattern == FolderToFolder ? files.Path("mail") : input;
      Pass();
    }
    EXPECT_TRUE(named_at_commit);
    EXPECT_EQ(files.Read("mail/a.txt"), "Subject: s\r\n");
    EXPECT_EQ(files.Read(pattern == FolderToFolder ? "mail_bak/a.txt" : "mail/a.txt.bak"),
              "Subject: s\r\nX-Foo: a\r\n");
  }
}

// The output is on the disk before the backup is made: a failed write leaves the input as it
// was, and a failed final rename drops the backup again.
TEST_F(FilePassTest, AFailedOutputInPlaceLeavesTheInputUnderItsName) {
  for (const bool fail_write : {true, false}) {
    SCOPED_TRACE(fail_write ? "write fails" : "commit fails");
    Reset();
    testutil::TempDir files;
    files.Write("mail.txt", "Subject: s\r\nX-Foo: a\r\n");
    RunContext.InputPath = ui.input_text = RunContext.OutputPath = ui.output_text =
        files.Path("mail.txt");
    FaultyFileSystem fs;
    fs.fail_write = fail_write;
    fs.fail_commit = !fail_write;
    std::string error;
    {
      platform::ScopedFileSystemOverride use(fs);
      error = ErrorOf([this] { Pass(); });
    }
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    if (!fail_write) {
      EXPECT_NE(error.find("入力ファイルは元の名前のままです: " + files.Path("mail.txt")),
                std::string::npos)
          << error;
    }
    EXPECT_EQ(files.Read("mail.txt"), "Subject: s\r\nX-Foo: a\r\n");
    EXPECT_EQ(files.AllNames(), Lines{"mail.txt"});
    EXPECT_EQ(RunContext.InputPath, files.Path("mail.txt"));
  }
}

// In a folder run, whose outputs are otherwise named many at a time, an output that replaces its
// input is named at once: a failure shows at that file, and the input keeps its name.
TEST_F(FilePassTest, AFailedOutputInPlaceInAFolderRunLeavesTheInputUnderItsName) {
  FilterSettings.FileFol = FolderToFolder;
  dir.Write("mail/a.txt", "Subject: s\r\nX-Foo: a\r\n");
  FaultyFileSystem fs;
  fs.fail_commit = true;
  platform::DeferredCommits commits;
  platform::CommitDeferringFileSystem deferring(fs, commits);
  std::string error;
  {
    platform::ScopedFileSystemOverride use(deferring);
    error = ErrorOf([this] { RunFolderOverItself({"a.txt"}); });
  }
  EXPECT_NE(error.find("入力ファイルは元の名前のままです: " + dir.Path("mail/a.txt")),
            std::string::npos)
      << error;
  EXPECT_EQ(dir.Read("mail/a.txt"), "Subject: s\r\nX-Foo: a\r\n");
  EXPECT_FALSE(Exists(dir.Path("mail_bak/a.txt")));
}

// The boxes may be edited while a file is being passed; the pass writes as the texts it began
// with say, so an edit can neither overwrite its input without a backup nor move it away.
TEST_F(FilePassTest, BoxesEditedDuringAPassTakeEffectWithTheNextFile) {
  struct Case {
    const char* why;
    const char* output_at_start;
    const char* output_meanwhile;
    const char* written;    // where the output is
    const char* backed_up;  // where the input is kept, or ""
  };
  const Case cases[] = {
      {"in place, then another folder: still in place, with the backup", "mail", "other",
       "mail/a.txt", "mail_bak/a.txt"},
      {"another folder, then in place: the input stays", "out", "mail", "out/a.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Reset();
    testutil::TempDir files;
    files.Write("mail/a.txt", "Subject: s\r\nX-Foo: a\r\n");
    FilterSettings.FileFol = FolderToFolder;
    ui.input_text = files.Path("mail");
    ui.output_text = files.Path(c.output_at_start);
    ui.during_messages = [&](std::size_t) { ui.output_text = files.Path(c.output_meanwhile); };
    RunContext.FolderListing = {"a.txt"};
    RunContext.FirstIndex = RunContext.LastIndex = RunContext.FileIndex = 0;
    RunContext.InputPath = files.Path("mail/a.txt");
    RunContext.OutputPath = files.Path(std::string(c.output_at_start) + "/a.txt");
    Pass();
    EXPECT_EQ(files.Read(c.written), "Subject: s\r\n");
    if (*c.backed_up != '\0') {
      EXPECT_EQ(files.Read(c.backed_up), "Subject: s\r\nX-Foo: a\r\n");
    } else {
      EXPECT_EQ(files.Read("mail/a.txt"), "Subject: s\r\nX-Foo: a\r\n");
      EXPECT_FALSE(Exists(files.Path("mail_bak")));
    }
  }
}

// An output that replaces its input keeps the input's mode, in file and in folder runs.
TEST_F(FilePassTest, AnOutputInPlaceKeepsTheModeOfItsInput) {
  const auto mode = [](const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  };
  dir.Write("mail.txt", "a\r\n");
  ::chmod(dir.Path("mail.txt").c_str(), 0600);
  UseFiles("mail.txt", "mail.txt");
  Pass();
  EXPECT_EQ(mode(dir.Path("mail.txt")), 0600u);

  Reset();
  FilterSettings.FileFol = FolderToFolder;
  dir.Write("mail/a.txt", "a\r\n");
  ::chmod(dir.Path("mail/a.txt").c_str(), 0640);
  RunFolderOverItself({"a.txt"});
  EXPECT_EQ(dir.Read("mail_bak/a.txt"), "a\r\n");
  EXPECT_EQ(mode(dir.Path("mail/a.txt")), 0640u);
}

TEST_F(FilePassTest, PathTextsThatDifferInCaseMakeNoBackup) {
  dir.Write("Mail.txt", "a\r\n");
  UseFiles("Mail.txt", "mail.txt");
  Pass();
  EXPECT_EQ(dir.Read("mail.txt"), "a\r\n");
  EXPECT_FALSE(Exists(dir.Path("Mail.txt.bak")));
  EXPECT_EQ(RunContext.InputPath, dir.Path("Mail.txt"));
}

TEST_F(FilePassTest, FolderToFolderMovesTheInputsIntoTheNextBackupFolder) {
  FilterSettings.FileFol = FolderToFolder;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    dir.Write(std::string("mail/") + name, std::string("X-Foo: 1\r\n") + name + "\r\n");
  }
  RunFolderOverItself({"a.txt", "b.txt", "c.txt"});
  EXPECT_EQ(RunContext.BackupFolder, dir.Path("mail_bak"));
  for (const std::string name : {"a.txt", "b.txt", "c.txt"}) {
    EXPECT_EQ(dir.Read("mail_bak/" + name), "X-Foo: 1\r\n" + name + "\r\n");
    EXPECT_EQ(dir.Read("mail/" + name), name + "\r\n");
  }

  RunFolderOverItself({"a.txt", "b.txt", "c.txt"});
  EXPECT_EQ(RunContext.BackupFolder, dir.Path("mail_bak_bak"));
  EXPECT_EQ(dir.Read("mail_bak_bak/b.txt"), "b.txt\r\n");
  EXPECT_EQ(dir.Read("mail_bak/b.txt"), "X-Foo: 1\r\nb.txt\r\n");
}

TEST_F(FilePassTest, CreatesEveryMissingLevelOfTheOutputFolder) {
  dir.Write("in.txt", "a\r\n");
  UseFiles("in.txt", "x/y/z/out.txt");
  Pass();
  EXPECT_EQ(dir.Read("x/y/z/out.txt"), "a\r\n");
}

TEST_F(FilePassTest, FolderToFileClosesEachShareWithTheLastLineAndTheSeparator) {
  FilterSettings.FileFol = FolderToFile;
  FilterSettings.HonbunSep = "----";
  dir.Write("one.txt", "Hello\r\nBye\r\n");
  dir.Write("empty.txt", "");
  UseFiles("one.txt", "out.txt");
  const std::string carry = Pass("given");
  EXPECT_EQ(carry, "Bye");
  UseFiles("empty.txt", "out.txt");
  EXPECT_EQ(Pass(carry), "Bye");
  EXPECT_EQ(RunContext.OutputLines.Lines(), (Lines{"Hello", "Bye", "Bye", "----", "Bye", "----"}));
  EXPECT_FALSE(Exists(dir.Path("out.txt")));
}

// A UTF-8 output gets the separator in UTF-8, the form in which it matches a line of such a
// file; without a conversion, or where it does not convert, it is written as stored.
TEST_F(FilePassTest, FolderToFileWritesTheSeparatorInTheFormOfTheOutput) {
  const std::string stored = "--" + Bytes("8B E6 90 D8");  // --区切
  const std::string utf8 = "--区切";
  struct Case {
    const char* why;
    bool UTF8OUT;
    bool JisSjis;
    bool MIME_DECODE;
    std::string separator;
    std::string written;
  };
  const Case cases[] = {
      {"UTF-8 with JisSjis", true, true, false, stored, utf8},
      {"UTF-8 with MIME_DECODE", true, false, true, stored, utf8},
      {"UTF8OUT without a conversion changes nothing", true, false, false, stored, stored},
      {"Shift_JIS output", false, true, true, stored, stored},
      {"a separator that does not convert", true, true, false, "--" + Bytes("82"),
       "--" + Bytes("82")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Reset();
    FilterSettings.FileFol = FolderToFile;
    FilterSettings.HonbunSep = c.separator;
    FilterSettings.UTF8OUT = c.UTF8OUT;
    FilterSettings.JisSjis = c.JisSjis;
    FilterSettings.MIME_DECODE = c.MIME_DECODE;
    dir.Write("one.txt", "a\r\n");
    UseFiles("one.txt", "out.txt");
    Pass();
    EXPECT_EQ(RunContext.OutputLines.Lines(), (Lines{"a", "a", c.written}));
  }
}

TEST_F(FilePassTest, ADroppedHeaderAtTheEndOfOneFileDropsTheFoldedStartOfTheNext) {
  dir.Write("one.txt", "X-Foo: a\r\n");
  dir.Write("two.txt", " folded\r\nSubject: s\r\n");
  UseFiles("one.txt", "out1.txt");
  Pass();
  UseFiles("two.txt", "out2.txt");
  Pass();
  EXPECT_EQ(dir.Read("out2.txt"), "Subject: s\r\n");
}

TEST_F(FilePassTest, InputThatCannotBeOpenedEndsThePassAtOnce) {
  FaultyFileSystem fs;
  fs.fail_open = true;
  platform::ScopedFileSystemOverride use(fs);
  dir.Write("in.txt", "a\r\n");
  UseFiles("in.txt", "out.txt");
  EXPECT_THROW(Pass(), IoError);
  EXPECT_FALSE(Exists(dir.Path("out.txt")));
  EXPECT_TRUE(ui.events.empty());
}

// A read error publishes nothing: neither a part of the input as the output, nor a backup.
TEST_F(FilePassTest, AReadErrorWritesNothingAndKeepsTheInputAndTheOldOutput) {
  struct Case {
    const char* why;
    std::int32_t pattern;
    const char* output;      // the output path's text
    bool output_exists;      // an old output is there
    std::size_t fail_after;  // bytes read before the error
    bool append = false;     // the old output is appended to
  };
  std::string kept;
  const std::string long_mail = LongMail(kept);
  const Case cases[] = {
      {"file to a new file", FileToFile, "out.txt", false, 7},
      {"file over an old output", FileToFile, "out.txt", true, 7},
      {"file appended to an old output", FileToFile, "out.txt", true, 7, true},
      {"file appended to, after the output began to spool", FileToFile, "out.txt", true,
       std::size_t{9} << 20, true},
      {"in place", FileToFile, "mail.txt", true, 7},
      {"in place, after the output began to spool", FileToFile, "mail.txt", true,
       std::size_t{9} << 20},
      {"folder to folder", FolderToFolder, "out", true, 7},
      {"folder in place", FolderToFolder, "mail", true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Reset();
    testutil::TempDir files;
    const bool in_folder = c.pattern == FolderToFolder;
    const std::string input = in_folder ? "mail/mail.txt" : "mail.txt";
    const std::string output = in_folder ? std::string(c.output) + "/mail.txt" : c.output;
    files.Write(input, long_mail);
    if (c.output_exists && output != input) files.Write(output, "old\r\n");
    const std::string output_before = c.output_exists ? files.Read(output) : "";
    FilterSettings.FileFol = c.pattern;
    ui.input_text = files.Path(in_folder ? "mail" : input);
    ui.output_text = files.Path(c.output);
    RunContext.FolderListing = {"mail.txt"};
    RunContext.InputPath = files.Path(input);
    RunContext.OutputPath = files.Path(output);
    std::optional<platform::AppendedOutput> old;
    if (c.append) RunContext.OutputLines.StartWith(old.emplace(files.Path(output)));
    FaultyFileSystem fs;
    fs.fail_read_after = c.fail_after;
    std::string error;
    {
      platform::ScopedFileSystemOverride use(fs);
      error = ErrorOf([this] { Pass(); });
    }
    EXPECT_NE(error.find("Input/output error\n読み込めなかったため、出力ファイルには何も書き込んで"
                         "いません"),
              std::string::npos)
        << error;
    EXPECT_EQ(files.Read(input), long_mail);
    if (c.output_exists) {
      EXPECT_EQ(files.Read(output), output_before);
    } else {
      EXPECT_FALSE(Exists(files.Path(output)));
    }
    EXPECT_FALSE(Exists(files.Path(input + ".bak")));
    EXPECT_FALSE(Exists(files.Path("mail_bak")));
    EXPECT_TRUE(RunContext.OutputLines.empty());
    EXPECT_EQ(files.AllNames().size(), c.output_exists && output != input ? 2u : 1u)
        << "no temporary file left";
  }
}

// Folder to file: the file's share is not added, and the lines gathered before are dropped.
TEST_F(FilePassTest, AReadErrorInAFolderToFileRunDropsTheGatheredLines) {
  FilterSettings.FileFol = FolderToFile;
  dir.Write("in.txt", "one\r\ntwo\r\n");
  UseFiles("in.txt", "all.txt");
  RunContext.OutputLines.Append("old line");
  FaultyFileSystem fs;
  fs.fail_read_after = 7;
  platform::ScopedFileSystemOverride use(fs);
  EXPECT_NE(ErrorOf([this] { Pass(); }).find("何も書き込んでいません"), std::string::npos);
  EXPECT_TRUE(RunContext.OutputLines.empty());
  EXPECT_FALSE(Exists(dir.Path("all.txt")));
}

// The pattern of a pass is the one it began with: switched meanwhile to the file pattern, a
// folder-to-file pass still only adds its share (the output path is a file's, not a folder's).
TEST_F(FilePassTest, APatternSwitchedDuringThePassChangesNothingItDoes) {
  FilterSettings.FileFol = FolderToFile;
  FilterSettings.HonbunSep = "--";
  dir.Write("in/a.txt", "one\r\ntwo\r\n");
  ui.input_text = dir.Path("in");
  ui.output_text = dir.Path("out/all.txt");
  RunContext.InputPath = dir.Path("in/a.txt");
  RunContext.OutputPath = dir.Path("out/all.txt/a.txt");
  ui.during_messages = [](std::size_t) { FilterSettings.FileFol = FileToFile; };
  Pass();
  EXPECT_EQ(RunContext.OutputLines.Lines(), (Lines{"one", "two", "two", "--"}));
  EXPECT_FALSE(Exists(dir.Path("out")));
}

// A cancel inside a line without an end is acted on at the next block: the pass never reaches
// the read error at 2.5 MB of this 4 MB line.
TEST_F(FilePassTest, ACancelInsideAnEndlessLineIsSeenAtTheNextBlock) {
  FaultyFileSystem fs;
  fs.fail_read_after = (std::size_t{5} << 20) / 2;
  platform::ScopedFileSystemOverride use(fs);
  dir.Write("in.txt", std::string(std::size_t{4} << 20, 'x'));
  UseFiles("in.txt", "out.txt");
  ui.cancel_on_call = 1;
  EXPECT_NO_THROW(Pass());
  EXPECT_EQ(ui.messages, Lines{kCancelled});
  EXPECT_FALSE(Exists(dir.Path("out.txt")));
}

// Files without lines ask for messages too: a cancel over a folder of empty files is seen at
// the next file, which writes nothing.
TEST_F(FilePassTest, ACancelAmongEmptyFilesIsSeenAtTheNextFile) {
  FilterSettings.FileFol = FolderToFolder;
  for (const char* name : {"mail/a.txt", "mail/b.txt", "mail/c.txt"}) dir.Write(name, "");
  ui.output_text = dir.Path("out");
  ui.input_text = dir.Path("mail");
  ui.cancel_on_call = 2;
  for (const char* name : {"a.txt", "b.txt"}) {
    RunContext.InputPath = dir.Path(std::string("mail/") + name);
    RunContext.OutputPath = dir.Path(std::string("out/") + name);
    Pass();
  }
  EXPECT_TRUE(RunContext.CancelRequested);
  EXPECT_EQ(ui.messages, Lines{kCancelled});
  EXPECT_TRUE(Exists(dir.Path("out/a.txt")));
  EXPECT_FALSE(Exists(dir.Path("out/b.txt")));
}

// Ctrl-C while the open of the input waits (a FIFO nobody writes to) fails the open: that is
// the cancel, not a failure.
TEST_F(FilePassTest, AnOpenInterruptedByCancelIsACancel) {
  FaultyFileSystem fs;
  fs.fail_open = true;
  platform::ScopedFileSystemOverride use(fs);
  dir.Write("in.txt", "one\r\n");
  UseFiles("in.txt", "out.txt");
  EXPECT_THROW(Pass(), IoError) << "a failed open without a cancel stays a failure";
  ui.cancel_on_call = ui.process_messages_calls + 1;
  EXPECT_EQ(Pass("carry"), "carry");
  EXPECT_EQ(ui.messages, Lines{kCancelled});
  EXPECT_FALSE(Exists(dir.Path("out.txt")));
}

TEST_F(FilePassTest, AnInputWhoseBackupFailedIsNotOverwritten) {
  dir.Write("mail.txt", "X-Foo: a\r\n");
  dir.Write("mail.txt.bak/blocker", "");  // a folder in the way of the backup name
  UseFiles("mail.txt", "mail.txt");
  const std::string error = ErrorOf([this] { Pass(); });
  EXPECT_NE(error.find(kNoBackup + ": " + dir.Path("mail.txt")), std::string::npos) << error;
  EXPECT_EQ(dir.Read("mail.txt"), "X-Foo: a\r\n");
}

TEST_F(FilePassTest, AFolderInputWhoseBackupTargetExistsIsNotOverwritten) {
  FilterSettings.FileFol = FolderToFolder;
  dir.Write("mail/b.txt", "X-Foo: input\r\n");
  dir.Write("mail_bak/b.txt", "X-Foo: earlier backup\r\n");
  ui.input_text = ui.output_text = dir.Path("mail");
  RunContext.FolderListing = {"a.txt", "b.txt"};
  RunContext.FileIndex = 1;  // not the first file: the backup folder stays the one chosen
  RunContext.BackupFolder = dir.Path("mail_bak");
  RunContext.InputPath = RunContext.OutputPath = dir.Path("mail/b.txt");
  const std::string error = ErrorOf([this] { Pass(); });
  EXPECT_NE(error.find(kNoBackup + ": " + dir.Path("mail/b.txt")), std::string::npos) << error;
  EXPECT_EQ(dir.Read("mail/b.txt"), "X-Foo: input\r\n");
  EXPECT_EQ(dir.Read("mail_bak/b.txt"), "X-Foo: earlier backup\r\n");
}

TEST_F(FilePassTest, OutputFailuresNameTheFileAndKeepTheOldOutput) {
  dir.Write("in.txt", "new\r\n");
  dir.Write("file", "");

  UseFiles("in.txt", "file/out.txt");  // a file where the output folder should be
  EXPECT_NE(ErrorOf([this] { Pass(); }).find(dir.Path("file/")), std::string::npos);

  dir.Write("out.txt", "old\r\n");
  UseFiles("in.txt", "out.txt");
  FaultyFileSystem fs;
  fs.fail_commit = true;
  {
    platform::ScopedFileSystemOverride use(fs);
    EXPECT_NE(ErrorOf([this] { Pass(); }).find(dir.Path("out.txt")), std::string::npos);
  }
  EXPECT_EQ(dir.Read("out.txt"), "old\r\n");
  EXPECT_EQ(platform::RealFileSystem().ListFiles(dir.path()).size(), 3u);  // no temp file left
}

// A mail whose output is several blocks of the output list long.
std::string LongMail(std::string& kept) {
  std::string mail = "Subject: s\r\nX-Foo: a\r\n\r\n";
  kept = "Subject: s\r\n\r\n";
  for (int i = 0; i < 600000; ++i) {
    const std::string line = "body line " + std::to_string(i) + "\r\n";
    mail += line;
    kept += line;
  }
  return mail;
}

TEST_F(FilePassTest, ALongOutputReplacesItsTargetOnlyAtTheEnd) {
  std::string kept;
  const std::string mail = LongMail(kept);
  ASSERT_GT(kept.size(), std::size_t{8} << 20);
  dir.Write("mail.txt", mail);
  UseFiles("mail.txt", "mail.txt");
  Pass();
  EXPECT_EQ(dir.Read("mail.txt"), kept);
  EXPECT_EQ(dir.Read("mail.txt.bak"), mail);
  EXPECT_EQ(dir.AllNames(), (Lines{"mail.txt", "mail.txt.bak"}));
}

TEST_F(FilePassTest, AWriteFailureDuringALongPassLeavesTheInputAndNoTrace) {
  std::string kept;
  const std::string mail = LongMail(kept);
  dir.Write("mail.txt", mail);
  UseFiles("mail.txt", "mail.txt");
  FaultyFileSystem fs;
  fs.fail_write = true;
  {
    platform::ScopedFileSystemOverride use(fs);
    EXPECT_NE(ErrorOf([this] { Pass(); }).find("No space left"), std::string::npos);
  }
  EXPECT_EQ(dir.Read("mail.txt"), mail);
  EXPECT_EQ(dir.AllNames(), (Lines{"mail.txt"}));
}

TEST_F(FilePassTest, AnOutputPathWithoutAFolderIsRefused) {
  dir.Write("in.txt", "a\r\n");
  RunContext.InputPath = ui.input_text = dir.Path("in.txt");
  RunContext.OutputPath = ui.output_text = "out-without-folder.txt";
  const std::string error = ErrorOf([this] { Pass(); });
  EXPECT_NE(error.find("out-without-folder.txt"), std::string::npos) << error;
  EXPECT_FALSE(Exists("out-without-folder.txt"));
}

}  // namespace
}  // namespace ostrel::engine
