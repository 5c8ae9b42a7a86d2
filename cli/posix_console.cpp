// The command line's contacts with a POSIX system.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <vector>

#include "cli/console_platform.h"
#include "platform/interruption.h"
#include "platform/io_error.h"
#include "platform/message_text.h"

namespace ostrel::cli {
namespace {

// On whichever thread takes the signal: the pass sees the flag at its next line, and a wait
// for input on any thread ends.
extern "C" void OnInterrupt(int) { platform::InterruptionRequested = true; }

}  // namespace

void InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND);  // the second signal is the default one
  // A shutdown's SIGTERM and a closed terminal's SIGHUP cancel as Ctrl-C does, so that the
  // run ends at a line with nothing half written left behind.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    ::sigaction(signal_number, &action, nullptr);
  }
}

// Standard streams carry bytes already, and terminals take UTF-8.
void PrepareStandardStreams() {}

void WriteStandardError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool WantsEnglishTexts() { return WantsEnglish(); }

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

}  // namespace ostrel::cli
