// End-to-end runs of the built ostrel-cli: exit statuses, files, terminals and signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testutil/iconv.h"
#include "tests/testutil/temp_dir.h"

// Handed to posix_spawn(), so what a test sets with setenv() reaches the program it starts.
extern char** environ;

namespace ostrel {
namespace {

using testutil::Exists;
using testutil::ReadFile;

struct Result {
  int status;  // the exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the built program as a child process: Spawn() starts it, Wait() collects its status and
// output, and Cli() does both. Each test has two temporary folders of its own. The program works
// in dir_, while settings and captured output live under config_, so a listing of dir_ shows just
// what the test and the program put there.
class CliTest : public ::testing::Test {
 protected:
  // Compared with in_path as text and not opened as a file.
  static constexpr const char* kClosedInput = "<closed>";

  // Points the program at an empty settings folder, so that the settings of whoever runs the tests
  // neither change a result nor get changed.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }

  // Starts ostrel-cli with `args`, in the temporary folder, its output going to files there
  // (standard error to `err_fd` instead when it is given).
  // Standard input comes from the file `in_path` when it is given (kClosedInput: closed).
  pid_t Spawn(const std::vector<std::string>& args, int err_fd = -1,
              const std::string& in_path = "") {
    // The pointers refer to the strings in `args`, which outlive the call. The first entry is the
    // program's own name, and the list must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(OSTREL_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty in_path neither branch applies, and the program inherits the standard input of
    // the test itself.
    if (in_path == kClosedInput) {
      posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    } else if (!in_path.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in_path.c_str(), O_RDONLY, 0);
    }
    // Truncated at every start, so a second run in the same test replaces the output of the first.
    // Runs that share the fixture must follow one another.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err_fd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file_.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // The actions run in the order they were added: the redirections above resolve against the
    // test's own folder, and the program starts in dir_. A relative OSTREL_CLI would be looked up
    // in dir_ as well.
    posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
    pid_t pid = -1;
    // EXPECT and not ASSERT, since gtest's fatal checks can stand only in functions that return
    // void.
    EXPECT_EQ(posix_spawn(&pid, OSTREL_CLI, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  // Blocks until the process has ended and reaps it, so it can be called once for each pid. The
  // files are read after that, when the output is complete. If Spawn() was given an err_fd, `err`
  // is not the output of that run, because err_file_ was left alone.
  Result Wait(pid_t pid) {
    int wait_status = 0;
    EXPECT_EQ(::waitpid(pid, &wait_status, 0), pid);
    return {WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1, ReadFile(out_file_),
            ReadFile(err_file_)};
  }
  Result Cli(const std::vector<std::string>& args) { return Wait(Spawn(args)); }
  Result CliWithInput(const std::vector<std::string>& args, const std::string& in_path) {
    return Wait(Spawn(args, -1, in_path));
  }

  // Stores text values in the settings database, in the file format every tool may read.
  void StoreSettings(const std::string& section,
                     const std::vector<std::pair<std::string, std::string>>& values) {
    // sqlite3_open() creates a missing database file but not the folder it belongs in.
    std::filesystem::create_directories(config_.Path("Halvorne"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(config_.Path("Halvorne/registry.db").c_str(), &db), SQLITE_OK);
    // IF NOT EXISTS and OR IGNORE let a test call this several times, once for each section, on
    // the same database.
    std::string sql =
        "CREATE TABLE IF NOT EXISTS sections (path TEXT PRIMARY KEY COLLATE NOCASE);"
        "CREATE TABLE IF NOT EXISTS entries (section TEXT NOT NULL COLLATE NOCASE, name TEXT "
        "NOT NULL COLLATE NOCASE, type TEXT NOT NULL DEFAULT 'REG_SZ', data BLOB NOT NULL, "
        "PRIMARY KEY (section, name));"
        "INSERT OR IGNORE INTO sections VALUES ('" +
        section + "');";
    // The type is left to its default, REG_SZ. The cast stores the value as bytes, where a bare
    // literal would be stored as text. A name given again replaces the earlier value.
    for (const auto& [name, data] : values) {
      sql += "INSERT OR REPLACE INTO entries (section, name, data) VALUES ('" + section + "', '" +
             name + "', CAST('" + data + "' AS BLOB));";
    }
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // Finds the first line that begins with the name, in that exact case, and an equals sign. The
  // rest may hold further equals signs: for HonbunSep the line "HonbunSep====" is cut after 10
  // characters and gives "===". The marker for a missing name keeps that apart from an empty
  // value.
  std::string ShownValue(const std::string& listing, const std::string& name) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
    }
    return "<missing>";
  }

  testutil::TempDir dir_;
  testutil::TempDir config_;
  // Built from config_, so these two must stay declared after it: members are initialised in the
  // order of their declaration.
  const std::string out_file_ = config_.Path("stdout");
  const std::string err_file_ = config_.Path("stderr");
};

// With the default settings the first line is dropped and the second kept, which makes the usual
// expected output the 12 bytes "Subject: s\r\n".
constexpr std::string_view kMail = "Received: r\r\nSubject: s\r\n";

// Standard error without the first line's warning that --defaults leaves body lines
// unprotected (the built-in HonbunSep is empty).
std::string AfterBodyWarning(const std::string& err) {
  // Cuts just the first line. If the warning had no line break, find() would give npos, npos + 1
  // wraps to 0, and the whole text would come back.
  const bool warned = err.starts_with("警告: HonbunFLAG") || err.starts_with("Warning: HonbunFLAG");
  return warned ? err.substr(err.find('\n') + 1) : err;
}

TEST_F(CliTest, FileToFileRunsOnRelativePathsAndLeavesNoTrace) {
  dir_.Write("in.txt", kMail);
  // The folder "out" does not exist yet, so the run has to make it.
  const Result result = Cli({"--defaults", "in.txt", "out/out.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(AfterBodyWarning(result.err), "完了しました\n");
  EXPECT_EQ(dir_.Read("out/out.txt"), "Subject: s\r\n");
  // No recent path lists, no settings database.
  EXPECT_FALSE(Exists(config_.Path("Halvorne")));
}

TEST_F(CliTest, FolderToFolderWritesOneOutputPerFile) {
  dir_.Write("in/a.txt", kMail);
  dir_.Write("in/b.txt", "Subject: b\r\n");
  dir_.Write("in/c.log", kMail);
  // The name is given in small letters here and as Kakuchoshi in a later test; both must reach the
  // same setting. Its value is the extension without the dot, so a.txt and b.txt are taken and
  // c.log is passed over.
  const Result result =
      Cli({"--pattern", "folder", "--set", "kakuchoshi=txt", "--defaults", "in", "out"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir_.Read("out/a.txt"), "Subject: s\r\n");
  EXPECT_EQ(dir_.Read("out/b.txt"), "Subject: b\r\n");
  EXPECT_FALSE(Exists(dir_.Path("out/c.log"))) << "the extension decides the listing";
}

TEST_F(CliTest, FolderToFileAppendsOnlyWithAppend) {
  dir_.Write("in/a.txt", "Subject: a\r\n\r\nBye");
  dir_.Write("all.txt", "old");
  const std::vector<std::string> args{"--defaults",   "--pattern", "folder-to-file", "--set",
                                      "HonbunSep=――", "in",        "all.txt"};
  // With nobody to answer, the question about the existing file is printed as the message of a
  // refused run, and all.txt keeps its old bytes.
  Result result = Cli(args);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("は既に存在します。\n保存先ファイルの最後に追加しますか？\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(dir_.Read("all.txt"), "old");

  std::vector<std::string> appending = args;
  // Put in front because the last two arguments are the paths.
  appending.insert(appending.begin(), "--append");
  result = Cli(appending);
  EXPECT_EQ(result.status, 0) << result.err;
  // The separator was given as UTF-8 on the command line and comes out as the bytes 81 5C twice,
  // one pair for each of its two characters.
  EXPECT_EQ(dir_.Read("all.txt"), "old\r\nSubject: a\r\n\r\nBye\r\nBye\r\n\x81\x5C\x81\x5C\r\n")
      << "the separator in Shift_JIS";
}

// mail.mbox: mails of the benchmark generator as an LF mbox (bench/make_mbox.py), half of them
// with folded DKIM-Signature, ARC and Authentication-Results headers. mail.mbox.formail: what
// bench/formail_filter.sh (formail -s formail -I NAME...) wrote for it.
TEST_F(CliTest, AnMboxIsFilteredAsFormailFiltersIt) {
  const std::string mbox = std::string(OSTREL_TEST_DATA) + "/mail.mbox";
  const std::string expected = ReadFile(mbox + ".formail");
  Result result = Cli({"--defaults", "--mbox", mbox, "out.mbox"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Compared inside EXPECT_TRUE, so that a mismatch reports one sentence and does not print two
  // whole mailboxes.
  EXPECT_TRUE(dir_.Read("out.mbox") == expected) << "differs from formail's output";

  result = CliWithInput({"--defaults", "--mbox", "-", "-"}, mbox);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out == expected) << "the pipe differs from formail's output";
  EXPECT_EQ(AfterBodyWarning(result.err), "") << "a filter reports nothing when it completes";
}

TEST_F(CliTest, EveryJobsGivesTheSameBytes) {
  // Several chunks of the parallel pass, mails of every kind, CR LF and JIS lines.
  std::string archive;
  // The shift binds tighter than the comparison, so mails are added until the text reaches 12 x
  // 1,048,576 = 12,582,912 bytes.
  for (std::size_t mail = 0; archive.size() < std::size_t{12} << 20; ++mail) {
    // The run of 0 to 96 x's makes neighbouring mails differ in length, so mail boundaries do not
    // fall at regular offsets. The JIS escape opens on one line and closes on the next, and
    // X-In-Body looks like a header inside a body: places where a cut between two chunks could
    // change the result.
    archive += "Received: from a\r\n\tby b\r\nSubject: " + std::to_string(mail) +
               "\r\nX-Foo: 1\r\n \tfolded\r\n\r\nbody: " + std::string(mail % 97, 'x') +
               "\r\n\x1B$B$3$s\r\n$K$A\x1B(B\r\nX-In-Body: y\r\n----------\r\n";
  }
  dir_.Write("in.txt", archive);
  const std::vector<std::string> settings = {"--defaults", "--set", "HonbunSep=----------", "--set",
                                             "JisSjis=1"};
  // Takes the job options by value and builds the full command around them, settings first and
  // paths last. Each call needs a new output name, since an output file that exists already would
  // raise a question.
  const auto run = [&](std::vector<std::string> jobs, const std::string& out) {
    jobs.insert(jobs.begin(), settings.begin(), settings.end());
    jobs.insert(jobs.end(), {"in.txt", out});
    const Result result = Cli(jobs);
    EXPECT_EQ(result.status, 0) << result.err;
    return dir_.Read(out);
  };
  const std::string one = run({"--jobs", "1"}, "one.txt");
  // Shows that the filter removed something. Without this, runs that merely copied the input would
  // also agree with each other.
  EXPECT_LT(one.size(), archive.size());
  EXPECT_TRUE(run({"--jobs", "3"}, "three.txt") == one);
  // Without --jobs the program picks the number itself, and that choice must not show in the
  // output either.
  EXPECT_TRUE(run({}, "default.txt") == one);
  const Result piped = CliWithInput({"--defaults", "--set", "HonbunSep=----------", "--set",
                                     "JisSjis=1", "--jobs", "2", "-", "-"},
                                    dir_.Path("in.txt"));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_TRUE(piped.out == one) << "through a pipe";
}

TEST_F(CliTest, DashIsStandardInputOrOutput) {
  dir_.Write("in.txt", kMail);
  dir_.Write("taken.txt", "old");
  Result result = CliWithInput({"--defaults", "-", "taken.txt"}, dir_.Path("in.txt"));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir_.Read("taken.txt"), "Subject: s\r\n") << "replaced whole, nothing asked";
  result = Cli({"--defaults", "in.txt", "-"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Subject: s\r\n");
  EXPECT_FALSE(Exists(dir_.Path("in.txt.bak")));
  EXPECT_FALSE(Exists(config_.Path("Halvorne"))) << "no recent path lists";

  result = Cli({"--defaults", "missing.txt", "-"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("missing.txt"), std::string::npos) << result.err;
  // Standard input or output cannot stand for a folder, and appending makes no sense for standard
  // output. Both are usage errors, hence status 2 and not the 1 of a refused check.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--defaults", "--pattern", "folder", "-", "-"},
        std::vector<std::string>{"--defaults", "--append", "in.txt", "-"}}) {
    result = Cli(args);
    EXPECT_EQ(result.status, 2) << args[2];
  }
}

// Standard input that cannot be read (a folder, a closed descriptor) leaves the output as it was.
TEST_F(CliTest, UnreadableStandardInputWritesNothing) {
  dir_.Write("folder/a.txt", "");
  // Opening a folder for reading succeeds and the first read fails, while a closed descriptor is
  // bad from the start. The two cases thus fail at different moments and must end alike.
  for (const std::string& input : {dir_.Path("folder"), std::string(kClosedInput)}) {
    SCOPED_TRACE(input);
    dir_.Write("keep.txt", "Subject: x\r\n");
    const Result result = CliWithInput({"--defaults", "-", "keep.txt"}, input);
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("出力ファイルには何も書き込んでいません"), std::string::npos)
        << result.err;
    EXPECT_EQ(dir_.Read("keep.txt"), "Subject: x\r\n");
    // A temporary file left beside the output would show up in this listing.
    EXPECT_EQ(dir_.AllNames(), (std::vector<std::string>{"folder", "keep.txt"}));
  }
}

TEST_F(CliTest, MboxIsShorthandForItsThreeSettingsAndALaterSetWins) {
  // Only LINEEND is set again after --mbox, so the other two values must still be the ones the
  // shorthand gave.
  Result result = Cli({"--defaults", "--mbox", "--set", "LINEEND=2", "--show"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ShownValue(result.out, "LINEEND"), "2");
  EXPECT_EQ(ShownValue(result.out, "BODYATEMPTY"), "1");
  EXPECT_EQ(ShownValue(result.out, "MBOXFROM"), "1");
  // The value 3 lies just past the end of the range. The name is typed in small letters, and the
  // message gives it in its own spelling.
  result = Cli({"--defaults", "--set", "lineend=3", "--show"});
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find("LINEEND の値は 0 から 2 までです"), std::string::npos) << result.err;
}

TEST_F(CliTest, MessagesAreEnglishUnderAnEnglishLocaleOnly) {
  const std::string japanese =
      "指定されたファイル \n/no/such.txtは存在しません。\n正しいファイルを指定して下さい。\n\n"
      "(存在しないファイルを指定していませんか？\n "
      "ファイル処理モードでフォルダを指定していませんか？)\n";
  const std::string english =
      "The file \n/no/such.txt does not exist.\nGive a file that exists.\n\n(Is the name "
      "misspelt?\n Is it a folder, while the pattern is file to file?)\n";
  // C, POSIX and C.UTF-8 name no language and count as Japanese, just as ja_JP does. English needs
  // a locale that asks for it.
  const std::pair<const char*, const std::string*> cases[] = {
      {"C", &japanese},           {"POSIX", &japanese},      {"C.UTF-8", &japanese},
      {"ja_JP.UTF-8", &japanese}, {"en_US.UTF-8", &english}, {"en_GB.UTF-8", &english}};
  // LC_ALL outranks LC_MESSAGES and LANG under POSIX, so the environment the tests are run in does
  // not decide a case.
  for (const auto& [locale, expected] : cases) {
    ::setenv("LC_ALL", locale, 1);
    const Result result = Cli({"--defaults", "/no/such.txt", "out.txt"});
    EXPECT_EQ(result.status, 1) << locale;
    EXPECT_EQ(AfterBodyWarning(result.err), *expected) << locale;
  }
  ::unsetenv("LC_ALL");
}

// The usage errors and --help follow the same rule as the messages.
TEST_F(CliTest, UsageAndHelpFollowTheLocaleToo) {
  const struct {
    const char* locale;
    const char* error;
    const char* help;
    const char* meaning;
  } cases[] = {
      {"C", "ostrel-cli: --bogus というオプションはありません (--help を参照してください)\n",
       "使い方: ostrel-cli", "  DATE                 switch  Date: 行を残す\n"},
      {"ja_JP.UTF-8",
       "ostrel-cli: --bogus というオプションはありません (--help を参照してください)\n",
       "使い方: ostrel-cli", "  DATE                 switch  Date: 行を残す\n"},
      {"en_US.UTF-8", "ostrel-cli: unknown option --bogus (see --help)\n", "usage: ostrel-cli",
       "  DATE                 switch  keep Date: lines\n"},
  };
  // The error goes to standard error with status 2 and the help to standard output with status 0.
  // The line about DATE shows that the descriptions of the settings change language too, not just
  // the heading.
  for (const auto& expected : cases) {
    ::setenv("LC_ALL", expected.locale, 1);
    Result result = Cli({"--bogus"});
    EXPECT_EQ(result.status, 2) << expected.locale;
    EXPECT_EQ(result.err, expected.error) << expected.locale;
    result = Cli({"--help"});
    EXPECT_EQ(result.status, 0) << expected.locale;
    EXPECT_TRUE(result.out.starts_with(expected.help)) << expected.locale << result.out;
    EXPECT_NE(result.out.find(expected.meaning), std::string::npos) << expected.locale;
  }
  ::unsetenv("LC_ALL");
}

TEST_F(CliTest, ExitStatuses) {
  dir_.Write("in.txt", kMail);
  dir_.Write("in/a.txt", kMail);
  dir_.Write("out/a.txt", "taken");
  // An ordinary file where a later case needs a folder, so "blocker/sub" cannot be created.
  dir_.Write("blocker", "");
  ASSERT_EQ(::mkfifo(dir_.Path("fifo").c_str(), 0600), 0);
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int status;
  };
  // The statuses tell three outcomes apart: 2 for a command line that is wrong in itself, 1 for a
  // run refused by a check, and 3 for a failure while working with files. FileFol=5 falls under 1,
  // although LINEEND=3 is turned down with 2.
  const Case cases[] = {
      {"unknown option", {"--frobnicate", "in.txt", "o.txt"}, 2},
      {"one path only", {"in.txt"}, 2},
      {"a refused check (no input file)", {"--defaults", "", "o.txt"}, 1},
      {"a stored pattern outside the choices",
       {"--defaults", "--set", "FileFol=5", "in.txt", "o.txt"},
       1},
      {"a collision", {"--defaults", "--pattern", "folder", "in", "out"}, 1},
      {"an output folder that cannot be made", {"--defaults", "in.txt", "blocker/sub/o.txt"}, 3},
      {"--append to a FIFO, refused without waiting for a reader",
       {"--defaults", "--append", "in.txt", "fifo"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Result result = Cli(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_FALSE(result.err.empty());
    if (c.status == 2) {
      // The first line break must also be the last character. For an empty text both sides would
      // be npos and agree, which is why the check above asks for some output first.
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
  }
  // The cases share o.txt as their output name, so one look after the loop covers them.
  EXPECT_FALSE(Exists(dir_.Path("o.txt")));
  EXPECT_EQ(dir_.Read("out/a.txt"), "taken");
}

TEST_F(CliTest, ADamagedSettingsDatabaseIsAFailure) {
  dir_.Write("in.txt", kMail);
  config_.Write("Halvorne/registry.db", "this is not a database, but it is the user's file");
  // Run without --defaults, because the stored settings have to be read for the damage to be met.
  const Result result = Cli({"in.txt", "o.txt"});
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.err.find("registry.db"), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(dir_.Path("o.txt")));
  // The file has to come through byte for byte: a failed read must not lead to a new database in
  // its place.
  EXPECT_EQ(ReadFile(config_.Path("Halvorne/registry.db")),
            "this is not a database, but it is the user's file");
}

TEST_F(CliTest, SettingsStartFromTheStoredPreset) {
  config_.Write("Halvorne/DUZEDAVO.DAT", "Work\r\n");
  StoreSettings("Kelvane", {{"DATE", "0"}, {"SE1", "7"}});
  // SE1 differs in every source, so the value shown tells where it came from: 7 from the stored
  // settings, 9 from the preset and 3 from the command line. HonbunSep is stored in the preset
  // alone.
  StoreSettings("Kelvane\\Work", {{"DATE", "0"}, {"SE1", "9"}, {"HonbunSep", "==="}});
  Result result = Cli({"--show"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ShownValue(result.out, "DATE"), "0");
  EXPECT_EQ(ShownValue(result.out, "SE1"), "7");
  // The preset is listed as "Work" and asked for as "work", so its name is matched without regard
  // to case.
  result = Cli({"--preset", "work", "--set", "SE1=3", "--show"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ShownValue(result.out, "SE1"), "3") << "the command line wins";
  EXPECT_EQ(ShownValue(result.out, "HonbunSep"), "===");
  // The database holds DATE=0 in both sections, so a 1 here can only be the built-in value.
  result = Cli({"--defaults", "--show"});
  EXPECT_EQ(ShownValue(result.out, "DATE"), "1");
}

TEST_F(CliTest, ProgressIsDrawnOnlyOnATerminal) {
  dir_.Write("in/a.txt", kMail);
  const std::vector<std::string> args{"--defaults", "--progress", "--pattern",
                                      "folder",     "in",         "out"};
  Result result = Cli(args);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(AfterBodyWarning(result.err), "完了しました\n") << "no progress into a file";

  int terminal = -1, program_side = -1;
  // A pseudo-terminal: what the program writes to program_side, its standard error, can be read
  // from `terminal`.
  ASSERT_EQ(::openpty(&terminal, &program_side, nullptr, nullptr, nullptr), 0);
  // Writes to a second folder, since out/a.txt is there from the first run and would count as a
  // collision.
  const pid_t pid =
      Spawn({"--defaults", "--progress", "--pattern", "folder", "in", "out2"}, program_side);
  ::close(program_side);
  std::string shown;
  char buffer[4096];
  // Read to the end before Wait(), so that the program cannot stall on a full terminal buffer. The
  // test has closed its own copy of program_side; on Linux, once the program's copies are gone as
  // well, read() fails and ends the loop.
  for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<std::size_t>(got));
  ::close(terminal);
  result = Wait(pid);
  EXPECT_EQ(result.status, 0);
  // The carriage return at the front takes the cursor back to the start of the line, so that each
  // count is drawn over the one before.
  EXPECT_NE(shown.find("\r0/0Files"), std::string::npos) << shown;
  EXPECT_NE(shown.find("完了しました"), std::string::npos) << shown;
}

// Ctrl-C, a shutdown's SIGTERM and a closed terminal's SIGHUP all cancel: exit 1, the old
// output as it was, and nothing else left in the folder.
TEST_F(CliTest, InterruptCancelsTheRun) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    // A pipe in the place of the input file: the test decides when each line arrives.
    const std::string fifo = dir_.Path("in.txt");
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dir_.Write("out.txt", "old output");
    // With --append the old output is part of what the run is to produce, so the check for "old
    // output" below shows that a cancel does not touch the file half way.
    const pid_t pid =
        Spawn({"--defaults", "--set", "HonbunSep=---", "--append", "in.txt", "out.txt"});
    // Opening returns once the program reads the pipe, long after its handler is in place.
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "Subject: 1\r\n", 12), 12);
    // Sent after the first line is in the pipe and before the second, while the test still holds
    // the writing end, so the input has not ended when the signal is sent.
    ASSERT_EQ(::kill(pid, signal_number), 0);
    ASSERT_EQ(::write(writer, "Subject: 2\r\n", 12), 12);
    ::close(writer);
    const Result result = Wait(pid);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("中断しました\n"), std::string::npos) << result.err;
    EXPECT_EQ(dir_.Read("out.txt"), "old output");
    EXPECT_EQ(dir_.AllNames(), (std::vector<std::string>{"in.txt", "out.txt"}));
  }
}

// True once the process `pid` holds the file `path` open (a FIFO's open that waits does not
// count), within a generous bound.
bool HoldsOpen(pid_t pid, const std::string& path) {
  // Linux keeps one symbolic link here for each open descriptor, pointing at the file. A process
  // still waiting inside open() has no descriptor for that file yet.
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  // 1000 tries with 10 ms between them, about 10 seconds in all.
  for (int tries = 0; tries < 1000; ++tries) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      // The link's target is compared as text, so `path` must be written the way the kernel names
      // the file. If a descriptor is closed between the listing and this call, the error goes into
      // `error` and the empty result matches nothing.
      if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
    }
    ::usleep(10'000);
  }
  return false;
}

// True once the process `pid` has ended (it is left to be reaped), within a generous bound.
bool EndsWithin10s(pid_t pid) {
  for (int tries = 0; tries < 1000; ++tries) {
    siginfo_t info{};
    // WNOWAIT leaves the ended process to be reaped by a later Wait(). With WNOHANG the call also
    // returns 0 when nothing has ended, and then si_pid stays 0, so the pid has to be compared as
    // well.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      return true;
    }
    ::usleep(10'000);
  }
  return false;
}

// Whatever the input does, a signal ends the run as a cancel within a moment: exit 1, and
// nothing left behind. Each case blocks the program where its input makes it wait.
TEST_F(CliTest, ASignalEndsAWaitForInput) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    bool standard_input;  // the FIFO is standard input, else the file in.txt
    std::size_t sent;     // bytes the writer sends, then it sends nothing more
    bool writer;          // a writer holds the FIFO open
  };
  const std::string kLine = "Subject: a line of a mail that goes on and on\r\n";
  // The first three cases read in.txt by name and the last takes the FIFO as standard input. A
  // case with standard input and no writer could not work: Spawn() opens standard input on the way
  // to starting the program, and that open would wait for a writer.
  const Case cases[] = {
      {"a FIFO without a writer", {"in.txt", "out.txt"}, false, 0, false},
      {"a FIFO whose writer sends nothing", {"in.txt", "out.txt"}, false, 0, true},
      {"a slow writer, after a line", {"in.txt", "out.txt"}, false, kLine.size(), true},
      {"standard input that stalls after blocks read ahead",
       {"-", "out.txt"},
       true,
       std::size_t{3} << 20,
       true},
  };
  dir_.Write("mail.txt", std::string(kMail));
  for (const Case& c : cases) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(c.why);
      SCOPED_TRACE(strsignal(signal_number));
      const std::string fifo = dir_.Path("in.txt");
      ::unlink(fifo.c_str());
      ::unlink(dir_.Path("out.txt").c_str());
      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      std::vector<std::string> args{"--defaults"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      // The writer is there before the program (which opens standard input before it starts).
      const int writer = c.writer ? ::open(fifo.c_str(), O_RDWR | O_CLOEXEC) : -1;
      // The test's own descriptor is close-on-exec, so the program does not inherit it and become
      // a writer of its own input. Opening it O_RDWR does not wait for the other side on Linux.
      const pid_t pid = Spawn(args, -1, c.standard_input ? fifo : "");
      // Filled with whole lines until c.sent is reached: 0 leaves it empty, the length of kLine
      // (47) gives one line, and 3,145,728 gives 66,931 lines or 3,145,757 bytes.
      std::string bytes;
      while (bytes.size() < c.sent) bytes += kLine;
      if (!bytes.empty()) {
        // The 3 MB are far more than a pipe holds by default, so this write returns only when the
        // program has read most of them. That is the proof that standard input is being read, for
        // which HoldsOpen() is not asked.
        ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      }
      // The run has begun (the signal handlers are in place) once the program has read most
      // of the bytes, or holds the FIFO open under its name.
      const bool waiting = c.standard_input || HoldsOpen(pid, fifo);
      EXPECT_TRUE(waiting) << "the program waits inside open()";
      if (waiting) {
        EXPECT_EQ(::kill(pid, signal_number), 0);
      }
      const bool ended = EndsWithin10s(pid);
      EXPECT_TRUE(ended) << "still waiting for input 10 s after the signal";
      // Without this the Wait() below would hang for as long as the program does.
      if (!ended) ::kill(pid, SIGKILL);
      // Closed only after the program has ended or been killed. Closing sooner would give it an
      // end of input, and a run that finished for that reason could pass for one ended by the
      // signal.
      if (writer >= 0) ::close(writer);
      const Result result = Wait(pid);
      // After SIGKILL the status is -1 and the output says nothing about a cancel, so the
      // remaining checks would only repeat the failure.
      if (!ended) continue;
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_NE(result.err.find("中断しました\n"), std::string::npos) << result.err;
      EXPECT_EQ(dir_.AllNames(), (std::vector<std::string>{"in.txt", "mail.txt"}));
    }
  }
}

// A working folder deeper than PATH_MAX bytes: the input is found and the output written there.
TEST_F(CliTest, ALongWorkingFolderFindsItsInput) {
  // A name of 250 bytes fits the usual limit of 255 for one name, and 20 levels of 251 bytes with
  // their slashes make 5020, more than the 4096 of PATH_MAX.
  const std::string level(250, 'd');
  // Holds an open descriptor for every level, the temporary folder first. The deeper levels can be
  // reached only step by step from these, because a single path to them is too long for the system
  // calls.
  std::vector<int> folders{::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY)};
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(::mkdirat(folders.back(), level.c_str(), 0700), 0);
    folders.push_back(::openat(folders.back(), level.c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_GE(folders.back(), 0);
  }
  const int deepest = folders.back();
  const int input = ::openat(deepest, "in.txt", O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(::write(input, kMail.data(), kMail.size()), static_cast<ssize_t>(kMail.size()));
  ::close(input);
  // Spawn() changes folder by path, which cannot name this one. The child uses fchdir() on the
  // descriptor instead.
  const pid_t pid = ::fork();
  // If the change of folder or the exec fails, the child leaves through _exit(127). It must not
  // return into the test code, where it would go on as a second copy of the test run.
  if (pid == 0) {
    if (::fchdir(deepest) == 0) {
      ::execl(OSTREL_CLI, OSTREL_CLI, "--defaults", "--set", "HonbunSep=---", "in.txt", "out.txt",
              static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  char written[64] = {};
  const int output = ::openat(deepest, "out.txt", O_RDONLY);
  EXPECT_GE(output, 0);
  // 12 bytes is the whole expected line. The buffer starts as zeros and is larger than that, so
  // the text is terminated for the comparison that follows.
  EXPECT_EQ(::read(output, written, sizeof written), 12);
  EXPECT_STREQ(written, "Subject: s\r\n");
  ::close(output);
  // Taken down level by level: names this long cannot be removed from the top.
  ::unlinkat(deepest, "in.txt", 0);
  ::unlinkat(deepest, "out.txt", 0);
  // Deepest first, since a folder must be empty to be removed. It stops before index 0, the
  // temporary folder itself, which is only closed.
  for (std::size_t i = folders.size() - 1; i > 0; --i) {
    ::close(folders[i]);
    ::unlinkat(folders[i - 1], level.c_str(), AT_REMOVEDIR);
  }
  ::close(folders[0]);
}

// Too little memory for a 300 MB line is a failure with a message (exit 3), never an abort.
TEST_F(CliTest, TooLittleMemoryIsAFailureNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address-space limit";
#else
  {
    // The inner block ends the stream's life, so the whole file is written out before the program
    // is started.
    std::ofstream line(dir_.Path("line.txt"), std::ios::binary);
    const std::string piece(1 << 20, 'x');
    // 300 pieces of 1,048,576 bytes make one line of 314,572,800 bytes with no line break.
    for (int i = 0; i < 300; ++i) line << piece;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // 409,600,000 bytes of address space: room for one copy of the line, but not for two.
    const rlimit limit{400000 * 1024, 400000 * 1024};  // ulimit -v 400000
    const int quiet = ::open("/dev/null", O_WRONLY);
    // Set in the child alone, so the test process keeps its own limit and its standard error. A
    // failed step leads to exit status 127, which the checks below do not accept.
    if (::chdir(dir_.path().c_str()) == 0 && ::setrlimit(RLIMIT_AS, &limit) == 0 &&
        ::dup2(quiet, STDERR_FILENO) >= 0) {
      ::execl(OSTREL_CLI, OSTREL_CLI, "--defaults", "line.txt", "out.txt",
              static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // An allocation failure that nothing catches would end in abort(), a signal, and be reported
  // here.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // Success is accepted too, because whether the line fits depends on how many copies are held at
  // once. What counts is that a failure is reported as 3 and leaves no output.
  EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3) << WEXITSTATUS(status);
  if (WEXITSTATUS(status) == 3) {
    EXPECT_FALSE(Exists(dir_.Path("out.txt")));
  }
  ::unlink(dir_.Path("line.txt").c_str());
#endif
}

TEST_F(CliTest, APresetThatIsNotInTheListIsRefused) {
  config_.Write("Halvorne/DUZEDAVO.DAT", "default\r\nWork\r\n");
  Result result = Cli({"--preset", "work", "--show"});
  EXPECT_EQ(result.status, 0) << result.err;
  result = Cli({"--preset", "Wrok", "--show"});
  EXPECT_EQ(result.status, 2);
  // The refusal lists the stored names, so a slip such as "Wrok" can be put right from the
  // message.
  EXPECT_NE(result.err.find("default, Work"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty());
}

// What the shell completion of --preset offers; nothing is created by asking.
TEST_F(CliTest, ListPresetsPrintsTheStoredNamesOneALine) {
  // Asked first with no list file at all, which must count as an empty list and not as an error.
  Result result = Cli({"--list-presets"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(Exists(config_.Path("Halvorne/DUZEDAVO.DAT")));
  config_.Write("Halvorne/DUZEDAVO.DAT", "default\r\nWork\r\n");
  result = Cli({"--list-presets"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The file ends its lines with CR LF, while the listing uses LF alone, so a shell does not get a
  // stray CR at the end of a name.
  EXPECT_EQ(result.out, "default\nWork\n");
  EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST_F(CliTest, DefaultsWarnWhenBodyLinesAreNotProtected) {
  dir_.Write("in.txt", kMail);
  const std::string warning = "本文の行は保護されません";
  // Four runs over the same input, each to a new output name so that none stops at an existing
  // file. Just the first must warn: a separator, HonbunFLAG=0 and --mbox each take the reason
  // away.
  Result result = Cli({"--defaults", "in.txt", "o.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find(warning), std::string::npos) << result.err;
  result = Cli({"--defaults", "--set", "HonbunSep=---", "in.txt", "o2.txt"});
  EXPECT_EQ(result.err.find(warning), std::string::npos) << result.err;
  result = Cli({"--defaults", "--set", "HonbunFLAG=0", "in.txt", "o3.txt"});
  EXPECT_EQ(result.err.find(warning), std::string::npos) << result.err;
  result = Cli({"--defaults", "--mbox", "in.txt", "o4.txt"});
  EXPECT_EQ(result.err.find(warning), std::string::npos)
      << "From lines divide the mails: " << result.err;
}

// A text with a line break or NUL still shows as one NAME=VALUE line.
TEST_F(CliTest, ShowEscapesLineBreaksAndNul) {
  // The value is given in hex because an argument ends at its first NUL. 2D 0D 0A 2D 00 2D is a
  // hyphen, CR, LF, a hyphen, NUL and a hyphen.
  const Result result = Cli({"--defaults", "--set-bytes", "HonbunSep=2D0D0A2D002D", "--show"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ShownValue(result.out, "HonbunSep"), "-\\x0D\\x0A-\\x00-");
}

// today.mbox: two mails with the headers of today's mail (folded Received, ARC, DKIM and
// Authentication-Results, List-*, Thread-Index) and body lines that look like headers.
TEST_F(CliTest, DropOthersKeepsWhatFormailsKeepOnlyFilterKeeps) {
  const std::string mbox = std::string(OSTREL_TEST_DATA) + "/today.mbox";
  // formail itself produces the expected text when the test runs: -s runs the inner formail once
  // for each mail, each -X names a header to keep, and -k keeps the body.
  const std::string formail =
      "formail -s formail -k -X 'From ' -X Date: -X From: -X To: -X Subject: < " + mbox;
  FILE* pipe = ::popen(formail.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string expected;
  // `c` is an int so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::fgetc(pipe)) != EOF;) expected += static_cast<char>(c);
  ASSERT_EQ(::pclose(pipe), 0) << "formail (Debian package procmail) is needed";
  // Makes sure the sample does hold a body line that looks like a header. Otherwise the comparison
  // would not show that bodies are left alone.
  ASSERT_NE(expected.find("List-Id: a body line"), std::string::npos) << expected;
  const Result result =
      CliWithInput({"--defaults", "--mbox", "--set", "DROPOTHERS=1", "-", "-"}, mbox);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, expected);
  // At 0 the headers nobody names stay, as before.
  const Result before = CliWithInput({"--defaults", "--mbox", "-", "-"}, mbox);
  EXPECT_NE(before.out.find("List-Unsubscribe:"), std::string::npos);
}

TEST_F(CliTest, DropOthersIsRefusedWhereAHeaderEndCannotBeTold) {
  dir_.Write("in.txt", "Subject: s\r\nList-Id: l\r\n\r\nbody\r\n");
  // DROPOTHERS removes every header that is not named, so it must know where the headers end. The
  // first command gives no separator, and the second gives one but switches it off with
  // HonbunFLAG=0. Both are refused before a.txt is made.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--defaults", "--set", "DROPOTHERS=1", "in.txt", "a.txt"},
        std::vector<std::string>{"--defaults", "--set", "DROPOTHERS=1", "--set", "HonbunFLAG=0",
                                 "--set", "HonbunSep=--", "in.txt", "a.txt"}}) {
    const Result result = Cli(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("DROPOTHERS=1"), std::string::npos) << result.err;
    EXPECT_FALSE(Exists(dir_.Path("a.txt")));
  }
  const Result result =
      Cli({"--defaults", "--set", "DROPOTHERS=1", "--set", "HonbunSep=--", "in.txt", "b.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The same input with a separator in force: List-Id goes, while the empty line and the body
  // after it stay.
  EXPECT_EQ(dir_.Read("b.txt"), "Subject: s\r\n\r\nbody\r\n");
}

// What Python's str(email.header.make_header(email.header.decode_header(value))) gives for the
// folded values of today.mbox: the words' texts whole, without the fold between them.
TEST_F(CliTest, FoldsBetweenEncodedWordsAreJoinedWithMimeAll) {
  const std::string mbox = std::string(OSTREL_TEST_DATA) + "/today.mbox";
  const std::vector<std::string> decoding{"--defaults", "--mbox",    "--set", "MIME_DECODE=1",
                                          "--set",      "MIMEALL=1", "--set", "UTF8OUT=1",
                                          "-",          "-"};
  Result result = CliWithInput(decoding, mbox);
  EXPECT_EQ(result.status, 0) << result.err;
  // The line breaks at both ends make this match the complete header line, so a leftover fold or a
  // half-decoded word would fail.
  EXPECT_NE(result.out.find("\nSubject: 会議の日程\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\nSubject: 承認のお願い\n"), std::string::npos) << result.out;
  // Other folds stay: Received's continuation lines were dropped with it, List-Unsubscribe's
  // stays below its header.
  EXPECT_NE(result.out.find("List-Unsubscribe: <mailto:dev-leave@example.org>,\n <https"),
            std::string::npos);

  // A word that stays encoded (an unknown charset) keeps its fold; three lines can be one; a
  // character split over the fold (承 of 承認 in E6 89 | BF) comes out whole; in a body nothing
  // is joined.
  dir_.Write("fold.eml",
             "Subject: =?x-unknown?B?QUJD?=\n =?UTF-8?B?44GC?=\n"
             "To: =?UTF-8?B?44GC?=\n =?UTF-8?B?44GE?=\n\t=?UTF-8?B?44GG?=\n"
             "From: =?UTF-8?B?5ok=?=\n =?UTF-8?B?v+iqjQ==?=\n"
             "\nbody =?UTF-8?B?44GC?=\n =?UTF-8?B?44GE?=\n");
  result = Cli({"--defaults", "--eml", "--set", "MIME_DECODE=1", "--set", "MIMEALL=1", "--set",
                "UTF8OUT=1", "fold.eml", "-"});
  // In the From line the first word decodes to E6 89 and the second to BF E8 AA 8D. Joined as
  // bytes they are E6 89 BF and E8 AA 8D, the two characters expected; decoded one word at a time,
  // the first character would be broken.
  EXPECT_EQ(result.out,
            "Subject: =?x-unknown?B?QUJD?=\n あ\nTo: あいう\nFrom: 承認\n\nbody あ\n い\n");
  // Shift_JIS output joins the same way.
  result =
      Cli({"--defaults", "--eml", "--set", "MIME_DECODE=1", "--set", "MIMEALL=1", "fold.eml", "-"});
  EXPECT_NE(result.out.find("To: \x82\xA0\x82\xA2\x82\xA4\n"), std::string::npos) << result.out;
  // The literal is split because a hex escape takes every hex digit that follows: \x94F would be
  // read as one number. The F is the second byte of the character 94 46.
  EXPECT_NE(result.out.find("From: \x8F\xB3\x94"
                            "F\n"),
            std::string::npos)
      << result.out;
}

TEST_F(CliTest, Utf8OutWritesUtf8AndLeavesWhatDoesNotConvert) {
  // Shift_JIS, EUC-JP and JIS lines, a UTF-8 line, an encoded word of each kind, and a line
  // with a lead byte that has no trail byte.
  const std::string sjis_line = "Subject: \x93\xFA\x96\x7B";  // 日本
  const std::string euc_line = "\xC6\xFC\xCB\xDC";            // 日本
  const std::string jis_line = "\x1B$BF|K\\\x1B(B";           // 日本
  const std::string broken = "X\x82";
  // The encoded word in the To line holds, in base64, exactly the bytes of jis_line.
  dir_.Write("in.txt", sjis_line + "\r\nTo: =?ISO-2022-JP?B?GyRCRnxLXBsoQg==?=\r\n" + euc_line +
                           "\r\n" + jis_line + "\r\n日本\r\n" + broken + "\r\n");
  const Result result = Cli({"--defaults", "--set", "HonbunSep=--", "--set", "JisSjis=1", "--set",
                             "MIME_DECODE=1", "--set", "UTF8OUT=1", "in.txt", "out.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string out = dir_.Read("out.txt");
  EXPECT_EQ(out, "Subject: 日本\r\nTo: 日本\r\n日本\r\n日本\r\n日本\r\n" + broken + "\r\n");
  // Cuts off the last line, the two bytes of `broken` and its CR LF. That line is passed through
  // as it was and is not valid UTF-8, so it would make the decoder refuse the whole text.
  const std::string converted = out.substr(0, out.size() - broken.size() - 2);
  EXPECT_EQ(testutil::Iconv("UTF-8", "UTF-16LE", converted).has_value(), true)
      << "a UTF-8 decoder takes every converted line";

  // The same switches without UTF8OUT write Shift_JIS, as before.
  Cli({"--defaults", "--set", "HonbunSep=--", "--set", "JisSjis=1", "--set", "MIME_DECODE=1",
       "in.txt", "sjis.txt"});
  EXPECT_EQ(dir_.Read("sjis.txt").substr(0, sjis_line.size()), sjis_line);
}

TEST_F(CliTest, EmlRunsOverAMaildirFolderKeepBodyLines) {
  const std::string message =
      "Return-Path: <a@example.org>\n"
      "Subject: s\n"
      "Content-Type: multipart/mixed; boundary=\"b\"\n"
      "\n"
      "--b\n"
      "Content-Type: text/plain; charset=UTF-8\n"
      "Content-Transfer-Encoding: 8bit\n"
      "\n"
      "text\n"
      "--b--\n";
  // Return-Path and the mail's own Content-Type are gone, but the part headers after the boundary
  // stay, although they bear the same kind of names: they belong to the body.
  const std::string kept =
      "Subject: s\n\n--b\nContent-Type: text/plain; charset=UTF-8\n"
      "Content-Transfer-Encoding: 8bit\n\ntext\n--b--\n";
  dir_.Write("Maildir/cur/1734000037.M1P4001.host:2,RS", message);
  dir_.Write("Maildir/cur/1734000038.M2P4001.host:2,S", message);
  Result result = Cli({"--defaults", "--eml", "--pattern", "folder", "Maildir/cur", "clean"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err.find("保護されません"), std::string::npos) << result.err;
  EXPECT_EQ(dir_.Read("clean/1734000037.M1P4001.host:2,RS"), kept);
  EXPECT_EQ(dir_.Read("clean/1734000038.M2P4001.host:2,S"), kept);

  // What --eml stands for, and what the README's old example lost.
  result = Cli({"--defaults", "--eml", "--show"});
  EXPECT_EQ(ShownValue(result.out, "ONEMAIL"), "1");
  EXPECT_EQ(ShownValue(result.out, "BODYATEMPTY"), "1");
  // The same folder with BODYATEMPTY=1 but without ONEMAIL. The run warns, and both Content- lines
  // of the inner part are lost, which is the difference that --eml makes.
  result =
      Cli({"--defaults", "--set", "BODYATEMPTY=1", "--pattern", "folder", "Maildir/cur", "old"});
  EXPECT_NE(result.err.find("本文の行は保護されません"), std::string::npos) << result.err;
  EXPECT_EQ(dir_.Read("old/1734000037.M1P4001.host:2,RS"), "Subject: s\n\n--b\n\ntext\n--b--\n");
}

TEST_F(CliTest, StoredSettingsWarnWhenBodyLinesAreNotProtected) {
  dir_.Write("in.txt", kMail);
  // The flag asks for protection and the separator is empty. Run without --defaults, this shows
  // that the warning depends on the values in force and not on where they come from.
  StoreSettings("Kelvane", {{"HonbunFLAG", "1"}, {"HonbunSep", ""}});
  const Result result = Cli({"in.txt", "o.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("本文の行は保護されません"), std::string::npos) << result.err;
}

TEST_F(CliTest, AFolderRunThatMatchesNoFileSaysSo) {
  dir_.Write("Maildir/cur/1734000037.M1P4001.host:2,RS", "Subject: s\n\nb\n");
  // Maildir names end in flags such as ":2,RS" and have no extension, so asking for eml matches
  // nothing. The notice must come directly before the completion line.
  const Result result = Cli({"--defaults", "--eml", "--pattern", "folder", "--set",
                             "Kakuchoshi=eml", "Maildir/cur", "clean"});
  EXPECT_EQ(result.status, 0) << "the exit status is as before: " << result.err;
  EXPECT_NE(result.err.find("Maildir/cur には *.eml に合うファイルがありません\n完了しました"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace ostrel
