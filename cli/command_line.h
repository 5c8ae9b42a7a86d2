// cli/command_line.h -- the arguments of ostrel-cli, checked and turned into settings.
//
//   ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]
//              [--mbox | --eml] [--set NAME=VALUE]... [--set-bytes NAME=HEX]... [--append]
//              [--progress] [--jobs N] INPUT OUTPUT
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

// The usage and the options, as --help and usage errors show them; in Japanese, with the
// English texts in i18n/ostrel_en.ts.
inline constexpr std::string_view kUsage =
    "使い方: ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]\n"
    "                   [--mbox | --eml] [--set NAME=VALUE]... [--set-bytes NAME=HEX]...\n"
    "                   [--append] [--progress] [--jobs N] INPUT OUTPUT\n"
    "        ostrel-cli [--preset NAME | --defaults] [--set NAME=VALUE]... --show\n"
    "        ostrel-cli --list-presets | --help | --version\n";

// The most threads --jobs takes: beyond the processors they only cost memory.
inline constexpr std::int32_t kMostJobs = 64;
// Without --jobs, the processors the run may use, at most this many (the help says so): more
// gain nothing on the machines measured (bench/run_pass_bench.sh), where the thread that reads
// and joins the chunks is the limit.
inline constexpr std::int32_t kMostDefaultJobs = 4;

inline constexpr std::string_view kOptions =
    "オプション:\n"
    "  --pattern P            処理パターン (FileFol): file、folder、folder-to-file\n"
    "  --preset NAME          今のプリセットでなく、そのプリセットの設定から始める\n"
    "  --defaults             組み込みの設定から始める\n"
    "  --mbox                 mbox のメール: LINEEND=1、BODYATEMPTY=1、MBOXFROM=1\n"
    "  --eml                  1 ファイルに 1 メール (.eml、Maildir): LINEEND=1、BODYATEMPTY=1、\n"
    "                         ONEMAIL=1\n"
    "  --set NAME=VALUE       設定を変える: スイッチは 0 か 1、数値は10進数、テキストは UTF-8\n"
    "  --set-bytes NAME=HEX   テキストの設定を16進数2桁の組で与えたバイト列にする\n"
    "  --append               既にある出力ファイルに追加する (ないと処理を中止する)\n"
    "  --progress             ファイルと行の数を標準エラー出力に表示する\n"
    "  --jobs N               ファイルの行を N 個のスレッドで処理する (1 から 64。出力はどの N "
    "でも\n"
    "                         同じ。既定はプロセッサの数で、最大 4)\n"
    "  --show                 処理に使う設定を NAME=VALUE で表示して終わる\n"
    "                         (テキストの CR、LF、NUL と変換できないバイトは \\xNN)\n"
    "  --list-presets         保存されたプリセットの名前を1行に1つずつ表示して終わる\n"
    "  --help                 このヘルプを表示して終わる\n"
    "  --version              バージョンを表示して終わる\n"
    "INPUT と OUTPUT の - は標準入力と標準出力 (ファイルのパターンで、--append なし)。\n";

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
  bool list_presets = false;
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
