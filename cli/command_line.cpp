/*
 * Reads the arguments into a CommandLine and writes the help and the settings listing. Each option
 * that changes a setting becomes an Assignment, a field with a value already checked and put into
 * the form that settings::ParseField() reads; ApplyAssignments() later writes them to a record in
 * the order given. An argument that cannot be used ends the parsing with a UsageError. The help
 * and the listing walk the engine's own field table, so a field added there appears in both.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "bytes/bytes.h"
#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "settings/presets.h"
#include "settings/value_forms.h"

namespace ostrel::cli {
namespace {

using engine::FilterField;
using engine::FilterSettingsRecord;

using BoolField = bool FilterSettingsRecord::*;
using NumberField = std::int32_t FilterSettingsRecord::*;
using TextField = std::string FilterSettingsRecord::*;

// A field's kind is not stored apart: it is the type of member pointer that the variant holds.
bool IsTextField(const FilterField& field) {
  return std::holds_alternative<TextField>(field.member);
}

using bytes::HexDigitValue;

std::string HexPairsExpected(std::string_view what) {
  return Message("%1: 16進数2桁の組で指定してください", {what});
}

// The field and value of "NAME=VALUE".
std::pair<const FilterField*, std::string_view> SplitAssignment(std::string_view option,
                                                                std::string_view argument) {
  // Only the first '=' divides, so a value may hold more of them: "HonbunSep=a=b" gives the value
  // "a=b". The value is a view into the argument and may be empty; each caller decides whether
  // that is allowed.
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    throw UsageError(Message("%1 %2: NAME=VALUE の形で指定してください", {option, argument}));
  }
  const std::string_view name = argument.substr(0, equals);
  const FilterField* field = engine::FindFilterField(name);
  if (field == nullptr) {
    throw UsageError(Message("%1: 「%2」という設定はありません", {option, name}));
  }
  return {field, argument.substr(equals + 1)};
}

// The kind of the field decides how the value is read: a switch first, then a number, and what
// remains is text.
Assignment ParseSet(std::string_view argument) {
  const auto [field, value] = SplitAssignment("--set", argument);
  const std::string what = "--set " + std::string(argument);
  if (std::holds_alternative<BoolField>(field->member)) {
    if (value != "0" && value != "1") {
      throw UsageError(Message("%1: スイッチの値は 0 か 1 です", {what}));
    }
    return {field, std::string(value)};
  }
  if (std::holds_alternative<NumberField>(field->member)) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars() stops at the first character that is no digit and still reports success, so
    // "12x" is caught only by comparing `end` with the end of the value. It takes no leading space
    // or '+', and reports a number beyond int32 through `error`.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
      throw UsageError(
          Message("%1: 数値の値は -2147483648 から 2147483647 までの10進数です", {what}));
    }
    if (field->range && !field->range->Holds(number)) {
      throw UsageError(Message("%1: %2 の値は %3 から %4 までです",
                               {what, field->name, std::to_string(field->range->least),
                                std::to_string(field->range->most)}));
    }
    // The parsed number is written out anew instead of keeping what was typed, so "007" and "7"
    // give the same stored text.
    return {field, settings::FormatStoredNumber(number)};
  }
  std::string refused;
  // The record holds texts as Shift_JIS, so the conversion is done here, where a failure can still
  // be reported as a usage error that quotes `refused`.
  std::optional<std::string> sjis = platform::Utf8ToSjis(value, &refused);
  if (!sjis) {
    throw UsageError(Message("%1: 「%2」はShift_JISで表せません (--set-bytes を使ってください)",
                             {what, refused}));
  }
  return {field, std::move(*sjis)};
}

// The bytes go into the value without any charset conversion, so this can set a text that --set
// has to refuse.
Assignment ParseSetBytes(std::string_view argument) {
  const auto [field, hex] = SplitAssignment("--set-bytes", argument);
  const std::string what = "--set-bytes " + std::string(argument);
  if (!IsTextField(*field)) {
    throw UsageError(Message("%1: バイト列を指定できるのはテキストの設定だけです", {what}));
  }
  // An even length is what makes hex[i + 1] below safe to read. No digits at all pass as well and
  // set an empty text.
  if (hex.size() % 2 != 0) throw UsageError(HexPairsExpected(what));
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigitValue(hex[i]);
    const int low = HexDigitValue(hex[i + 1]);
    if (high < 0 || low < 0) throw UsageError(HexPairsExpected(what));
    // The first digit is the high half: "8A" gives 8 * 16 + 10 = 138, the byte 0x8A.
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return {field, std::move(bytes)};
}

// The three words are matched exactly, case included. The result is an ordinary assignment to
// FileFol, so --pattern and --set FileFol=... follow the same order rule, and the later one wins.
Assignment ParsePattern(std::string_view argument) {
  std::int32_t FileFol;
  if (argument == "file") {
    FileFol = engine::FileToFile;
  } else if (argument == "folder") {
    FileFol = engine::FolderToFolder;
  } else if (argument == "folder-to-file") {
    FileFol = engine::FolderToFile;
  } else {
    throw UsageError(Message(
        "--pattern %1: file、folder、folder-to-file のどれかを指定してください", {argument}));
  }
  return {engine::FindFilterField("FileFol"), settings::FormatStoredNumber(FileFol)};
}

// The whole argument has to be a number, as in ParseSet(), and lie from 1 to kMostJobs: "0", "65"
// and "4x" are all refused.
std::int32_t ParseJobs(std::string_view argument) {
  std::int32_t jobs = 0;
  const auto [end, error] =
      std::from_chars(argument.data(), argument.data() + argument.size(), jobs);
  if (argument.empty() || error != std::errc() || end != argument.data() + argument.size() ||
      jobs < 1 || jobs > kMostJobs) {
    throw UsageError(Message("--jobs %1: スレッドの数は 1 から %2 までの10進数です",
                             {std::string(argument), std::to_string(kMostJobs)}));
  }
  return jobs;
}

// A text with CR, LF or NUL in it would break the one line per field, or be cut short, where
// the listing is read: those are written as \xNN too.
std::string EscapedLineBreaks(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\r') {
      escaped += "\\x0D";
    } else if (c == '\n') {
      escaped += "\\x0A";
    } else if (c == '\0') {
      escaped += "\\x00";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ValueText(const FilterField& field, const FilterSettingsRecord& record) {
  std::string text = settings::FormatField(record, field);
  // The line breaks are escaped after the conversion, on UTF-8, where the bytes of CR, LF and NUL
  // never occur inside a longer character. Switches and numbers need neither step.
  return IsTextField(field) ? EscapedLineBreaks(platform::SjisToUtf8Escaped(text)) : text;
}

std::string_view KindName(const FilterField& field) {
  if (std::holds_alternative<BoolField>(field.member)) return "switch";
  if (std::holds_alternative<NumberField>(field.member)) return "number";
  return "text";
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  std::vector<std::string_view> paths;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" and an empty argument count as paths, and so does everything after "--", which
    // lets a file name begin with '-'.
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      paths.push_back(arg);
      continue;
    }
    // Taking the argument moves `i` on, so the loop does not read it again as an option; a branch
    // must therefore call this just once. The next argument is taken whatever it looks like, even
    // when it begins with '-'.
    const auto argument = [&]() -> std::string_view {
      if (i + 1 >= args.size()) throw UsageError(Message("%1 には引数が必要です", {arg}));
      return args[++i];
    };
    if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--list-presets") {
      line.list_presets = true;
    } else if (arg == "--pattern") {
      line.assignments.push_back(ParsePattern(argument()));
    } else if (arg == "--preset") {
      const std::string_view name = argument();
      if (!settings::IsValidPresetName(name)) {
        throw UsageError(Message("--preset %1: プリセット名は30文字までの英数字です", {name}));
      }
      line.preset = std::string(name);
    } else if (arg == "--defaults") {
      line.defaults = true;
    } else if (arg == "--set") {
      line.assignments.push_back(ParseSet(argument()));
    } else if (arg == "--set-bytes") {
      line.assignments.push_back(ParseSetBytes(argument()));
    } else if (arg == "--mbox") {
      // The shorthand goes through ParseSet() like typed settings and takes its place in the
      // order: "--mbox --set LINEEND=0" ends with 0, the reverse order with 1.
      for (const std::string_view mbox_setting : {"LINEEND=1", "BODYATEMPTY=1", "MBOXFROM=1"}) {
        line.assignments.push_back(ParseSet(mbox_setting));
      }
    } else if (arg == "--eml") {
      for (const std::string_view eml_setting : {"LINEEND=1", "BODYATEMPTY=1", "ONEMAIL=1"}) {
        line.assignments.push_back(ParseSet(eml_setting));
      }
    } else if (arg == "--append") {
      line.append = true;
    } else if (arg == "--progress") {
      line.progress = true;
    } else if (arg == "--jobs") {
      line.jobs = ParseJobs(argument());
    } else if (arg == "--show") {
      line.show = true;
    } else {
      throw UsageError(Message("%1 というオプションはありません", {arg}));
    }
  }
  // These three need no paths, so they return before the checks of paths and of options that
  // exclude each other. An unknown option or a bad value has already thrown in the loop, even
  // beside --help.
  if (line.help || line.version || line.list_presets) return line;
  if (line.defaults && line.preset) {
    throw UsageError(Message("--preset と --defaults は一緒に指定できません"));
  }
  // With --show, `input` and `output` stay empty, so a caller has to look at `show` before using
  // them.
  if (line.show) {
    if (!paths.empty()) throw UsageError(Message("--show には INPUT も OUTPUT も指定できません"));
    return line;
  }
  if (paths.size() != 2) throw UsageError(Message("INPUT と OUTPUT を指定してください"));
  line.input = paths[0];
  line.output = paths[1];
  if (line.append && (line.input == "-" || line.output == "-")) {
    throw UsageError(Message("--append は INPUT や OUTPUT の - と一緒に指定できません"));
  }
  return line;
}

// Later assignments overwrite earlier ones to the same field, so the order of the span must be
// kept. Each `field` pointer has to be non-null.
void ApplyAssignments(std::span<const Assignment> assignments, FilterSettingsRecord& record) {
  for (const Assignment& assignment : assignments) {
    settings::ParseField(record, *assignment.field, assignment.value);
  }
}

std::string HelpText() {
  // The widest name is found first, so that the kinds line up in one column whatever fields the
  // table has.
  std::size_t name_width = 0;
  for (const FilterField& field : engine::FilterFields()) {
    name_width = std::max(name_width, field.name.size());
  }
  std::string text = Message(kUsage) + "\n" + Message(kOptions) + "\n" +
                     Message("設定 (NAME は大文字小文字を問いません):") + "\n";
  for (const FilterField& field : engine::FilterFields()) {
    text += "  ";
    text += field.name;
    // `name_width` is the largest name size, so this unsigned subtraction cannot wrap: with a
    // widest name of 13, a name of 11 gets 4 spaces.
    text.append(name_width + 2 - field.name.size(), ' ');
    const std::string_view kind = KindName(field);
    text += kind;
    // "switch" and "number" get 2 spaces and "text" gets 4. A kind name longer than 8 characters
    // would make the count wrap to a huge value.
    text.append(8 - kind.size(), ' ');
    text += Message(field.meaning);
    text += '\n';
  }
  return text;
}

std::string SettingsListing(const FilterSettingsRecord& record) {
  std::string listing;
  for (const FilterField& field : engine::FilterFields()) {
    listing += field.name;
    listing += '=';
    listing += ValueText(field, record);
    listing += '\n';
  }
  return listing;
}

}  // namespace ostrel::cli
