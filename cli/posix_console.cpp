// The command line's contacts with a POSIX system.
#include <malloc.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

std::int32_t UsableProcessors(std::int32_t most) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
  return std::clamp<std::int32_t>(CPU_COUNT(&allowed), 1, most);
}

// By default the C library maps each large block anew and unmaps it when freed, and the page
// faults of mapping 1 GiB of them were half of a parallel run's system time.
void ReuseLargeBlocks() {
  constexpr int kMostMapped = 64 << 20;    // blocks up to this size come from the heap
  constexpr int kMostUnused = 1024 << 20;  // the heap gives back only what is beyond this
  // Called before the run starts any thread, which is what makes mallopt() safe.
  ::mallopt(M_MMAP_THRESHOLD, kMostMapped);  // NOLINT(concurrency-mt-unsafe)
  ::mallopt(M_TRIM_THRESHOLD, kMostUnused);  // NOLINT(concurrency-mt-unsafe)
}

}  // namespace ostrel::cli
