/*
 * Runs StartCommand, the entry of a batch run, against real files in temporary folders and checks
 * what it shows, returns and leaves on disk. A test sets the global FilterSettings, puts the two
 * path texts into a RecordingBatchUi and calls StartCommand. The UI records its calls as a list of
 * event strings, and its callbacks let a test cancel, interfere or look inside while the run is
 * going on. The index arithmetic of RangeForHanni is checked separately, without files. Failures
 * of the disk or the program come from a file system that stands in for the real one during a
 * scope.
 */
#include "batch/start_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "batch/recent_paths.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/io_error.h"
#include "settings/settings_store.h"
#include "tests/testutil/recording_batch_ui.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::batch {
namespace {

using engine::FilterSettings;
using engine::RunContext;
using testutil::Exists;
using testutil::ReadFile;
using List = std::vector<std::string>;

// Indices are zero-based and both ends are included, so a range is empty when LastIndex is below
// FirstIndex; {0, -1}, {10, 9} and {4, 2} all mean no file. The settings count from 1: 3 to 25 of
// ten files gives 3 - 1 = 2 and the clamped end 10 - 1 = 9. A start past the listing is left as it
// is, since 11 above 9 is already empty.
TEST(RangeForHanni, TheRangeTable) {
  struct Case {
    const char* why;
    // FirstN reads its number from SE3, LastN from SE4, and FromTo its two ends from SE1 and SE2.
    // The fields a row does not use are set to 1. With INT_MIN, plain 10 - SE4 or SE2 - 1 would
    // overflow, so the rows expect the results held at INT_MAX and INT_MIN.
    std::int32_t HANNI, SE1, SE2, SE3, SE4, count;
    FolderRange range;
  };
  // No other row expects this pair, so getting it back shows that an unknown HANNI left the
  // indices untouched rather than computing them.
  constexpr FolderRange kPrevious{4, 6};
  const Case cases[] = {
      {"all files", engine::AllFiles, 1, 1, 1, 1, 10, {0, 9}},
      {"all of an empty listing: none", engine::AllFiles, 1, 1, 1, 1, 0, {0, -1}},
      {"first 25 of ten: all", engine::FirstN, 1, 1, 25, 1, 10, {0, 9}},
      {"first 0: none", engine::FirstN, 1, 1, 0, 1, 10, {0, -1}},
      {"last 25 of ten: all", engine::LastN, 1, 1, 1, 25, 10, {0, 9}},
      {"last 3 of ten", engine::LastN, 1, 1, 1, 3, 10, {7, 9}},
      {"last 0: none", engine::LastN, 1, 1, 1, 0, 10, {10, 9}},
      {"3 to 25 of ten: the end is clamped", engine::FromTo, 3, 25, 1, 1, 10, {2, 9}},
      {"5 to 3: none", engine::FromTo, 5, 3, 1, 1, 10, {4, 2}},
      {"12 to 20 of ten: the start is not clamped, none",
       engine::FromTo,
       12,
       20,
       1,
       1,
       10,
       {11, 9}},
      {"a start of 0 is taken from the first file", engine::FromTo, 0, 3, 1, 1, 10, {0, 2}},
      {"a negative start too", engine::FromTo, -7, 3, 1, 1, 10, {0, 2}},
      {"extreme values do not overflow", engine::FromTo, INT_MIN, INT_MIN, 1, 1, 10, {0, INT_MIN}},
      {"last INT_MIN: none", engine::LastN, 1, 1, 1, INT_MIN, 10, {INT_MAX, 9}},
      {"an unknown range keeps the previous indices", 4, 1, 1, 1, 1, 10, kPrevious},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const FolderRange range =
        RangeForHanni(c.HANNI, c.SE1, c.SE2, c.SE3, c.SE4, c.count, kPrevious);
    EXPECT_EQ(range.FirstIndex, c.range.FirstIndex);
    EXPECT_EQ(range.LastIndex, c.range.LastIndex);
  }
}

// What the pass makes of the mail files below under the default settings.
constexpr std::string_view kMail = "Received: by relay\r\nSubject: hello\r\n";
// The Received: line is dropped and the Subject: line stays with its CRLF.
constexpr std::string_view kKept = "Subject: hello\r\n";

// Compared byte for byte with what the run shows, so the space before the first line break and the
// CRLF pairs count.
std::string InputFileMissing(const std::string& input) {
  return "指定されたファイル \r\n" + input +
         "は存在しません。\r\n正しいファイルを指定して下さい。\r\n\r\n("
         "存在しないファイルを指定していま"
         "せんか？\r\n ファイル処理モードでフォルダを指定していませんか？)";
}
std::string InputFolderMissing(const std::string& input) {
  return "指定されたフォルダ \r\n" + input + "は存在しません。\r\n正しいフォルダを指定して下さい。";
}
std::string AppendToExistingOutput(const std::string& output) {
  return "保存先ファイル \r\n" + output +
         " は既に存在します。\r\n保存先ファイルの最後に追加しますか？";
}
// Unlike the append question, this text has no space around the path, and it announces a stop
// instead of asking.
std::string OutputCollision(const std::string& file) {
  return "保存先ファイル\r\n" + file + "\r\nは既に存在します。\r\n処理を中止します";
}
const std::string kCompleted = "完了しました";
const std::string kCancelled = "中断しました";

// Gives a test its own mail folder, its own configuration folder and a recording UI. The settings
// and the run context are globals of the engine, so a test that starts several runs carries their
// state from one to the next unless it resets it.
class StartCommandTest : public testutil::StateFixture {
 protected:
  void SetUp() override {
    // The base is set up first, so the values below are the last ones written before the test
    // body. XDG_CONFIG_HOME then points to config_, where the recent lists of a run end up.
    StateFixture::SetUp();
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    // A completed run then records no "open" event; the test of the finishing order turns it on
    // again.
    FilterSettings.OpenCheck = false;
    // Ends the share of a file in a folder-to-file output, as the expected texts show. Being
    // non-empty, it also keeps the warning about unprotected body lines away.
    FilterSettings.HonbunSep = "----";
  }

  // ui_ goes in twice: as the UI of the run and as the path boxes that take the recent lists. A
  // null third argument leaves those lists alone.
  RunOutcome Start() { return StartCommand(ui_, conv_, &ui_); }
  void Paths(std::string input, std::string output) {
    ui_.input_text = std::move(input);
    ui_.output_text = std::move(output);
  }
  // A folder `name` of `count` mail files f0.txt, f1.txt, ... whose subjects are their numbers.
  std::string MailFolder(const std::string& name, int count) const {
    for (int i = 0; i < count; ++i) {
      dir_.Write(name + "/f" + std::to_string(i) + ".txt",
                 "Received: r\r\nSubject: " + std::to_string(i) + "\r\n");
    }
    // With a count of 0 the loop writes nothing, and this call alone makes the folder. For a
    // folder already there it does nothing.
    std::filesystem::create_directories(dir_.Path(name));
    return dir_.Path(name);
  }
  // Looks at the list of input paths only. The tests take its absence as the sign that a run did
  // not get as far as its finishing steps.
  bool RecentListsWritten() const { return Exists(config_.Path("Halvorne/Hakot.DAT")); }

  testutil::TempDir dir_;
  testutil::TempDir config_;
  testutil::RecordingBatchUi ui_;
  codec::TAutoSjisConv conv_;
};

// Where several things are wrong, the row also fixes which one is told: an empty input comes
// before an empty output, and in folder-to-file mode a missing input folder does too. The kind has
// to match as well, so a folder is a missing file in file mode and a file is a missing folder in
// folder mode.
TEST_F(StartCommandTest, UnusablePathsAreRefusedWithTheirMessage) {
  const std::string file = dir_.Write("in.txt", kMail);
  const std::string folder = MailFolder("in", 1);
  const std::string missing = dir_.Path("missing");
  const std::string out = dir_.Path("out.txt");
  struct Case {
    const char* why;
    std::int32_t FileFol;
    std::string input, output, message;
  };
  const Case cases[] = {
      {"file: empty input first, even with an empty output", engine::FileToFile, "", "",
       "処理対象ファイル名を指定して下さい"},
      {"file: empty output", engine::FileToFile, file, "", "保存先ファイル名を指定して下さい"},
      {"file: a folder is no input file", engine::FileToFile, folder, out,
       InputFileMissing(folder)},
      {"file: a missing input", engine::FileToFile, missing, out, InputFileMissing(missing)},
      {"folder: empty input", engine::FolderToFolder, "", "", "処理対象フォルダ名を指定して下さい"},
      {"folder: empty output", engine::FolderToFolder, folder, "",
       "保存先フォルダ名を指定して下さい"},
      {"folder: a file is no input folder", engine::FolderToFolder, file, folder,
       InputFolderMissing(file)},
      {"folder to file: empty input", engine::FolderToFile, "", "",
       "処理対象フォルダ名を指定して下さい"},
      {"folder to file: a missing input folder before the empty output", engine::FolderToFile,
       missing, "", InputFolderMissing(missing)},
      {"folder to file: empty output", engine::FolderToFile, folder, "",
       "保存先ファイル名を指定して下さい"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new UI for each row, so that its event list holds this refusal and nothing from the row
    // before.
    testutil::RecordingBatchUi ui;
    FilterSettings.FileFol = c.FileFol;
    ui.input_text = c.input;
    ui.output_text = c.output;
    EXPECT_EQ(StartCommand(ui, conv_, &ui), RunOutcome::Refused);
    // The whole list is compared, so a busy cursor or a question before the refusal would fail
    // here too.
    EXPECT_EQ(ui.events, List{"information: " + c.message}) << "nothing else is shown";
  }
  EXPECT_FALSE(Exists(out));
  EXPECT_FALSE(RecentListsWritten());
}

// RangeForHanni answers an unknown HANNI with the previous indices, but a run does not get that
// far: the value is refused up front, with a warning that names the setting and its value. The
// FileFol rows use HANNI 0 so that just one setting is out of range.
TEST_F(StartCommandTest, SettingsOutsideTheirChoicesAreRefused) {
  const std::string folder = MailFolder("in", 1);
  struct Case {
    std::int32_t FileFol, HANNI;
    const char* named;
  };
  for (const Case& c :
       {Case{7, 0, "FileFol=7"}, Case{-1, 0, "FileFol=-1"},
        Case{engine::FolderToFolder, -1, "HANNI=-1"}, Case{engine::FolderToFile, 4, "HANNI=4"}}) {
    SCOPED_TRACE(c.named);
    testutil::RecordingBatchUi ui;
    FilterSettings.FileFol = c.FileFol;
    FilterSettings.HANNI = c.HANNI;
    ui.input_text = folder;
    ui.output_text = dir_.Path("out");
    EXPECT_EQ(StartCommand(ui, conv_, &ui), RunOutcome::Refused);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_NE(ui.events[0].find("warning: "), std::string::npos);
    EXPECT_NE(ui.events[0].find(c.named), std::string::npos) << ui.events[0];
  }
  EXPECT_FALSE(Exists(dir_.Path("out")));
}

TEST_F(StartCommandTest, NoToTheAppendQuestionChangesNothing) {
  const std::string in = dir_.Write("in.txt", kMail);
  const std::string out = dir_.Write("out.txt", "old\r\n");
  Paths(in, out);
  EXPECT_EQ(Start(), RunOutcome::Refused);
  // The question is the first and last event: the busy cursor comes after the answer, so No leaves
  // nothing to undo in the window.
  EXPECT_EQ(ui_.events, List{"question: " + AppendToExistingOutput(out)});
  EXPECT_EQ(ReadFile(out), "old\r\n");
  EXPECT_FALSE(RecentListsWritten());
}

// The old output's bytes stay as they are, lone CR and LF included; only its last line gets
// the line end it lacked.
TEST_F(StartCommandTest, YesToTheAppendQuestionKeepsTheOldBytesAsTheyAre) {
  const std::string in = dir_.Write("in.txt", kMail);
  // Holds a lone CR, a lone LF, an empty line and a last line without an end. Splitting this into
  // lines and joining them with CRLF would change the first two.
  const std::string out = dir_.Write("out.txt", "a\rb\nc\r\n\r\nlast");
  Paths(in, out);
  ui_.answer_yes = true;
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ReadFile(out), "a\rb\nc\r\n\r\nlast\r\n" + std::string(kKept));
  // Guards the index below; events[0] is the append question.
  ASSERT_GE(ui_.events.size(), 2u);
  EXPECT_EQ(ui_.events[1], "busy cursor") << "set at once after Yes";
}

// Neither the old output of an append nor a folder-to-file output is held in memory: the one is
// copied as it is when the output is made, the other spools to its file as it grows.
TEST_F(StartCommandTest, AppendedAndFolderToFileOutputsStayOutOfMemory) {
  std::string body;
  // 300000 lines of 12 fixed bytes and 1 to 6 digits make about 5.3 MB, so holding the old output
  // or a whole share in memory would show clearly.
  for (int i = 0; i < 300000; ++i) body += "body line " + std::to_string(i) + "\r\n";
  const std::string in = dir_.Path("in");
  dir_.Write("in/a.txt", "Subject: a\r\n\r\n" + body);
  dir_.Write("in/b.txt", "Subject: b\r\n\r\n" + body);
  const std::string old = "old\r" + body;  // a lone CR too
  const std::string out = dir_.Write("all.txt", old);
  FilterSettings.FileFol = engine::FolderToFile;
  FilterSettings.HonbunSep = "--";
  Paths(in, out);
  ui_.answer_yes = true;
  std::uint64_t held_at_start = 0;
  bool spooled_at_second = false;
  // The counter text is shown before its file is processed. At "0/1Files" no share exists yet, so
  // ByteSize would be at least the size of the old output had that been loaded. At "1/1Files" the
  // share of a.txt has been added.
  ui_.on_file_counter = [&](std::string_view text) {
    if (text == "0/1Files") held_at_start = RunContext.OutputLines.ByteSize();
    if (text == "1/1Files") {
      // Lines() throws logic_error once the lines have gone to the file, and here the throw is the
      // wanted result. It is caught inside the callback because letting it out would make the run
      // fail.
      try {
        RunContext.OutputLines.Lines();
      } catch (const std::logic_error&) {
        spooled_at_second = true;
      }
    }
  };
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_LT(held_at_start, old.size());
  EXPECT_TRUE(spooled_at_second);
  const std::string share_a = "Subject: a\r\n\r\n" + body + "body line 299999\r\n--\r\n";
  const std::string share_b = "Subject: b\r\n\r\n" + body + "body line 299999\r\n--\r\n";
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts of some 16 MB on a
  // mismatch.
  EXPECT_TRUE(ReadFile(out) == old + share_a + share_b) << "the old bytes as they were";
}

// An output another run appends to is locked: this run stops and leaves it alone.
TEST_F(StartCommandTest, AnOutputLockedByAnotherAppendIsLeftAlone) {
  const std::string in = dir_.Write("in.txt", kMail);
  const std::string out = dir_.Write("out.txt", "old\r\n");
  const int held = ::open(out.c_str(), O_RDONLY | O_CLOEXEC);
  // A flock lock belongs to the open file description, not to the process, so this descriptor
  // blocks the run's own one although both are in the same process. The lock is held until Start
  // returns; a run that waited for it would never come back.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  Paths(in, out);
  ui_.answer_yes = true;
  EXPECT_EQ(Start(), RunOutcome::Failed);
  ::close(held);
  ASSERT_FALSE(ui_.events.empty());
  EXPECT_NE(ui_.events.back().find("他の処理がこのファイルに追加しています"), std::string::npos)
      << ui_.events.back();
  EXPECT_EQ(ReadFile(out), "old\r\n");
  EXPECT_EQ(Start(), RunOutcome::Completed) << "the lock goes with the run";
  EXPECT_EQ(ReadFile(out), "old\r\n" + std::string(kKept));
}

// A new output that another run makes meanwhile is not replaced: the run asks the append
// question it would have asked, and No leaves the other run's file as it is.
TEST_F(StartCommandTest, AnOutputMadeMeanwhileIsAskedAboutAsIfItHadBeenThere) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    // ui_ serves both rounds, so the question of the first would otherwise be counted in the
    // second.
    ui_.questions.clear();
    const std::string in = dir_.Write("in.txt", kMail);
    const std::string out = dir_.Path(yes ? "yes.txt" : "no.txt");
    Paths(in, out);
    ui_.answer_yes = yes;
    // Called while the pass is running, after the start found no output and asked nothing. The
    // Exists check makes the file once; later calls leave it alone.
    ui_.on_process_messages = [&](std::size_t) {
      if (!Exists(out)) dir_.Write(yes ? "yes.txt" : "no.txt", "other run\r\n");
    };
    // No gives Refused even this late, with the pass already done, just as if the question had
    // come at the start.
    EXPECT_EQ(Start(), yes ? RunOutcome::Completed : RunOutcome::Refused);
    EXPECT_EQ(ui_.questions, List{AppendToExistingOutput(out)});
    EXPECT_EQ(ReadFile(out), "other run\r\n" + (yes ? std::string(kKept) : ""));
  }
}

// Writing a file onto itself would meet the append question, because the output exists. Equal
// paths mean in place instead: the original bytes go to mail.txt.bak and the result takes the old
// name.
TEST_F(StartCommandTest, EqualFileTextsAskNothingAndKeepABackup) {
  const std::string mail = dir_.Write("mail.txt", kMail);
  Paths(mail, mail);
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_TRUE(ui_.questions.empty());
  EXPECT_EQ(ReadFile(mail + ".bak"), kMail);
  EXPECT_EQ(ReadFile(mail), kKept);
}

TEST_F(StartCommandTest, FolderToFileAppendsEachFilesShareAfterTheOldLines) {
  const std::string in = MailFolder("in", 2);
  // Replaces the f1.txt made by MailFolder with a mail that has a body and no line end after its
  // last line.
  dir_.Write("in/f1.txt", "Subject: 1\r\n\r\nBye");
  const std::string out = dir_.Write("out.txt", "old");
  FilterSettings.FileFol = engine::FolderToFile;
  Paths(in, out);
  ui_.answer_yes = true;
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ui_.questions, List{AppendToExistingOutput(out)});
  // "old" first gets the CRLF it lacked. The share of f0 is its kept line, that line again as the
  // last one, then the separator. The share of f1 shows the same with a body: the empty line
  // stays, "Bye" gets a line end and is repeated.
  EXPECT_EQ(ReadFile(out),
            "old\r\n"
            "Subject: 0\r\nSubject: 0\r\n----\r\n"
            "Subject: 1\r\n\r\nBye\r\nBye\r\n----\r\n");
  EXPECT_EQ(ui_.messages, List{kCompleted});
}

TEST_F(StartCommandTest, FolderToFileWritesItsOutputEvenWhenNoFileMatches) {
  const std::string in = MailFolder("in", 2);
  // The files are named .txt, so the listing is empty and the range with it. That is a completed
  // run, not a refusal: the message about the mask comes first and the output is still made.
  settings::FolderMask = "*.log";
  FilterSettings.FileFol = engine::FolderToFile;
  const std::string out = dir_.Path("new/sub/all.txt");
  Paths(in, out);
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ReadFile(out), "") << "its folder created, the file empty";
  EXPECT_TRUE(ui_.file_counter_texts.empty());
  EXPECT_EQ(ui_.messages,
            (List{"フォルダ " + in + " には *.log に合うファイルがありません", kCompleted}))
      << "the folder and the mask, before the completion";
}

TEST_F(StartCommandTest, ARunWarnsOnceWhereBodyLinesAreNotProtected) {
  const std::string in = dir_.Write("in.txt", std::string(kMail));
  Paths(in, dir_.Path("out.txt"));
  // Takes away the separator set in SetUp, which alone had kept the warning off.
  FilterSettings.HonbunSep.clear();
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ui_.unprotected_body_warnings, 1u);
  // The + turns each lambda into a plain function pointer. Without it the four would have four
  // different types and the braced list no common one to loop over.
  for (const auto protect :
       {+[] { FilterSettings.HonbunSep = "--"; }, +[] { FilterSettings.MBOXFROM = true; },
        +[] { FilterSettings.ONEMAIL = true; }, +[] { FilterSettings.HonbunFLAG = false; }}) {
    // Drops the values of the round before and those of SetUp, so that a round differs from the
    // defaults by its one setting.
    engine::FilterSettings = {};
    protect();
    // out.txt exists since the first run, so these runs ask the append question, and No would end
    // them as Refused.
    ui_.answer_yes = true;
    EXPECT_EQ(Start(), RunOutcome::Completed);
    EXPECT_EQ(ui_.unprotected_body_warnings, 1u);
  }
  // A refused run says only why it is refused.
  Paths("", dir_.Path("out.txt"));
  engine::FilterSettings = {};
  EXPECT_EQ(Start(), RunOutcome::Refused);
  EXPECT_EQ(ui_.unprotected_body_warnings, 1u);
}

TEST_F(StartCommandTest, ARangeProcessesItsFilesAndCountsThemInTheWholeListing) {
  const std::string in = MailFolder("in", 10);
  FilterSettings.FileFol = engine::FolderToFolder;
  FilterSettings.HANNI = engine::FromTo;
  FilterSettings.SE1 = 3;
  FilterSettings.SE2 = 5;
  Paths(in, dir_.Path("out"));
  EXPECT_EQ(Start(), RunOutcome::Completed);
  // The text is the zero-based index over the last index of the whole listing: 3 to 5 of ten files
  // becomes 2 to 4, shown over 10 - 1 = 9 and not over the size of the range.
  EXPECT_EQ(ui_.file_counter_texts, (List{"2/9Files", "3/9Files", "4/9Files"}));
  EXPECT_EQ(RunContext.FirstIndex, 2);
  EXPECT_EQ(RunContext.LastIndex, 4);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const std::string out = dir_.Path("out/f" + std::to_string(i) + ".txt");
    EXPECT_EQ(Exists(out), i >= 2 && i <= 4);
  }
  EXPECT_EQ(ReadFile(dir_.Path("out/f3.txt")), "Subject: 3\r\n");
}

// Outputs are checked one by one as their turn comes, so the two files before the collision are
// written and stay, while the colliding file keeps its bytes and the later ones are not made.
TEST_F(StartCommandTest, ACollisionStopsBeforeTheCollidingFile) {
  const std::string in = MailFolder("in", 5);
  const std::string out = dir_.Path("out");
  dir_.Write("out/f2.txt", "keep");
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(in, out);
  EXPECT_EQ(Start(), RunOutcome::Collision);
  EXPECT_EQ(ReadFile(out + "/f0.txt"), "Subject: 0\r\n");
  EXPECT_EQ(ReadFile(out + "/f1.txt"), "Subject: 1\r\n");
  EXPECT_EQ(ReadFile(out + "/f2.txt"), "keep");
  EXPECT_FALSE(Exists(out + "/f3.txt"));
  EXPECT_EQ(ui_.warnings, List{OutputCollision(out + "/f2.txt")});
  // The warning comes while the window still looks busy and the idle steps follow. For a failed
  // run the order is the other way round, with the error last.
  const List tail(ui_.events.end() - 5, ui_.events.end());
  EXPECT_EQ(tail, (List{"warning: " + OutputCollision(out + "/f2.txt"), "normal cursor",
                        "hide line counter", "hide file counter", "hide cancel button"}));
  EXPECT_TRUE(ui_.messages.empty()) << "no 完了しました";
  EXPECT_FALSE(RecentListsWritten());
}

// The input folder under another spelling is the input folder: its files are written in place,
// each kept in the backup folder.
TEST_F(StartCommandTest, TheSameFolderWrittenDifferentlyIsWrittenInPlace) {
  const std::string in = MailFolder("in", 2);
  FilterSettings.FileFol = engine::FolderToFolder;
  // The texts differ by the slash. Comparing them as strings would take the output for another
  // folder, and f0.txt in it would be a collision.
  Paths(in, in + "/");
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_TRUE(ui_.warnings.empty());
  EXPECT_EQ(ReadFile(in + "_bak/f0.txt"), "Received: r\r\nSubject: 0\r\n");
  EXPECT_EQ(ReadFile(in + "/f0.txt"), "Subject: 0\r\n");
}

// The input file under another spelling asks nothing about appending: it is kept as a backup.
TEST_F(StartCommandTest, TheSameFileWrittenDifferentlyKeepsABackup) {
  const std::string mail = dir_.Write("mail.txt", kMail);
  // The added "./" makes the texts differ for one and the same file. Taken as two files, the run
  // would ask the append question.
  Paths(mail, dir_.Path("./mail.txt"));
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_TRUE(ui_.questions.empty());
  EXPECT_EQ(ReadFile(mail + ".bak"), kMail);
  EXPECT_EQ(ReadFile(mail), kKept);
}

// A folder-to-file output that is one of the files read is kept as a backup, not lost.
TEST_F(StartCommandTest, AFolderToFileOutputThatIsAnInputKeepsABackup) {
  const std::string in = MailFolder("in", 2);
  FilterSettings.FileFol = engine::FolderToFile;
  // The output lies inside the input folder and names one of the files listed from it, again in a
  // spelling that does not match as text.
  Paths(in, in + "/./f1.txt");
  ui_.answer_yes = true;
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ReadFile(in + "/f1.txt.bak"), "Received: r\r\nSubject: 1\r\n");
  // Checks the share of f0 only; how the text of f1 itself appears in the new output is left open
  // here.
  EXPECT_NE(ReadFile(in + "/f1.txt").find("Subject: 0\r\n"), std::string::npos);
}

// The backup folder stands beside the input folder, named after it with _bak. It holds the files
// under their own names with the old bytes, and the results take their places in the input folder.
TEST_F(StartCommandTest, EqualFolderTextsMoveTheInputsToABackupFolder) {
  const std::string in = MailFolder("in", 3);
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(in, in);
  EXPECT_EQ(Start(), RunOutcome::Completed);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "/f" + std::to_string(i) + ".txt";
    EXPECT_EQ(ReadFile(in + "_bak" + name),
              "Received: r\r\nSubject: " + std::to_string(i) + "\r\n");
    EXPECT_EQ(ReadFile(in + name), "Subject: " + std::to_string(i) + "\r\n");
  }
}

// A folder run looks its output folder up once; the next run looks again and makes it anew.
TEST_F(StartCommandTest, EachRunMakesItsOutputFolder) {
  const std::string in = MailFolder("in", 2);
  const std::string out = dir_.Path("out/sub");
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(in, out);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // In the first round there is nothing to remove, which is no error. In the second it takes
    // away the folder the first run made, so a lookup remembered from that run would lead to a
    // folder that is gone.
    std::filesystem::remove_all(dir_.Path("out"));
    EXPECT_EQ(Start(), RunOutcome::Completed);
    EXPECT_EQ(ReadFile(out + "/f0.txt"), "Subject: 0\r\n");
    EXPECT_EQ(ReadFile(out + "/f1.txt"), "Subject: 1\r\n");
  }
}

TEST_F(StartCommandTest, CancelDuringTheSecondFileEndsTheRun) {
  const std::string in = MailFolder("in", 3);
  const std::string out = dir_.Path("out");
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(in, out);
  // Calls 1 and 2 belong to f0 and call 3 to the first line of f1. So f0 is finished and stays, f1
  // is dropped half read, and f2 is not started.
  ui_.cancel_on_call = 3;  // each file has two lines
  EXPECT_EQ(Start(), RunOutcome::Cancelled);
  EXPECT_TRUE(Exists(out + "/f0.txt"));
  EXPECT_FALSE(Exists(out + "/f1.txt"));
  EXPECT_FALSE(Exists(out + "/f2.txt"));
  EXPECT_EQ(ui_.messages, List{kCancelled});
  // The completion steps of the finishing order, from the recent lists to the cancel button, do
  // not follow.
  EXPECT_EQ(ui_.events.back(), "hide file counter");
  EXPECT_FALSE(RecentListsWritten());
}

TEST_F(StartCommandTest, CancelUnderFolderToFileWritesNoOutput) {
  const std::string in = MailFolder("in", 3);
  const std::string out = dir_.Write("out.txt", "old\r\n");
  FilterSettings.FileFol = engine::FolderToFile;
  Paths(in, out);
  ui_.answer_yes = true;
  // At two lines a file, call 5 falls on the first line of f2. The shares of f0 and f1 are
  // collected by then, yet the output is one file for the whole folder, so both are discarded and
  // the old file stays as it was.
  ui_.cancel_on_call = 5;
  EXPECT_EQ(Start(), RunOutcome::Cancelled);
  EXPECT_EQ(ReadFile(out), "old\r\n");
  EXPECT_TRUE(RunContext.OutputLines.empty()) << "discarded";
}

TEST_F(StartCommandTest, AFileThatVanishesBeforeItsTurnIsSkipped) {
  const std::string in = MailFolder("in", 3);
  const std::string out = dir_.Path("out");
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(in, out);
  // The listing is taken before the first counter text, so f1 is still counted and "1/2Files" is
  // shown for it. Finding it gone is a skip, not a failure.
  ui_.on_file_counter = [&](std::string_view text) {
    if (text == "0/2Files") std::filesystem::remove(in + "/f1.txt");
  };
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_TRUE(Exists(out + "/f0.txt"));
  EXPECT_FALSE(Exists(out + "/f1.txt"));
  EXPECT_TRUE(Exists(out + "/f2.txt"));
  EXPECT_EQ(ui_.file_counter_texts, (List{"0/2Files", "1/2Files", "2/2Files"}));
}

TEST_F(StartCommandTest, EachFileOfAFolderStartsOutsideABody) {
  // Ends inside a body that no separator closes. If that state went on into b.txt, its Received:
  // line would pass for a body line and be kept.
  dir_.Write("in/a.txt", "Subject: a\r\n\r\nbody without a separator\r\n");
  dir_.Write("in/b.txt", "Received: r\r\nSubject: b\r\n");
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(dir_.Path("in"), dir_.Path("out"));
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ReadFile(dir_.Path("out/b.txt")), "Subject: b\r\n") << "Received: is a header again";
}

// The last line read outlives a run. The second folder holds one empty file, which has no line to
// replace it, so the share of that file is the "Bye" of the first run and the separator. Clearing
// the carry line at the start of a run would change this output.
TEST_F(StartCommandTest, TheCarryLineOfOneRunReachesTheFirstPassOfTheNext) {
  dir_.Write("first/a.txt", "Subject: a\r\n\r\nBye\r\n");
  dir_.Write("second/empty.txt", "");
  FilterSettings.FileFol = engine::FolderToFile;
  Paths(dir_.Path("first"), dir_.Path("one.txt"));
  ASSERT_EQ(Start(), RunOutcome::Completed);
  Paths(dir_.Path("second"), dir_.Path("two.txt"));
  ASSERT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(ReadFile(dir_.Path("two.txt")), "Bye\r\n----\r\n");
}

TEST_F(StartCommandTest, ACompletedRunFinishesInOrder) {
  const std::string in = dir_.Write("in.txt", kMail);
  const std::string out = dir_.Path("out.txt");
  // Sound and opening are switched on so that their events show their place in the order.
  FilterSettings.SoundCheck = true;
  FilterSettings.SoundEdit = "/sounds/ding.wav";
  FilterSettings.OpenCheck = true;
  Paths(in, out);
  EXPECT_EQ(Start(), RunOutcome::Completed);
  // The recent lists are filled before the completion message, and the output is opened last,
  // after the cancel button is gone. The file counter is hidden although a single-file run does
  // not show it.
  EXPECT_EQ(ui_.events,
            (List{"busy cursor", "show line counter", "show cancel button",
                  "normal cursor",  // the pass, after its file
                  "normal cursor", "hide file counter", "line counter 0", "hide line counter",
                  "ComboBox1: [" + in + "]", "ComboBox2: [" + out + "]", "sound: /sounds/ding.wav",
                  "information: " + kCompleted, "hide cancel button",
                  "open: " + out + " in " + dir_.path() + "/"}));
  EXPECT_EQ(ReadFile(config_.Path("Halvorne/Hakot.DAT")), in + "\r\n");
  EXPECT_EQ(ReadFile(config_.Path("Halvorne/sukuri.DAT")), out + "\r\n");
  EXPECT_TRUE(RunContext.OutputLines.empty());
}

TEST_F(StartCommandTest, WithoutPathBoxesTheRecentListsStayAsTheyWere) {
  const std::string in = dir_.Write("in.txt", kMail);
  Paths(in, dir_.Path("out.txt"));
  EXPECT_EQ(StartCommand(ui_, conv_, nullptr), RunOutcome::Completed);
  EXPECT_EQ(ui_.messages, List{kCompleted});
  EXPECT_FALSE(RecentListsWritten());
  // The list in memory stays empty too, not just the file on disk.
  EXPECT_TRUE(RecentInputPaths.empty());
}

// A UI that handles its messages during a run can deliver another Start. The nested call must
// return at once without touching the run around it; the two lines of the mail give two such
// calls.
TEST_F(StartCommandTest, StartDuringARunStartsNoSecondRun) {
  const std::string in = dir_.Write("in.txt", kMail);
  const std::string out = dir_.Path("out.txt");
  Paths(in, out);
  std::vector<RunOutcome> inner;
  ui_.on_process_messages = [&](std::size_t) {
    EXPECT_TRUE(RunInProgress());
    // Returns before it processes messages itself, otherwise this callback would call itself again
    // and again.
    inner.push_back(StartCommand(ui_, conv_, &ui_));
  };
  EXPECT_EQ(Start(), RunOutcome::Completed);
  EXPECT_EQ(inner,
            (std::vector<RunOutcome>{RunOutcome::AlreadyRunning, RunOutcome::AlreadyRunning}));
  EXPECT_EQ(ui_.messages, List{kCompleted}) << "one run, one completion";
  EXPECT_FALSE(RunInProgress());
  EXPECT_EQ(ReadFile(out), kKept);
}

TEST_F(StartCommandTest, AFailureIsShownAndTheWindowGoesBackToIdle) {
  const std::string in = MailFolder("in", 1);
  const std::string blocker = dir_.Write("blocker", "a file, not a folder");
  FilterSettings.FileFol = engine::FolderToFile;
  // The path leads through a regular file, so the output folder cannot be made.
  Paths(in, blocker + "/sub/all.txt");
  EXPECT_EQ(Start(), RunOutcome::Failed);
  ASSERT_EQ(ui_.errors.size(), 1u);
  EXPECT_NE(ui_.errors[0].find(blocker), std::string::npos) << ui_.errors[0];
  const List tail(ui_.events.end() - 5, ui_.events.end());
  // The window is idle before the error is shown, so the message does not stand over a busy cursor
  // or a live cancel button.
  EXPECT_EQ(tail, (List{"normal cursor", "hide line counter", "hide file counter",
                        "hide cancel button", "error: " + ui_.errors[0]}));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(RecentListsWritten());
  EXPECT_FALSE(RunInProgress());
}

// The real file system, except for the chosen failures: reading the input whose name ends
// in `unreadable` fails, the output whose name ends in `unnameable` cannot be named (as on a
// failing disk), and opening any input throws `open_failure`.
class FailingDisk final : public platform::ForwardingFileSystem {
 public:
  std::string unreadable;
  std::string unnameable;
  std::function<void()> open_failure;

  std::unique_ptr<platform::InputFile> OpenForReading(const std::string& path) override {
    // Runs on every opening, before the name is looked at. The function decides whether to throw;
    // when it returns, the opening goes on as usual.
    if (open_failure) open_failure();
    // The empty check is needed because ends_with is true of every path for an empty suffix. The
    // opening itself succeeds, and the failure comes with the first Read.
    if (!unreadable.empty() && path.ends_with(unreadable)) return std::make_unique<Unreadable>();
    return inner().OpenForReading(path);
  }
  std::unique_ptr<platform::OutputFile> ReplaceFileWhenWritten(const std::string& path) override {
    // The real output is made first and wrapped afterwards, so what is written takes the usual way
    // and just the naming fails.
    std::unique_ptr<platform::OutputFile> file = inner().ReplaceFileWhenWritten(path);
    if (unnameable.empty() || !path.ends_with(unnameable)) return file;
    return std::make_unique<Unnameable>(std::move(file));
  }

 private:
  class Unreadable final : public platform::InputFile {
   public:
    std::size_t Read(char*, std::size_t) override {
      throw IoError("ファイルを読み込めません: unreadable\nInput/output error");
    }
  };
  class Unnameable final : public platform::OutputFile {
   public:
    explicit Unnameable(std::unique_ptr<platform::OutputFile> real) : real_(std::move(real)) {}
    void Write(std::string_view bytes) override { real_->Write(bytes); }
    // Both ways of naming the file end in the same failure. real_ is never committed, so its path
    // gets no file.
    void Commit() override { CommitFlushed(); }
    void Park() override { real_->Park(); }
    void FlushFileSystem() override { real_->FlushFileSystem(); }
    void CommitFlushed() override {
      throw IoError("ファイルを書き込めません: unnameable\nInput/output error");
    }

   private:
    std::unique_ptr<platform::OutputFile> real_;
  };
};

// A folder run's outputs wait to be named: when a later file fails, the ones before it are
// named, and a failure to name one of them is told too, before the later failure.
TEST_F(StartCommandTest, AFailedCommitBeforeAFailedFileIsToldToo) {
  const std::string in = MailFolder("in", 4);
  FailingDisk disk;
  disk.unnameable = "out/f1.txt";
  disk.unreadable = "in/f3.txt";
  // Declared after the disk, so it is undone first and the file system in use never refers to a
  // destroyed disk.
  const platform::ScopedFileSystemOverride use_disk(disk);
  FilterSettings.FileFol = engine::FolderToFolder;
  Paths(in, dir_.Path("out"));
  EXPECT_EQ(Start(), RunOutcome::Failed);
  // Both failures share one message, so the user sees a single error, in the order of the files.
  ASSERT_EQ(ui_.errors.size(), 1u);
  const std::string& error = ui_.errors[0];
  const std::size_t commit_failure = error.find("unnameable");
  EXPECT_NE(commit_failure, std::string::npos) << error;
  EXPECT_LT(commit_failure, error.find("unreadable")) << error;
  EXPECT_EQ(dir_.AllNames(), (List{"in", "out"}));
  EXPECT_EQ(ReadFile(dir_.Path("out/f0.txt")), "Subject: 0\r\n");
  EXPECT_FALSE(Exists(dir_.Path("out/f2.txt"))) << "after the file that failed";
}

// Whatever a run fails of, the failure is shown, the window is idle again, no output is named
// and the next run works.
TEST_F(StartCommandTest, EveryKindOfFailureIsShownAndTheProgramGoesOn) {
  struct Case {
    const char* why;
    std::function<void()> fail;
    // The beginning of the message only. For a system_error the rest is the text of the library,
    // which differs between platforms.
    const char* shown;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "メモリが足りないため、処理を中止しました"},
      {"a thread that cannot start",
       [] {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       },
       "処理を中止しました: "},
      {"a fault of the program", [] { throw std::logic_error("bad line index"); },
       "処理を中止しました: bad line index"},
  };
  const std::string in = MailFolder("in", 2);
  const std::string out = dir_.Path("out");
  FilterSettings.FileFol = engine::FolderToFolder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    testutil::RecordingBatchUi ui;
    ui.input_text = in;
    ui.output_text = out;
    {
      // The scope ends the override right after the run, so the checks below and the last run of
      // the test use the real file system.
      FailingDisk disk;
      int opened = 0;
      disk.open_failure = [&] {
        // The first opening is f0 and goes through; the second, for f1, throws. That leaves one
        // finished output, which has to be named in spite of the failure.
        if (++opened == 2) c.fail();
      };
      const platform::ScopedFileSystemOverride use_disk(disk);
      EXPECT_EQ(StartCommand(ui, conv_, &ui), RunOutcome::Failed);
    }
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.errors[0].starts_with(c.shown)) << ui.errors[0];
    EXPECT_EQ(ui.events.back(), "error: " + ui.errors[0]);
    EXPECT_FALSE(RunInProgress());
    List names;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, List{"f0.txt"}) << "the output before the failure, and no trace of others";
    // Without this the f0.txt left here would stop the next row, and the last run too, as a
    // collision.
    std::filesystem::remove_all(out);
  }
  Paths(in, out);
  EXPECT_EQ(Start(), RunOutcome::Completed);
}

}  // namespace
}  // namespace ostrel::batch
