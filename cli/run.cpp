#include "cli/run.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "batch/start_command.h"
#include "cli/command_line.h"
#include "cli/console_ui.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "ostrel/version.h"
#include "platform/io_error.h"
#include "platform/message_text.h"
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
std::string FromWorkingFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) throw IoErrorFromErrno("作業フォルダを取得できません", ".", errno);
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data()) + "/" + path;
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
  engine::FilterSettings =
      line.defaults ? engine::FilterSettingsRecord{} : settings::LoadStoredSettings(line.preset);
  ApplyAssignments(line.assignments, engine::FilterSettings);
  if (line.show) {
    std::cout << SettingsListing(engine::FilterSettings);
    return 0;
  }
  settings::ApplyExtensionToFolderMask();
  InstallInterruptHandler();
  ConsoleUi ui(FromWorkingFolder(line.input), FromWorkingFolder(line.output), line.append,
               line.progress && ::isatty(STDERR_FILENO) == 1);
  const codec::TAutoSjisConv AutoSjisConv1;
  return ExitStatus(batch::StartCommand(ui, AutoSjisConv1, nullptr));
}

}  // namespace

int RunCli(std::span<const std::string_view> args) {
  try {
    return Run(args);
  } catch (const UsageError& error) {
    std::cerr << "ostrel-cli: " << error.what() << " (see --help)\n";
    return 2;
  } catch (const IoError& error) {
    std::cerr << error.what() << "\n";
    return 3;
  }
}

}  // namespace ostrel::cli
