#include "cli/run.h"

#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "batch/start_command.h"
#include "bytes/bytes.h"
#include "cli/command_line.h"
#include "cli/console_ui.h"
#include "cli/standard_streams.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "i18n/program_language.h"
#include "ostrel/version.h"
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

// Relative paths are taken from the working folder: the run needs the folder part of every
// output path.
// A working folder too deep for an absolute name (PATH_MAX) keeps the path relative, with "./"
// for its folder part: the system would call an existing input missing under the long name.
std::string FromWorkingFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::vector<char> buffer(PATH_MAX);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno == ERANGE || errno == ENAMETOOLONG) return "./" + path;
    throw IoErrorFromErrno("作業フォルダを取得できません", ".", errno);
  }
  std::string absolute = std::string(buffer.data()) + "/" + path;
  return absolute.size() < PATH_MAX ? absolute : "./" + path;
}

// The processors this process may run on (a taskset narrows them), at most kMostDefaultJobs.
std::int32_t DefaultJobs() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
  return std::clamp<std::int32_t>(CPU_COUNT(&allowed), 1, kMostDefaultJobs);
}

// The workers of a parallel pass take blocks of a few MiB for each chunk. By default the C
// library maps each such block anew and unmaps it when freed, and the page faults of mapping
// 1 GiB of them were half of the run's system time: kept in the heap, they are reused.
void ReuseLargeBlocks() {
  constexpr int kMostMapped = 64 << 20;    // blocks up to this size come from the heap
  constexpr int kMostUnused = 1024 << 20;  // the heap gives back only what is beyond this
  // Called before the run starts any thread, which is what makes mallopt() safe.
  ::mallopt(M_MMAP_THRESHOLD, kMostMapped);  // NOLINT(concurrency-mt-unsafe)
  ::mallopt(M_TRIM_THRESHOLD, kMostUnused);  // NOLINT(concurrency-mt-unsafe)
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
    throw UsageError("- as INPUT or OUTPUT works with the file pattern only (--pattern file)");
  }
  if (!IsStandardStream(input) && !platform::CurrentFileSystem().FileExists(input)) {
    ui.ShowInformation(batch::InputFileMissing(input));
    return 1;
  }
  const codec::TAutoSjisConv AutoSjisConv1;
  return ExitStatus(batch::FilterCommand(OpenInput(input), OpenOutput(output), ui, AutoSjisConv1));
}

// A --preset that names no preset of the list would run on empty settings without a word.
void CheckPresetIsKnown(const std::string& name) {
  if (name.empty()) return;  // no preset: the settings outside every preset
  const std::vector<std::string> names = settings::PresetListFileExists()
                                             ? settings::ReadPresetListFile()
                                             : std::vector<std::string>{};
  std::string known;
  for (const std::string& preset : names) {
    if (bytes::EqualIgnoringAsciiCase(preset, name)) return;
    known += known.empty() ? "" : ", ";
    known += preset;
  }
  throw UsageError("--preset " + name + ": no such preset; the presets are: " +
                   (known.empty() ? std::string("(none)") : known));
}

// Built-in settings protect body lines only with a separator to find bodies by, or with the
// From lines of an mbox.
void WarnOfUnprotectedBodies(const CommandLine& line) {
  const engine::FilterSettingsRecord& settings = engine::FilterSettings;
  if (line.defaults && settings.HonbunFLAG && settings.HonbunSep.empty() && !settings.MBOXFROM) {
    std::cerr << Message(
                     "警告: HonbunFLAG が 1 で HonbunSep が空のため、本文の行は保護されません"
                     "（--set HonbunSep=区切り行 で指定してください）")
              << "\n";
  }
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
  if (line.preset) CheckPresetIsKnown(*line.preset);
  engine::FilterSettings =
      line.defaults ? engine::FilterSettingsRecord{} : settings::LoadStoredSettings(line.preset);
  ApplyAssignments(line.assignments, engine::FilterSettings);
  WarnOfUnprotectedBodies(line);
  if (line.show) {
    std::cout << SettingsListing(engine::FilterSettings);
    return 0;
  }
  settings::ApplyExtensionToFolderMask();
  engine::RunContext.PassJobs = line.jobs.value_or(DefaultJobs());
  if (engine::RunContext.PassJobs > 1) ReuseLargeBlocks();
  InstallInterruptHandler();
  const auto path = [](const std::string& text) {
    return IsStandardStream(text) ? text : FromWorkingFolder(text);
  };
  ConsoleUi ui(path(line.input), path(line.output), line.append,
               line.progress && ::isatty(STDERR_FILENO) == 1);
  if (IsStandardStream(line.input) || IsStandardStream(line.output)) {
    return RunFilter(ui.InputText(), ui.OutputText(), ui);
  }
  const codec::TAutoSjisConv AutoSjisConv1;
  return ExitStatus(batch::StartCommand(ui, AutoSjisConv1, nullptr));
}

}  // namespace

int RunCli(std::span<const std::string_view> args) {
  const ProgramLanguage language(WantsEnglish());
  try {
    return Run(args);
  } catch (const UsageError& error) {
    std::cerr << "ostrel-cli: " << error.what() << " (see --help)\n";
    return 2;
  } catch (const IoError& error) {
    std::cerr << error.what() << "\n";
    return 3;
  } catch (const std::bad_alloc&) {
    // The unwinding has dropped every output unnamed: nothing is left behind.
    std::cerr << Message("メモリが足りないため、処理を中止しました") << "\n";
    return 3;
  } catch (const std::exception& error) {
    std::cerr << Message("処理を中止しました: %1", {error.what()}) << "\n";
    return 3;
  }
}

}  // namespace ostrel::cli
