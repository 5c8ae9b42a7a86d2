// cli/command_line.h -- the arguments of ostrel-cli, checked and turned into settings.
//
//   ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]
//              [--set NAME=VALUE]... [--set-bytes NAME=HEX]... [--append] [--progress]
//              INPUT OUTPUT
//   ostrel-cli [--preset NAME | --defaults] [--set ...] --show
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/filter_settings.h"

namespace ostrel::cli {

inline constexpr std::string_view kUsage =
    "usage: ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]\n"
    "                  [--set NAME=VALUE]... [--set-bytes NAME=HEX]... [--append] [--progress]\n"
    "                  INPUT OUTPUT\n"
    "       ostrel-cli [--preset NAME | --defaults] [--set NAME=VALUE]... --show\n";

// A command line that cannot be used; what() is a one-line reason.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One field set from the command line (--pattern, --set, --set-bytes), its value already
// checked against the field's kind.
struct Assignment {
  const engine::FilterField* field;
  std::variant<bool, std::int32_t, std::string> value;  // texts as Shift_JIS bytes
};

struct CommandLine {
  bool help = false;
  bool defaults = false;
  std::optional<std::string> preset;
  std::vector<Assignment> assignments;  // in the order given; a later one wins
  bool append = false;
  bool progress = false;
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

// SettingsListing()
//
// Every field as NAME=VALUE, one per line in the order of engine::FilterFields(): switches 0 or
// 1, numbers in decimal, texts in UTF-8 with each byte that does not convert written as \xNN.
std::string SettingsListing(const engine::FilterSettingsRecord& record);

}  // namespace ostrel::cli
