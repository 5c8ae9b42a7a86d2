#include "batch/start_command.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/recent_paths.h"
#include "engine/file_pass.h"
#include "engine/files_ahead.h"
#include "engine/filter_settings.h"
#include "engine/mail_bounds.h"
#include "engine/run_context.h"
#include "platform/appended_output.h"
#include "platform/deferred_commits.h"
#include "platform/failure_message.h"
#include "platform/file_prefetch.h"
#include "platform/file_system.h"
#include "platform/folder_mask.h"
#include "platform/interruption.h"
#include "platform/io_error.h"
#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "settings/settings_store.h"

namespace ostrel::batch {
namespace {

using engine::FilterSettings;
using engine::RunContext;

constexpr std::string_view kNoInputFile = "処理対象ファイル名を指定して下さい";
constexpr std::string_view kNoOutputFile = "保存先ファイル名を指定して下さい";
constexpr std::string_view kNoInputFolder = "処理対象フォルダ名を指定して下さい";
constexpr std::string_view kNoOutputFolder = "保存先フォルダ名を指定して下さい";
constexpr std::string_view kCompleted = "完了しました";
constexpr std::string_view kPatternChanged =
    "処理中に処理パターンが変更されたため、処理を中止しました";

}  // namespace

std::string InputFileMissing(std::string_view input_text) {
  return Message(
      "指定されたファイル \r\n%1は存在しません。\r\n正しいファイルを指定して下さい。\r\n\r\n"
      "(存在しないファイルを指定していませんか？\r\n"
      " ファイル処理モードでフォルダを指定していませんか？)",
      {input_text});
}

namespace {

std::string InputFolderMissing(std::string_view input_text) {
  return Message("指定されたフォルダ \r\n%1は存在しません。\r\n正しいフォルダを指定して下さい。",
                 {input_text});
}

std::string AppendToExistingOutput(std::string_view output_text) {
  return Message("保存先ファイル \r\n%1 は既に存在します。\r\n保存先ファイルの最後に追加しますか？",
                 {output_text});
}

std::string OutputCollision(std::string_view colliding_file) {
  return Message("保存先ファイル\r\n%1\r\nは既に存在します。\r\n処理を中止します",
                 {colliding_file});
}

// Stored values can hold a pattern or a range that no control offers; a run under one would
// do nothing and then report "完了しました".
std::string UnknownPatternMessage(std::int32_t FileFol) {
  return Message(
      "処理パターンの設定が正しくありません (FileFol=%1)\r\n設定画面で処理パターンを選んで下さい",
      {std::to_string(FileFol)});
}

std::string UnknownRangeMessage(std::int32_t HANNI) {
  return Message("処理範囲の設定が正しくありません (HANNI=%1)\r\n設定画面で処理範囲を選んで下さい",
                 {std::to_string(HANNI)});
}

std::string NoMatchingFile(std::string_view folder, std::string_view mask) {
  return Message("フォルダ %1 には %2 に合うファイルがありません", {folder, mask});
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name);
}

bool IsRange(std::int32_t HANNI) { return HANNI >= engine::AllFiles && HANNI <= engine::LastN; }

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Sets a flag for the lifetime of a run.
class RunGuard {
 public:
  explicit RunGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunGuard() { flag_ = false; }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  bool& flag_;
};

bool run_in_progress = false;

// The path checks and the append question, in the order of each pattern. Returns false when the
// run is refused; the message has been shown.
class RunChecks {
 public:
  explicit RunChecks(BatchUi& ui)
      : ui_(ui), input_text_(ui.InputText()), output_text_(ui.OutputText()) {}

  bool AllowRun(std::int32_t FileFol) {
    platform::FileSystem& files = platform::CurrentFileSystem();
    switch (FileFol) {
      case engine::FileToFile:
        if (input_text_.empty()) return Refuse(Message(kNoInputFile));
        if (output_text_.empty()) return Refuse(Message(kNoOutputFile));
        if (!files.FileExists(input_text_)) return Refuse(InputFileMissing(input_text_));
        // The input itself, however spelled, asks nothing: the pass keeps the input as a backup
        // and writes in its place.
        if (files.SameFile(input_text_, output_text_)) return true;
        return files.FileExists(output_text_) ? AskToAppend() : NewOutput();
      case engine::FolderToFolder:
        if (input_text_.empty()) return Refuse(Message(kNoInputFolder));
        if (output_text_.empty()) return Refuse(Message(kNoOutputFolder));
        if (!files.FolderExists(input_text_)) return Refuse(InputFolderMissing(input_text_));
        return RangeIsKnown();
      case engine::FolderToFile:
        if (input_text_.empty()) return Refuse(Message(kNoInputFolder));
        if (!files.FolderExists(input_text_)) return Refuse(InputFolderMissing(input_text_));
        if (output_text_.empty()) return Refuse(Message(kNoOutputFile));
        if (!RangeIsKnown()) return false;
        return files.FileExists(output_text_) ? AskToAppend() : NewOutput();
      default:
        ui_.ShowWarning(UnknownPatternMessage(FileFol));
        return false;
    }
  }

 private:
  bool Refuse(std::string_view message) {
    ui_.ShowInformation(message);
    return false;
  }

  bool RangeIsKnown() {
    const std::int32_t HANNI = FilterSettings.HANNI;
    if (IsRange(HANNI)) return true;
    ui_.ShowWarning(UnknownRangeMessage(HANNI));
    return false;
  }

  // No file has the output's name: none is replaced at the end either.
  bool NewOutput() {
    RunContext.OutputLines.NewOnly(output_text_);
    return true;
  }

  // Yes: the old output's bytes come first in the output, as they are, and the run goes on
  // with the file locked; only a last line without a line end becomes a line of OutputLines.
  // Where inputs decide the line ends, the old output is the first of them.
  bool AskToAppend() {
    if (!ui_.AskYesNo(AppendToExistingOutput(output_text_))) return false;
    const platform::AppendedOutput& old = appended_.emplace(output_text_);
    RunContext.OutputLines.StartWith(old);
    if (!old.UnendedLine().empty()) RunContext.OutputLines.Append(old.UnendedLine());
    if (old.FirstLineEnd() && FilterSettings.LINEEND == engine::LineEndsPerFile) {
      RunContext.OutputLines.DecideLineEnd(*old.FirstLineEnd());
    }
    ui_.SetBusyCursor();
    return true;
  }

  BatchUi& ui_;
  const std::string input_text_;
  const std::string output_text_;
  std::optional<platform::AppendedOutput> appended_;  // locked until the checks are gone
};

// Brings the window back to idle after a run that did not complete.
void ShowIdle(BatchUi& ui) {
  ui.SetNormalCursor();
  ui.HideLineCounter();
  ui.HideFileCounter();
  ui.HideCancelButton();
}

// A pattern switched during a run would send the outputs before and after the switch to
// different places, or nowhere; the run stops at the end of the pass that saw it.
RunOutcome StopForChangedPattern(BatchUi& ui) {
  ui.ShowWarning(Message(kPatternChanged));
  ShowIdle(ui);
  return RunOutcome::Refused;
}

// A pass that failed ends a folder run as a stop at its file does: the outputs before it get
// their names. A failure of theirs is told first, since it concerns an earlier file, and the
// pass's failure after it (unless the pass failed of it: an output that replaces its input
// has the files before it named first).
[[noreturn]] void CommitBeforeFailure(platform::DeferredCommits& commits,
                                      const std::exception_ptr& failure) {
  try {
    commits.CommitAll();
  } catch (const IoError& commit_failure) {
    std::string told;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& pass_failure) {
      told = platform::FailureMessage(pass_failure);
    }
    if (told.find(commit_failure.what()) != std::string::npos) std::rethrow_exception(failure);
    throw IoError(std::string(commit_failure.what()) + "\n" + told);
  }
  std::rethrow_exception(failure);
}

// The threads that read and filter a folder-to-folder run's next files: this thread and the
// three that make, flush and name the outputs take the rest of the `jobs`.
std::size_t FilteringThreads(std::size_t jobs) { return std::max<std::size_t>(jobs / 2, 1); }

// The files of the range, one pass each. Completed when every file of the range was processed.
// Every way out commits the outputs still waiting, or drops them with the DeferredCommits when
// no output may be named.
RunOutcome RunFolderPasses(BatchUi& ui, const codec::TAutoSjisConv& AutoSjisConv1,
                           std::int32_t pattern, std::size_t jobs) {
  platform::FileSystem& files = platform::CurrentFileSystem();
  // The outputs reach the disk many at a time; every way out of the loop commits the
  // ones still waiting before it reports anything.
  platform::DeferredCommits commits;
  platform::CommitDeferringFileSystem deferring(files, commits);
  const platform::ScopedFileSystemOverride use_deferring(deferring);
  std::vector<std::string>& listing = RunContext.FolderListing;
  const std::string input_folder = ui.InputText();
  listing = platform::ListFolder(input_folder, settings::FolderMask);
  // Else a mask that fits no file (an extension the folder does not use) completes unnoticed.
  if (listing.empty()) ui.ShowInformation(NoMatchingFile(input_folder, settings::FolderMask));
  ui.ShowFileCounter();
  const std::int32_t count = Saturated(static_cast<std::int64_t>(listing.size()));
  const FolderRange range = RangeForHanni(
      FilterSettings.HANNI, FilterSettings.SE1, FilterSettings.SE2, FilterSettings.SE3,
      FilterSettings.SE4, count, {RunContext.FirstIndex, RunContext.LastIndex});
  RunContext.FirstIndex = range.FirstIndex;
  RunContext.LastIndex = range.LastIndex;
  // The bounds keep every position inside the listing, whatever the range.
  const std::int32_t first = std::max(range.FirstIndex, 0);
  const std::int32_t last = std::min(range.LastIndex, count - 1);
  // Where the run writes one output, reading the inputs is the larger part of its time: one
  // thread reads the next files ahead (a second one was measured no faster). Nothing is written
  // before the last file, so a file read ahead holds what it holds at its turn. Where each
  // input has an output of its own, reading ahead alone gained nothing: the next files are read
  // and filtered by threads while this one gives the files before them their outputs. Not where
  // the outputs replace their inputs, since a later input could then be read before an output
  // it names replaced it.
  const auto paths_in_range = [&] {
    std::vector<std::string> paths;
    for (std::int32_t index = first; index <= last; ++index) {
      paths.push_back(JoinPath(input_folder, listing[static_cast<std::size_t>(index)]));
    }
    return paths;
  };
  std::optional<platform::FilePrefetch> prefetch;
  std::optional<platform::PrefetchingFileSystem> prefetching;
  std::optional<platform::ScopedFileSystemOverride> use_prefetching;
  std::optional<engine::FilesAhead> ahead;
  if (jobs > 1 && pattern == engine::FolderToFile && first <= last) {
    prefetch.emplace(files, paths_in_range(), 1);
    prefetching.emplace(deferring, *prefetch);
    use_prefetching.emplace(*prefetching);
  } else if (jobs > 1 && pattern == engine::FolderToFolder && first <= last &&
             !RunContext.SameInputOutput.SameFile(input_folder, ui.OutputText())) {
    ahead.emplace(files, paths_in_range(), FilteringThreads(jobs), AutoSjisConv1,
                  engine::NextFileEntry());
  }
  for (std::int32_t index = first; index <= last; ++index) {
    RunContext.FileIndex = index;
    const std::string& name = listing[static_cast<std::size_t>(index)];
    const std::string input_text = ui.InputText();
    const std::string output_text = ui.OutputText();
    if (FilterSettings.FileFol == engine::FolderToFolder &&
        !RunContext.SameInputOutput.SameFile(input_text, output_text)) {
      const std::string colliding_file = JoinPath(output_text, name);
      if (platform::CurrentFileSystem().FileExists(colliding_file)) {
        commits.CommitAll();
        ui.ShowWarning(OutputCollision(colliding_file));
        ShowIdle(ui);
        return RunOutcome::Collision;
      }
    }
    ui.SetFileCounter(std::to_string(index) + "/" + std::to_string(count - 1) + "Files");
    RunContext.InputPath = JoinPath(input_text, name);
    RunContext.OutputPath = JoinPath(output_text, name);
    RunContext.InBody = false;
    try {
      std::optional<engine::FilesAhead::ReadFile> read;
      if (ahead) read = ahead->Take(RunContext.InputPath);
      if (read) {
        RunContext.CarryLine =
            engine::FilePassOfReadFile(std::move(read->bytes), std::move(read->filtered),
                                       RunContext.CarryLine, ui, AutoSjisConv1);
      } else {
        RunContext.CarryLine = engine::FilePass(RunContext.CarryLine, ui, AutoSjisConv1);
      }
      if (ahead) ahead->Guess(engine::NextFileEntry());
    } catch (...) {
      CommitBeforeFailure(commits, std::current_exception());
    }
    if (RunContext.CancelRequested) {
      commits.CommitAll();
      // The pass has hidden the line counter and Cancel; the file counter goes with them.
      ui.HideFileCounter();
      return RunOutcome::Cancelled;
    }
    if (FilterSettings.FileFol != pattern) {
      commits.CommitAll();
      return StopForChangedPattern(ui);
    }
  }
  commits.CommitAll();
  return RunOutcome::Completed;
}

// A folder-to-file output that is one of the files the run read is kept as a backup before it
// is replaced, as an input written in place is.
void KeepReadOutputAsBackup(BatchUi& ui, const std::string& output_text) {
  platform::FileSystem& fs = platform::CurrentFileSystem();
  if (!fs.FileExists(output_text)) return;
  const std::string input_text = ui.InputText();
  const std::vector<std::string>& listing = RunContext.FolderListing;
  const std::int32_t first = std::max(RunContext.FirstIndex, 0);
  const std::int32_t last =
      std::min(RunContext.LastIndex, static_cast<std::int32_t>(listing.size()) - 1);
  for (std::int32_t index = first; index <= last; ++index) {
    if (fs.SameFile(JoinPath(input_text, listing[static_cast<std::size_t>(index)]), output_text)) {
      engine::BackupToFreeName(output_text, output_text + ".bak");
      return;
    }
  }
}

// The finishing steps of a completed run. OutputLines is empty by now: the passes or the
// folder-to-file output have written and cleared it.
void Finish(BatchUi& ui, PathBoxUi* recent_boxes) {
  ui.SetNormalCursor();
  ui.HideFileCounter();
  ui.SetLineCounter("0");
  ui.HideLineCounter();
  if (recent_boxes != nullptr) {
    RememberPath(PathBox::ComboBox1, kRecentInputFile, *recent_boxes);
    RememberPath(PathBox::ComboBox2, kRecentOutputFile, *recent_boxes);
  }
  if (FilterSettings.SoundCheck) {
    // A sound path that is no Shift_JIS text names no file; like any sound that cannot be
    // played, it is not reported.
    if (const auto sound = platform::SjisToUtf8(FilterSettings.SoundEdit)) ui.PlaySound(*sound);
  }
  ui.ShowInformation(Message(kCompleted));
  ui.HideCancelButton();
  if (FilterSettings.OpenCheck) {
    ui.OpenInShell(ui.OutputText(), std::string(platform::FolderPart(RunContext.InputPath)));
  }
}

// What every run starts from.
void ResetRunState() {
  RunContext.CancelRequested = false;
  RunContext.InBody = false;
  RunContext.InKnownHeader = false;
  RunContext.OutputLines.clear();
  RunContext.SameInputOutput.Forget();
  RunContext.OutputFolderSeen.clear();
  RunContext.BackupFolder.clear();
}

RunOutcome RunOnce(BatchUi& ui, const codec::TAutoSjisConv& AutoSjisConv1, PathBoxUi* recent_boxes,
                   std::size_t jobs) {
  ResetRunState();
  RunContext.InputPath = ui.InputText();
  RunContext.OutputPath = ui.OutputText();

  // The run follows the pattern its paths were checked for, and writes where they said.
  const std::int32_t pattern = FilterSettings.FileFol;
  const std::string output_text = ui.OutputText();
  RunChecks checks(ui);
  if (!checks.AllowRun(pattern)) return RunOutcome::Refused;
  if (engine::BodyLinesUnprotected(FilterSettings)) ui.WarnOfUnprotectedBodies();

  ui.SetBusyCursor();
  ui.ShowLineCounter();
  ui.ShowCancelButton();
  if (pattern == engine::FileToFile) {
    RunContext.CarryLine = engine::FilePass(RunContext.CarryLine, ui, AutoSjisConv1);
    if (RunContext.CancelRequested) return RunOutcome::Cancelled;
    if (FilterSettings.FileFol != pattern) return StopForChangedPattern(ui);
  } else {
    // The one output of the folder-to-file pattern grows on the disk, not in memory.
    if (pattern == engine::FolderToFile) RunContext.OutputLines.SpoolTo(output_text);
    if (const RunOutcome outcome = RunFolderPasses(ui, AutoSjisConv1, pattern, jobs);
        outcome != RunOutcome::Completed) {
      return outcome;
    }
    // The one output of the folder-to-file pattern: the appended old lines, then every
    // file's share.
    if (pattern == engine::FolderToFile) {
      KeepReadOutputAsBackup(ui, output_text);
      engine::WriteOutputLines(output_text);
    }
  }
  Finish(ui, recent_boxes);
  return RunOutcome::Completed;
}

// An output that another run made meanwhile is never replaced: the run goes again as if it
// had found the file at its start, from the append question on. A folder run's outputs are
// each checked before their pass, so one made meanwhile ends the run as a failure.
RunOutcome Run(BatchUi& ui, const codec::TAutoSjisConv& AutoSjisConv1, PathBoxUi* recent_boxes,
               std::size_t jobs) {
  const std::string carry_line = RunContext.CarryLine;
  const std::int32_t pattern = FilterSettings.FileFol;
  try {
    return RunOnce(ui, AutoSjisConv1, recent_boxes, jobs);
  } catch (const platform::OutputTaken&) {
    if (pattern == engine::FolderToFolder) throw;
    RunContext.CarryLine = carry_line;
    return RunOnce(ui, AutoSjisConv1, recent_boxes, jobs);
  }
}

RunOutcome Filter(std::unique_ptr<platform::InputFile> in,
                  std::unique_ptr<platform::OutputFile> out, BatchUi& ui,
                  const codec::TAutoSjisConv& AutoSjisConv1) {
  ResetRunState();
  if (engine::BodyLinesUnprotected(FilterSettings)) ui.WarnOfUnprotectedBodies();
  ui.ShowLineCounter();
  if (!engine::StreamPass(std::move(in), std::move(out), ui, AutoSjisConv1)) {
    return RunOutcome::Cancelled;
  }
  ui.HideLineCounter();
  return RunOutcome::Completed;
}

// One run at a time; any failure shown (the unwinding has dropped its unnamed outputs), and the
// window idle again.
template <typename RunFunction>
RunOutcome GuardedRun(BatchUi& ui, RunFunction run) {
  if (run_in_progress) return RunOutcome::AlreadyRunning;
  const RunGuard guard(run_in_progress);
  RunOutcome outcome;
  try {
    outcome = run();
  } catch (const platform::Interrupted& cancel) {
    // A wait for input that the user ended: a cancel, with nothing written.
    ShowIdle(ui);
    ui.ShowInformation(Message(cancel.what()));
    outcome = RunOutcome::Cancelled;
  } catch (const std::exception& error) {
    ShowIdle(ui);
    ui.ShowError(platform::FailureMessage(error));
    outcome = RunOutcome::Failed;
  }
  RunContext.OutputLines.clear();
  return outcome;
}

}  // namespace

RunOutcome StartCommand(BatchUi& ui, const codec::TAutoSjisConv& AutoSjisConv1,
                        PathBoxUi* recent_boxes, std::size_t jobs) {
  return GuardedRun(ui, [&] { return Run(ui, AutoSjisConv1, recent_boxes, jobs); });
}

RunOutcome FilterCommand(std::unique_ptr<platform::InputFile> in,
                         std::unique_ptr<platform::OutputFile> out, BatchUi& ui,
                         const codec::TAutoSjisConv& AutoSjisConv1) {
  return GuardedRun(ui, [&] { return Filter(std::move(in), std::move(out), ui, AutoSjisConv1); });
}

bool RunInProgress() { return run_in_progress; }

FolderRange RangeForHanni(std::int32_t HANNI, std::int32_t SE1, std::int32_t SE2, std::int32_t SE3,
                          std::int32_t SE4, std::int32_t count, FolderRange previous) {
  // In 64 bits, so that extreme stored values cannot overflow.
  const std::int64_t n = count;
  const auto upper = [n](std::int64_t position) {
    return Saturated(n < position ? n - 1 : position - 1);
  };
  switch (HANNI) {
    case engine::AllFiles:
      return {0, Saturated(n - 1)};
    case engine::FromTo:
      return {Saturated(std::max<std::int64_t>(SE1, 1) - 1), upper(SE2)};
    case engine::FirstN:
      return {0, upper(SE3)};
    case engine::LastN:
      return {Saturated(n > SE4 ? n - SE4 : 0), Saturated(n - 1)};
    default:
      return previous;
  }
}

}  // namespace ostrel::batch
