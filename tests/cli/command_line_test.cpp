// The command line of ostrel-cli, read in-process.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/filter_settings.h"

namespace ostrel::cli {
namespace {

// Checks how argument lists become a parsed command line, a settings record and the two texts
// printed from the settings. Arguments go through ParseCommandLine, which throws UsageError on bad
// input; the assignments it collects are then applied to a default-constructed record. The listing
// and help tests compare their text with the engine's field table, so a field added there is
// expected in both outputs without an edit here. No files are opened and no process is started, so
// the paths in the arguments are plain strings.
CommandLine Parse(const std::vector<std::string_view>& args) { return ParseCommandLine(args); }

// Starts from a default record, so a field that no argument names keeps its default. A UsageError
// from parsing passes through to the calling test.
engine::FilterSettingsRecord Applied(const std::vector<std::string_view>& args) {
  engine::FilterSettingsRecord record;
  ApplyAssignments(Parse(args).assignments, record);
  return record;
}

TEST(ParseCommandLine, RefusesWhatCannotBeUsedWithAOneLineReason) {
  struct Case {
    const char* why;
    std::vector<std::string_view> args;
  };
  // Limits are probed just past their edge: 2147483648 is one more than a signed 32-bit number
  // holds, and 65 jobs is one more than the 64 accepted in the next test.
  const Case cases[] = {
      {"unknown option", {"--frobnicate", "in.txt", "o.txt"}},
      {"option without its argument", {"in.txt", "o.txt", "--set"}},
      {"unknown pattern", {"--pattern", "files", "in.txt", "o.txt"}},
      {"preset and defaults", {"--preset", "Work", "--defaults", "in.txt", "o.txt"}},
      {"a preset name that breaks the rule", {"--preset", "../x", "in.txt", "o.txt"}},
      {"no equals sign", {"--set", "DATE", "in.txt", "o.txt"}},
      {"unknown setting", {"--set", "NOSUCH=1", "in.txt", "o.txt"}},
      {"a switch takes 0 or 1", {"--set", "DATE=2", "in.txt", "o.txt"}},
      {"a number is decimal", {"--set", "SE1=0x10", "in.txt", "o.txt"}},
      {"a number is not empty", {"--set", "SE1=", "in.txt", "o.txt"}},
      {"a number fits 32 bits", {"--set", "SE1=2147483648", "in.txt", "o.txt"}},
      {"a text Shift_JIS cannot hold", {"--set", "sonota1=😀", "in.txt", "o.txt"}},
      {"bytes are hex pairs", {"--set-bytes", "sonota1=8", "in.txt", "o.txt"}},
      {"bytes are hex digits", {"--set-bytes", "sonota1=4G", "in.txt", "o.txt"}},
      {"bytes only for texts", {"--set-bytes", "DATE=01", "in.txt", "o.txt"}},
      {"one path only", {"in.txt"}},
      {"three paths", {"a", "b", "c"}},
      {"--show takes no paths", {"--show", "in.txt", "o.txt"}},
      {"no thread at all", {"--jobs", "0", "in.txt", "o.txt"}},
      {"more threads than --jobs takes", {"--jobs", "65", "in.txt", "o.txt"}},
      {"threads in decimal", {"--jobs", "4x", "in.txt", "o.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      Parse(c.args);
      // Reached only when Parse did not throw. The failure is non-fatal, so the remaining cases
      // still run, and SCOPED_TRACE tells which one failed.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      const std::string reason = error.what();
      EXPECT_FALSE(reason.empty());
      EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
  }
}

TEST(ParseCommandLine, ReadsOptionsAndPaths) {
  CommandLine line = Parse({"--append", "--progress", "--preset", "Work", "in", "out"});
  EXPECT_TRUE(line.append);
  EXPECT_TRUE(line.progress);
  EXPECT_EQ(line.jobs, std::nullopt) << "the processors decide";
  EXPECT_EQ(Parse({"--jobs", "1", "in", "out"}).jobs, 1);
  EXPECT_EQ(Parse({"--jobs", "64", "in", "out"}).jobs, 64);
  EXPECT_EQ(line.preset, "Work");
  EXPECT_EQ(line.input, "in");
  EXPECT_EQ(line.output, "out");

  // The first "--" is consumed as the end of options, so "--defaults" becomes the input path and
  // "-" the output.
  line = Parse({"--", "--defaults", "-"});
  EXPECT_FALSE(line.defaults) << "after -- every argument is a path";
  EXPECT_EQ(line.input, "--defaults");
  EXPECT_EQ(line.output, "-");

  EXPECT_TRUE(Parse({"-h", "one path"}).help) << "--help needs no paths";
  EXPECT_TRUE(Parse({"--version"}).version) << "--version needs no paths";
  EXPECT_TRUE(Parse({"--defaults", "--show"}).show);
}

TEST(ParseCommandLine, AssignmentsSetTheirFieldsInOrder) {
  // SE1 is assigned twice, under two spellings: -7 first, then 12. The empty HonbunSep value is
  // valid for bytes, whereas an empty number is refused.
  const engine::FilterSettingsRecord record =
      Applied({"--set", "date=0", "--set", "Se1=-7", "--set", "SE1=12", "--pattern",
               "folder-to-file", "--set", "sonota1=ヘッダ", "--set-bytes", "SONOTA2=41ff42",
               "--set-bytes", "HonbunSep=", "a", "b"});
  EXPECT_FALSE(record.DATE) << "names without regard to ASCII case";
  EXPECT_EQ(record.SE1, 12) << "a later one wins";
  EXPECT_EQ(record.FileFol, engine::FolderToFile);
  // Three characters of two bytes each: 83 77, 83 62 and 83 5F.
  EXPECT_EQ(record.sonota1, "\x83\x77\x83\x62\x83\x5F") << "texts in Shift_JIS";
  // The literal is split because B is a hex digit: written together, \xFFB would be read as one
  // escape.
  EXPECT_EQ(record.sonota2,
            "A\xFF"
            "B");
  EXPECT_EQ(record.HonbunSep, "");
  EXPECT_EQ(Applied({"--pattern", "file", "a", "b"}).FileFol, engine::FileToFile);
  EXPECT_EQ(Applied({"--pattern", "folder", "a", "b"}).FileFol, engine::FolderToFolder);
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // literal.
  EXPECT_EQ(Applied({"--set", "SE1=-2147483648", "a", "b"}).SE1, -2147483647 - 1);
}

TEST(SettingsListing, ListsEveryFieldInSaveOrder) {
  const engine::FilterSettingsRecord record =
      Applied({"--set", "sonota1=ヘッダ", "--set-bytes", "SONOTA2=41FF42", "--set", "se4=-3",
               "--set", "Status=1", "--show"});
  const std::string listing = SettingsListing(record);
  std::string names;
  for (std::size_t start = 0; start < listing.size();) {
    const std::size_t end = listing.find('\n', start);
    // Must stop the test: with end at npos, end + 1 would wrap to 0 and the loop would start over
    // for ever.
    ASSERT_NE(end, std::string::npos);
    names += listing.substr(start, listing.find('=', start) - start) + " ";
    start = end + 1;
  }
  std::string expected_names;
  for (const engine::FilterField& field : engine::FilterFields()) {
    expected_names += std::string(field.name) + " ";
  }
  EXPECT_EQ(names, expected_names);
  // The newlines on both sides make this match a whole line, not the tail of a longer name or the
  // start of a longer value.
  EXPECT_NE(listing.find("\nsonota1=ヘッダ\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\nsonota2=A\\xFFB\n"), std::string::npos) << "bytes that do not convert";
  EXPECT_NE(listing.find("\nSE4=-3\n"), std::string::npos);
  EXPECT_NE(listing.find("\nDATE=1\n"), std::string::npos) << "an untouched default";
  EXPECT_TRUE(listing.ends_with("Status=1\nContentType_UsAscii=0\n")) << listing;
}

TEST(HelpText, ListsEverySettingWithItsKindAndMeaning) {
  const std::string help = HelpText();
  EXPECT_TRUE(help.starts_with(kUsage));
  EXPECT_NE(help.find("  --version "), std::string::npos);
  std::size_t previous = 0;
  for (const engine::FilterField& field : engine::FilterFields()) {
    // The newline, indent and trailing space keep a name from matching inside another name or a
    // description.
    const std::size_t at = help.find("\n  " + std::string(field.name) + " ");
    ASSERT_NE(at, std::string::npos) << field.name;
    EXPECT_GT(at, previous) << field.name << " out of the table's order";
    previous = at;
    // Here at is the newline before the entry. With at 10 and the next newline at 30, this takes
    // 19 characters from 11 to 29.
    const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    EXPECT_TRUE(line.ends_with(field.meaning)) << line;
  }
  // Expects a name that is in the help: for a missing one, npos + 1 wraps to 0 and the first line
  // comes back.
  const auto line_of = [&help](std::string_view name) {
    const std::size_t at = help.find("\n  " + std::string(name) + " ");
    return help.substr(at + 1, help.find('\n', at + 1) - at - 1);
  };
  EXPECT_NE(line_of("DATE").find(" switch "), std::string::npos) << line_of("DATE");
  EXPECT_NE(line_of("SE1").find(" number "), std::string::npos) << line_of("SE1");
  EXPECT_NE(line_of("HonbunSep").find(" text "), std::string::npos) << line_of("HonbunSep");
}

}  // namespace
}  // namespace ostrel::cli
