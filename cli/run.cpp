#include "cli/run.h"

#include <cstddef>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/start_command.h"
#include "bytes/bytes.h"
#include "cli/command_line.h"
#include "cli/console_platform.h"
#include "cli/console_ui.h"
#include "cli/standard_streams.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "engine/mail_bounds.h"
#include "engine/run_context.h"
#include "i18n/english_texts.h"
#include "ostrel/version.h"
#include "platform/failure_message.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/message_text.h"
#include "settings/preset_list_file.h"
#include "settings/settings_store.h"

namespace ostrel::cli {
namespace {

using batch::RunOutcome;

int ExitStatus(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return 0;
    case RunOutcome::Failed:
      return 3;
    case RunOutcome::Refused:
    case RunOutcome::Cancelled:
    case RunOutcome::Collision:
    case RunOutcome::AlreadyRunning:
      break;
  }
  return 1;
}

bool IsStandardStream(const std::string& path) { return path == "-"; }

std::unique_ptr<platform::InputFile> OpenInput(const std::string& path) {
  if (IsStandardStream(path)) return std::make_unique<StandardInput>();
  return platform::CurrentFileSystem().OpenForReading(path);
}

std::unique_ptr<platform::OutputFile> OpenOutput(const std::string& path) {
  if (IsStandardStream(path)) return std::make_unique<StandardOutput>();
  return platform::CurrentFileSystem().ReplaceFile(path);
}

// "-" as INPUT or OUTPUT: a filter in a pipeline, like the file pattern but without its checks,
// backup and append question. The other side may be a file; an output file is replaced whole.
int RunFilter(const std::string& input, const std::string& output, ConsoleUi& ui) {
  if (engine::FilterSettings.FileFol != engine::FileToFile) {
    throw UsageError(
        Message("INPUT や OUTPUT の - はファイルのパターン (--pattern file) でだけ使えます"));
  }
  if (!IsStandardStream(input) && !platform::CurrentFileSystem().FileExists(input)) {
    ui.ShowInformation(batch::InputFileMissing(input));
    return 1;
  }
  const codec::TAutoSjisConv AutoSjisConv1;
  return ExitStatus(batch::FilterCommand(OpenInput(input), OpenOutput(output), ui, AutoSjisConv1));
}

// The names of the list file, without creating it.
std::vector<std::string> StoredPresetNames() {
  return settings::PresetListFileExists() ? settings::ReadPresetListFile()
                                          : std::vector<std::string>{};
}

// A --preset that names no preset of the list would run on empty settings without a word.
void CheckPresetIsKnown(const std::string& name) {
  if (name.empty()) return;  // no preset: the settings outside every preset
  const std::vector<std::string> names = StoredPresetNames();
  std::string known;
  for (const std::string& preset : names) {
    if (bytes::EqualIgnoringAsciiCase(preset, name)) return;
    known += known.empty() ? "" : ", ";
    known += preset;
  }
  throw UsageError(Message("--preset %1: そのプリセットはありません。プリセットは %2 です",
                           {name, known.empty() ? Message("(なし)") : known}));
}

// Body lines are protected only with a separator to find bodies by, the From lines of an
// mbox, or one mail per file; built-in, stored or preset settings alike. A run says so through
// ConsoleUi; --show, which runs nothing, here.
void WarnOfUnprotectedBodiesInListing() {
  if (engine::BodyLinesUnprotected(engine::FilterSettings)) {
    std::cerr << UnprotectedBodiesWarning() << "\n";
  }
}

// DROPOTHERS drops what is not asked for from headers only: where the rules cannot tell a
// header from a body, it would drop body text, so such a run is refused.
void CheckDropOthers(const engine::FilterSettingsRecord& settings) {
  if (!settings.DROPOTHERS || engine::HeaderEndKnown(settings)) return;
  if (engine::SeparatorMatchesEveryLine(settings)) {
    throw UsageError(
        Message("DROPOTHERS=1: HonbunSep が空のため、どの行もメールの始まりになり、ヘッダの終わりが"
                "わかりません。HonbunSep を指定するか、--mbox か --eml を使ってください"));
  }
  throw UsageError(
      Message("DROPOTHERS=1 には、ヘッダの終わりを知るために BODYATEMPTY=1、またはセパレータの"
              "ある HonbunFLAG=1 が要ります"));
}

int Run(std::span<const std::string_view> args) {
  const CommandLine line = ParseCommandLine(args);
  if (line.help) {
    std::cout << HelpText();
    return 0;
  }
  if (line.version) {
    std::cout << "ostrel-cli " << kVersion << "\n";
    return 0;
  }
  if (line.list_presets) {
    for (const std::string& name : StoredPresetNames()) std::cout << name << "\n";
    return 0;
  }
  if (line.preset) CheckPresetIsKnown(*line.preset);
  engine::FilterSettings =
      line.defaults ? engine::FilterSettingsRecord{} : settings::LoadStoredSettings(line.preset);
  ApplyAssignments(line.assignments, engine::FilterSettings);
  if (line.show) {
    WarnOfUnprotectedBodiesInListing();
    std::cout << SettingsListing(engine::FilterSettings);
    return 0;
  }
  CheckDropOthers(engine::FilterSettings);
  settings::ApplyExtensionToFolderMask();
  engine::RunContext.PassJobs = line.jobs.value_or(UsableProcessors(kMostDefaultJobs));
  if (engine::RunContext.PassJobs > 1) ReuseLargeBlocks();
  InstallInterruptHandler();
  const auto path = [](const std::string& text) {
    return IsStandardStream(text) ? text : FromWorkingFolder(text);
  };
  ConsoleUi ui(path(line.input), path(line.output), line.append,
               line.progress && StandardErrorIsTerminal());
  if (IsStandardStream(line.input) || IsStandardStream(line.output)) {
    return RunFilter(ui.InputText(), ui.OutputText(), ui);
  }
  const codec::TAutoSjisConv AutoSjisConv1;
  const auto folder_jobs = static_cast<std::size_t>(engine::RunContext.PassJobs);
  return ExitStatus(batch::StartCommand(ui, AutoSjisConv1, nullptr, folder_jobs));
}

}  // namespace

int RunCli(std::span<const std::string_view> args) {
  const MessageLanguage language(WantsEnglishTexts());
  try {
    return Run(args);
  } catch (const UsageError& error) {
    std::cerr << "ostrel-cli: " << Message("%1 (--help を参照してください)", {error.what()})
              << "\n";
    return 2;
  } catch (const std::exception& error) {
    // The unwinding has dropped every output unnamed: nothing is left behind.
    std::cerr << platform::FailureMessage(error) << "\n";
    return 3;
  }
}

}  // namespace ostrel::cli
