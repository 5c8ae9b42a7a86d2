// A folder run with several jobs against the same run with one: every output byte, message,
// counter and the state carried to the next run must be the same, for both folder patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "batch/start_command.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/io_error.h"
#include "tests/testutil/program_state.h"
#include "tests/testutil/recording_batch_ui.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::batch {
namespace {

using engine::FilterSettings;
using engine::RunContext;

// Reads of `path` fail after `good_bytes`.
class BrokenInput final : public platform::InputFile {
 public:
  BrokenInput(std::unique_ptr<platform::InputFile> file, std::string path, std::size_t good_bytes)
      : file_(std::move(file)), path_(std::move(path)), left_(good_bytes) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (left_ == 0) throw IoError("読み込めません: " + path_);
    const std::size_t got = file_->Read(buffer, std::min(size, left_));
    left_ -= got;
    return got;
  }

 private:
  std::unique_ptr<platform::InputFile> file_;
  std::string path_;
  std::size_t left_;
};

// The real disk, where reading `broken_file` fails after a few bytes; counts the inputs the
// thread of the run opens itself.
class InputsDisk final : public platform::ForwardingFileSystem {
 public:
  InputsDisk() : ForwardingFileSystem(platform::RealFileSystem()) {}

  std::unique_ptr<platform::InputFile> OpenForReading(const std::string& path) override {
    return Watched(path, ForwardingFileSystem::OpenForReading(path));
  }
  std::unique_ptr<platform::InputFile> OpenIfFileExists(const std::string& path) override {
    return Watched(path, inner().OpenIfFileExists(path));
  }

  std::string broken_file;
  std::atomic<int> opened_by_run = 0;

 private:
  std::unique_ptr<platform::InputFile> Watched(const std::string& path,
                                               std::unique_ptr<platform::InputFile> file) {
    if (!file) return file;
    if (std::this_thread::get_id() == run_thread_) ++opened_by_run;
    if (path == broken_file) return std::make_unique<BrokenInput>(std::move(file), path, 10);
    return file;
  }

  const std::thread::id run_thread_ = std::this_thread::get_id();
};

// Everything a run shows, writes and leaves for the next one.
struct RunRecord {
  RunOutcome outcome;
  bool output_exists;
  std::string output;
  std::vector<std::string> events;
  std::vector<std::string> counter_texts;
  std::vector<std::string> file_counter_texts;
  std::string CarryLine;
  bool DropContinuation;
  bool InKnownHeader;
  bool KanjiMode;
  bool KanaMode;
  bool operator==(const RunRecord&) const = default;
};

// Lines that move the state the pass carries from one file to the next: dropped headers and
// their continuations, known headers, separators, bodies, JIS shifts left open.
const std::vector<std::string> kLines = {
    "Received: from relay",
    " by host",
    "\tfor someone",
    "X-Mailer: tool",
    "Subject: hello",
    "Content-Type: text/plain; charset=iso-2022-jp",
    "From: a@example.com",
    "",
    "body text",
    "----",
    "\x1b$B$\"$$",
    "\x1b(B",
    "\x1b(I12",
    "\x0e",
    "\x0f",
};

// A folder of `count` files cut from random lines: some empty, some ending without a line end
// (inside a header or a continuation), some with LF line ends.
std::string RandomFolder(const testutil::TempDir& dir, unsigned seed, int count) {
  std::mt19937 random(seed);
  const auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int i = 0; i < count; ++i) {
    const std::string line_end = pick(4) == 0 ? "\n" : "\r\n";
    std::string file;
    for (std::size_t lines = pick(9); lines > 0; --lines) {
      file += kLines[pick(kLines.size())];
      if (lines > 1 || pick(3) != 0) file += line_end;
    }
    char name[16];
    std::snprintf(name, sizeof name, "in/m%03d.txt", i);
    dir.Write(name, file);
  }
  return dir.Path("in");
}

// Every file of `folder`, named, in the order of their names; "" for no folder.
std::string FolderContents(const std::string& folder) {
  if (!testutil::Exists(folder)) return "";
  std::vector<std::string> names = platform::RealFileSystem().ListFiles(folder);
  std::sort(names.begin(), names.end());
  std::string all;
  for (const std::string& name : names) {
    all += "[" + name + "]" + testutil::ReadFile(folder + "/" + name);
  }
  return all;
}

class FolderJobsTest : public ::testing::TestWithParam<std::int32_t> {
 protected:
  // A run of `input` with `jobs` under the pattern of the test, from the state of a fresh
  // program. A folder-to-folder run's output folder holds only `colliding_file`, if any.
  RunRecord Run(const std::string& input, std::size_t jobs, std::size_t cancel_on_call = 0) {
    testutil::ResetProgramState();
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    FilterSettings.OpenCheck = false;
    FilterSettings.FileFol = GetParam();
    FilterSettings.HonbunSep = "----";
    FilterSettings.JisSjis = jis_sjis;
    FilterSettings.HonbunFLAG = honbun_flag;
    const bool to_folder = GetParam() == engine::FolderToFolder;
    const std::string output = out_.Path(to_folder ? "out" : "all.txt");
    std::filesystem::remove_all(output);
    if (to_folder && !colliding_file.empty()) out_.Write("out/" + colliding_file, "taken");
    testutil::RecordingBatchUi ui;
    ui.input_text = input;
    ui.output_text = output;
    ui.cancel_on_call = cancel_on_call;
    disk.opened_by_run = 0;
    const platform::ScopedFileSystemOverride use_disk(disk);
    const codec::TAutoSjisConv conv;
    const RunOutcome outcome = StartCommand(ui, conv, nullptr, jobs);
    return {outcome,
            testutil::Exists(output),
            to_folder ? FolderContents(output) : testutil::ReadFile(output),
            ui.events,
            ui.pass.counter_texts,
            ui.file_counter_texts,
            RunContext.CarryLine,
            RunContext.DropContinuation,
            RunContext.InKnownHeader,
            codec::KanjiMode,
            codec::KanaMode};
  }

  // The run with one job, and with four: the same record; `read_by_run` inputs were opened by
  // the run itself with four, the others read ahead.
  void ExpectSameRuns(const std::string& input, int read_by_run, std::size_t cancel_on_call = 0) {
    const RunRecord one = Run(input, 1, cancel_on_call);
    const RunRecord four = Run(input, 4, cancel_on_call);
    EXPECT_EQ(disk.opened_by_run.load(), read_by_run);
    EXPECT_EQ(four, one);
  }

  InputsDisk disk;
  std::string colliding_file;
  bool jis_sjis = false;
  bool honbun_flag = true;
  static constexpr int files_ = 60;
  testutil::TempDir in_;
  testutil::TempDir out_;
  testutil::TempDir config_;
};

TEST_P(FolderJobsTest, RandomFoldersGiveTheSameRun) {
  for (const unsigned seed : {1U, 2U, 3U, 4U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const testutil::TempDir dir;
    const std::string input = RandomFolder(dir, seed, files_);
    jis_sjis = seed % 2 == 1;
    honbun_flag = seed != 4;
    ASSERT_EQ(Run(input, 1).outcome, RunOutcome::Completed);
    EXPECT_EQ(disk.opened_by_run.load(), files_);
    ExpectSameRuns(input, 0);
  }
}

TEST_P(FolderJobsTest, ACancelInTheMiddleGivesTheSameRun) {
  const std::string input = RandomFolder(in_, 5, files_);
  for (const int call : {1, 100, 101, 102, 103}) {
    SCOPED_TRACE("cancel at call " + std::to_string(call));
    const auto cancel_on_call = static_cast<std::size_t>(call);
    const RunRecord one = Run(input, 1, cancel_on_call);
    ASSERT_EQ(one.outcome, RunOutcome::Cancelled);
    if (GetParam() == engine::FolderToFile) {
      EXPECT_FALSE(one.output_exists);
    }
    ExpectSameRuns(input, 0, cancel_on_call);
  }
}

TEST_P(FolderJobsTest, AReadErrorInOneFileGivesTheSameRun) {
  const std::string input = RandomFolder(in_, 6, files_);
  // Long enough to fail after its first bytes.
  in_.Write("in/m020.txt", "Subject: a long enough line\r\nReceived: x\r\n");
  disk.broken_file = input + "/m020.txt";
  const RunRecord one = Run(input, 1);
  ASSERT_EQ(one.outcome, RunOutcome::Failed);
  EXPECT_EQ(one.output_exists, GetParam() == engine::FolderToFolder);
  // The file that fails is read again by the run, which meets the failure itself.
  ExpectSameRuns(input, 1);
}

std::string PatternName(const ::testing::TestParamInfo<std::int32_t>& pattern) {
  return pattern.param == engine::FolderToFile ? "FolderToFile" : "FolderToFolder";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FolderJobsTest,
                         ::testing::Values(engine::FolderToFile, engine::FolderToFolder),
                         PatternName);

using FolderToFolderJobsTest = FolderJobsTest;

// The outputs of the files before the one whose output exists get their names; the run stops
// there, whichever files the threads had read and filtered meanwhile.
TEST_P(FolderToFolderJobsTest, AnOutputCollisionGivesTheSameRun) {
  const std::string input = RandomFolder(in_, 7, files_);
  colliding_file = "m030.txt";
  const RunRecord one = Run(input, 1);
  ASSERT_EQ(one.outcome, RunOutcome::Collision);
  EXPECT_NE(one.output.find("[m029.txt]"), std::string::npos);
  EXPECT_EQ(one.output.find("[m031.txt]"), std::string::npos);
  ExpectSameRuns(input, 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, FolderToFolderJobsTest,
                         ::testing::Values(engine::FolderToFolder), PatternName);

}  // namespace
}  // namespace ostrel::batch
