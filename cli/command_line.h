// cli/command_line.h -- the arguments of ostrel-cli, checked and turned into settings.
//
//   ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults] [--mbox]
//              [--set NAME=VALUE]... [--set-bytes NAME=HEX]... [--append] [--progress]
//              [--jobs N] INPUT OUTPUT
//   (INPUT and OUTPUT "-": standard input and output, as a filter)
//   ostrel-cli [--preset NAME | --defaults] [--set ...] --show
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_settings.h"

namespace ostrel::cli {

inline constexpr std::string_view kUsage =
    "usage: ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]\n"
    "                  [--mbox] [--set NAME=VALUE]... [--set-bytes NAME=HEX]... [--append]\n"
    "                  [--progress] [--jobs N] INPUT OUTPUT\n"
    "       ostrel-cli [--preset NAME | --defaults] [--set NAME=VALUE]... --show\n"
    "       ostrel-cli --help | --version\n";

// The most threads --jobs takes: beyond the processors they only cost memory.
inline constexpr std::int32_t kMostJobs = 64;
// Without --jobs, the processors the run may use, at most this many (the help says so): more
// gain nothing on the machines measured (bench/run_pass_bench.sh), where the thread that reads
// and joins the chunks is the limit.
inline constexpr std::int32_t kMostDefaultJobs = 4;

inline constexpr std::string_view kOptions =
    "options:\n"
    "  --pattern P            the processing pattern (FileFol): file, folder or folder-to-file\n"
    "  --preset NAME          start from the settings of that preset, not the current one\n"
    "  --defaults             start from the built-in settings\n"
    "  --mbox                 mail of an mbox: LINEEND=1, BODYATEMPTY=1, MBOXFROM=1\n"
    "  --set NAME=VALUE       set a setting: switch 0 or 1, number in decimal, text in UTF-8\n"
    "  --set-bytes NAME=HEX   set a text setting to the bytes given as hex pairs\n"
    "  --append               add to an output file that exists already (else the run stops)\n"
    "  --progress             show the file and line counters on standard error\n"
    "  --jobs N               filter a file's lines with N threads (1 to 64; the output is the\n"
    "                         same for every N; default: the processors, at most 4)\n"
    "  --show                 print the settings a run would use, as NAME=VALUE, and exit\n"
    "                         (in texts, CR, LF, NUL and bytes that do not convert as \\xNN)\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n"
    "INPUT and OUTPUT - are standard input and output (file pattern, no --append).\n";

// A command line that cannot be used; what() is a one-line reason.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One field set from the command line (--pattern, --set, --set-bytes), its value already
// checked against the field's kind.
struct Assignment {
  const engine::FilterField* field;
  std::string value;  // as settings::ParseField() reads it; texts as Shift_JIS bytes
};

struct CommandLine {
  bool help = false;
  bool version = false;
  bool defaults = false;
  std::optional<std::string> preset;
  std::vector<Assignment> assignments;  // in the order given; a later one wins
  bool append = false;
  bool progress = false;
  std::optional<std::int32_t> jobs;  // --jobs: threads of a file's pass
  bool show = false;
  std::string input;
  std::string output;
};

// ParseCommandLine()
//
// The arguments after the program name. Field names are matched without regard to ASCII case;
// switches take 0 or 1, numbers a decimal int32, --set texts UTF-8 that Shift_JIS can hold,
// --set-bytes a text field's bytes as hex pairs. Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// ApplyAssignments()
//
// Sets each assigned field of `record`, in order.
void ApplyAssignments(std::span<const Assignment> assignments,
                      engine::FilterSettingsRecord& record);

// HelpText()
//
// The usage, the options, and every setting by name with its kind (switch, number or text) and
// its meaning, in the order of engine::FilterFields().
std::string HelpText();

// SettingsListing()
//
// Every field as NAME=VALUE, one per line in the order of engine::FilterFields(): switches 0 or
// 1, numbers in decimal, texts in UTF-8 with each byte that does not convert, and each CR, LF
// and NUL, written as \xNN.
std::string SettingsListing(const engine::FilterSettingsRecord& record);

}  // namespace ostrel::cli
