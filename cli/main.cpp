// ostrel-cli: the Start command of the desktop program, driven from a command line.
//
// Exit status: 0 completed; 1 refused (a check's message, No to the append question, a
// collision, a cancel by SIGINT); 2 wrong usage; 3 a file-system or settings failure.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/start_command.h"
#include "cli/command_line.h"
#include "cli/console_ui.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "platform/io_error.h"
#include "settings/settings_store.h"

namespace {

using ostrel::batch::RunOutcome;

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
    if (errno != ERANGE) throw ostrel::IoErrorFromErrno("作業フォルダを取得できません", ".", errno);
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data()) + "/" + path;
}

int Run(std::span<const std::string_view> args) {
  namespace cli = ostrel::cli;
  namespace engine = ostrel::engine;
  const cli::CommandLine line = cli::ParseCommandLine(args);
  if (line.help) {
    std::cout << cli::kUsage;
    return 0;
  }
  engine::FilterSettings = line.defaults ? engine::FilterSettingsRecord{}
                                         : ostrel::settings::LoadStoredSettings(line.preset);
  cli::ApplyAssignments(line.assignments, engine::FilterSettings);
  if (line.show) {
    std::cout << cli::SettingsListing(engine::FilterSettings);
    return 0;
  }
  ostrel::settings::ApplyExtensionToFolderMask();
  cli::InstallInterruptHandler();
  cli::ConsoleUi ui(FromWorkingFolder(line.input), FromWorkingFolder(line.output), line.append,
                    line.progress && ::isatty(STDERR_FILENO) == 1);
  const ostrel::codec::TAutoSjisConv AutoSjisConv1;
  return ExitStatus(ostrel::batch::StartCommand(ui, AutoSjisConv1, nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    return Run(args);
  } catch (const ostrel::cli::UsageError& error) {
    std::cerr << "ostrel-cli: " << error.what() << " (see --help)\n";
    return 2;
  } catch (const ostrel::IoError& error) {
    std::cerr << error.what() << "\n";
    return 3;
  }
}
