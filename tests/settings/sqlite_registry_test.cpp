/*
 * Tests a tree of sections and text values kept in an SQLite file, where a missing file, section
 * or value reads as null or nullopt and other failures throw IoError. Each test works on a path in
 * its own temporary folder. It goes through the tree and its sections, and often looks at the same
 * file through separate SQLite connections in RunSql and QueryOne to see what is really stored.
 * The later tests cover interrupted saves, transactions that end without Commit, and two writers
 * at once.
 */
#include "settings/sqlite_registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/io_error.h"
#include "tests/testutil/bytes.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::settings {
namespace {

using testutil::Bytes;
using testutil::Exists;
using testutil::ReadFile;
using testutil::TempDir;

// Runs SQL on the file as another tool would; false when SQLite refuses it.
bool RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const bool done = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

// Gives the first column of the first row as text, so a count compares as a string such as "1".
std::string QueryOne(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  std::string value = "no row";
  if (sqlite3_step(statement) == SQLITE_ROW) {
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied first.
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// The message names the file and says what is wrong.
void ExpectIoError(const std::function<void()>& action, const std::string& path,
                   const std::string& reason) {
  // Another exception type is not caught here and fails the test through the framework.
  try {
    action();
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
  }
}

class SqliteRegistryTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Built from dir_, so it must stay declared after it.
  std::string path_ = dir_.Path("registry.db");
};

TEST_F(SqliteRegistryTest, MissingFileReadsAsNoTreeAndIsNotCreated) {
  EXPECT_EQ(OpenRegistryForReading(path_), nullptr);
  EXPECT_FALSE(Exists(path_));
}

TEST_F(SqliteRegistryTest, KeepsExactBytesUnderNamesOfAnyCase) {
  {
    // The inner scope closes the writer, so the checks below read from the file and not from an
    // open connection.
    auto tree = OpenRegistryForWriting(path_);
    auto section = tree->CreateSection("Kelvane\\Work");
    section->WriteText("XPriority", "1");
    section->WriteText("HonbunSep", Bytes("00 FF 82 A0 0D 0A"));
    section->WriteText("sonota1", "");
    // This must update the existing row: the check of the stored names expects three of them, with
    // the first spelling in its first place.
    section->WriteText("XPRIORITY", "0");  // the same value, its first spelling kept
  }
  auto tree = OpenRegistryForReading(path_);
  ASSERT_NE(tree, nullptr);
  auto section = tree->OpenSection("KELVANE\\work");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->ReadText("xpriority"), "0");
  EXPECT_EQ(section->ReadText("HONBUNSEP"), Bytes("00 FF 82 A0 0D 0A"));
  EXPECT_EQ(section->ReadText("sonota1"), "");  // empty, not missing
  EXPECT_EQ(section->ReadText("sonota2"), std::nullopt);
  EXPECT_NE(tree->OpenSection("Kelvane"), nullptr);  // the level above was created too
  EXPECT_EQ(tree->OpenSection("Kelvane\\Other"), nullptr);

  EXPECT_EQ(QueryOne(path_,
                     "SELECT group_concat(name) FROM (SELECT name FROM entries "
                     "WHERE section = 'Kelvane\\Work' ORDER BY rowid)"),
            "XPriority,HonbunSep,sonota1");
  // Even an empty text is stored as a BLOB of type REG_SZ, not as NULL.
  EXPECT_EQ(QueryOne(path_, "SELECT typeof(data) || type FROM entries WHERE name = 'sonota1'"),
            "blobREG_SZ");
}

TEST_F(SqliteRegistryTest, WorksOnAFileMadeByAnotherToolWithTheFixedSchema) {
  // The section is spelled in two ways and the value is stored as TEXT, not as a BLOB; reading has
  // to cope with both.
  ASSERT_TRUE(RunSql(
      path_,
      "CREATE TABLE sections (path TEXT PRIMARY KEY COLLATE NOCASE);"
      "CREATE TABLE entries (section TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE "
      "NOCASE, type TEXT NOT NULL DEFAULT 'REG_SZ', data BLOB NOT NULL, PRIMARY KEY (section, "
      "name));"
      "INSERT INTO sections VALUES ('Kelvane');"
      "INSERT INTO entries (section, name, data) VALUES ('kelvane', 'now', 'Work');"));
  EXPECT_EQ(OpenRegistryForReading(path_)->OpenSection("Kelvane")->ReadText("NOW"), "Work");
  OpenRegistryForWriting(path_)->CreateSection("Kelvane")->WriteText("now", "Home");
  EXPECT_EQ(QueryOne(path_, "SELECT data FROM entries"), "Home");

  // And the schema this code creates is that one.
  const std::string own = dir_.Path("own.db");
  OpenRegistryForWriting(own);
  for (const char* table : {"sections", "entries"}) {
    SCOPED_TRACE(table);
    // A column without a default has NULL there, and joining NULL with || gives NULL, which
    // group_concat leaves out; ifnull keeps such columns in the comparison.
    const std::string columns =
        std::string(
            "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || "
            "ifnull(dflt_value, '-') || ' ' || pk, '; ') FROM pragma_table_info('") +
        table + "')";
    EXPECT_EQ(QueryOne(own, columns.c_str()), QueryOne(path_, columns.c_str()));
  }
  // The table information does not include the collation, so that part of the schema is tested by
  // its effect: 'a' and 'A' must collide.
  EXPECT_TRUE(RunSql(own, "INSERT INTO sections VALUES ('a')"));
  EXPECT_FALSE(RunSql(own, "INSERT INTO sections VALUES ('A')"));  // the same path
}

TEST_F(SqliteRegistryTest, DamagedFileIsAnErrorAndStaysAsItWas) {
  const std::string garbage(4096, 'x');
  dir_.Write("registry.db", garbage);
  ExpectIoError([&] { OpenRegistryForReading(path_); }, path_, "file is not a database");
  // Includes a first write because either step may be the one that reports the damage.
  ExpectIoError([&] { OpenRegistryForWriting(path_)->CreateSection("Kelvane"); }, path_,
                "file is not a database");
  EXPECT_EQ(ReadFile(path_), garbage);
}

// A copy of the program that died part-way through a save leaves a hot journal behind.
TEST_F(SqliteRegistryTest, SaveCutOffByACrashIsRolledBackByTheNextRead) {
  {
    // This connection must be closed before the fork, as an SQLite connection must not be carried
    // into a child process. The 500 values spread over many pages, more than the child's cache can
    // hold.
    auto tree = OpenRegistryForWriting(path_);
    RegistryTransaction transaction(*tree);
    auto section = tree->CreateSection("Kelvane");
    for (int i = 0; i < 500; ++i) section->WriteText("v" + std::to_string(i), "old");
    transaction.Commit();
  }
  const pid_t child = ::fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    // A tiny cache makes SQLite write changed pages into the file before the commit.
    sqlite3_exec(db,
                 "PRAGMA cache_size = 1; BEGIN IMMEDIATE; UPDATE entries SET data = "
                 "randomblob(300)",
                 nullptr, nullptr, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Without a journal there would be nothing to roll back and the checks below would pass for no
  // reason.
  ASSERT_TRUE(Exists(path_ + "-journal"));

  // Rolling back changes the file, so opening for reading must still let SQLite write to it. The
  // tree is a temporary that ends with this statement, so the section has to work without it.
  auto section = OpenRegistryForReading(path_)->OpenSection("Kelvane");
  EXPECT_EQ(section->ReadText("v0"), "old");
  EXPECT_EQ(section->ReadText("v499"), "old");
  EXPECT_EQ(QueryOne(path_, "PRAGMA integrity_check"), "ok");
}

TEST_F(SqliteRegistryTest, FolderInTheWayIsAnError) {
  std::filesystem::create_directory(path_);
  // The reason expected is the system's text for a folder, not SQLite's general message that it
  // cannot open the file.
  ExpectIoError([&] { OpenRegistryForReading(path_); }, path_, std::strerror(EISDIR));
  ExpectIoError([&] { OpenRegistryForWriting(path_); }, path_, std::strerror(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(SqliteRegistryTest, ValueOfAnotherTypeIsAnErrorExpandableTextIsText) {
  // Creates the tables that the raw inserts below need.
  OpenRegistryForWriting(path_)->CreateSection("Kelvane");
  ASSERT_TRUE(RunSql(path_,
                     "INSERT INTO entries VALUES ('Kelvane', 'SE1', 'REG_DWORD', x'01000000');"
                     "INSERT INTO entries VALUES ('Kelvane', 'SE2', 'REG_EXPAND_SZ', '7');"));
  auto section = OpenRegistryForReading(path_)->OpenSection("Kelvane");
  ExpectIoError([&] { section->ReadText("se1"); }, path_, "REG_DWORD");
  EXPECT_EQ(section->ReadText("SE2"), "7");
  // Writing makes it text again.
  auto written = OpenRegistryForWriting(path_);
  written->OpenSection("Kelvane")->WriteText("SE1", "3");
  EXPECT_EQ(written->OpenSection("Kelvane")->ReadText("SE1"), "3");
}

TEST_F(SqliteRegistryTest, TransactionNotCommittedLeavesNothing) {
  auto tree = OpenRegistryForWriting(path_);
  // Written outside a transaction, so it stands by itself and is what the rollback must return to.
  tree->CreateSection("Kelvane")->WriteText("now", "Old");
  {
    RegistryTransaction transaction(*tree);
    tree->CreateSection("Kelvane\\New")->WriteText("DATE", "0");
    tree->OpenSection("Kelvane")->WriteText("now", "New");
  }
  // Read through the same tree, which must be usable again after the rollback.
  EXPECT_EQ(tree->OpenSection("Kelvane\\New"), nullptr);
  EXPECT_EQ(tree->OpenSection("Kelvane")->ReadText("now"), "Old");
}

// Two copies of the program saving at the same moment: each save is kept whole or overwritten
// whole by the later one, and the file stays sound. The writers start each round together, so
// that one waits for one save of the other: back to back, the faster one could hold the file
// for all its rounds, longer than a loaded machine gives the busy time-out.
TEST_F(SqliteRegistryTest, TwoWritersQueueAndTheLastOneWins) {
  // Creates the file and its tables before the threads start, so they compete only over saves.
  OpenRegistryForWriting(path_);
  std::barrier round_start(2);
  auto writer = [&](char who) {
    // Each thread has its own tree and so its own connection; the writers meet only at the file's
    // lock.
    auto tree = OpenRegistryForWriting(path_);
    for (int round = 0; round < 40; ++round) {
      round_start.arrive_and_wait();
      RegistryTransaction transaction(*tree);
      auto section = tree->CreateSection("Kelvane");
      const std::string value = who + std::to_string(round);
      // All 20 values of a save are equal, so a mix of two saves would show as more than one
      // distinct value at the end.
      for (int i = 0; i < 20; ++i) section->WriteText("v" + std::to_string(i), value);
      transaction.Commit();
    }
  };
  std::exception_ptr failure_a, failure_b;
  auto run = [&](char who, std::exception_ptr& failure) {
    try {
      writer(who);
    } catch (...) {
      // An exception leaving a thread function would end the whole process, so it is handed to the
      // main thread.
      failure = std::current_exception();
      // Lowers the number the barrier waits for; otherwise the other writer would wait forever in
      // its next round.
      round_start.arrive_and_drop();  // the other writer goes on alone
    }
  };
  std::thread a(run, 'A', std::ref(failure_a));
  std::thread b(run, 'B', std::ref(failure_b));
  a.join();
  b.join();
  EXPECT_FALSE(failure_a);
  EXPECT_FALSE(failure_b);
  EXPECT_EQ(QueryOne(path_, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(QueryOne(path_, "SELECT count(DISTINCT data) FROM entries"), "1");
  const std::string last = QueryOne(path_, "SELECT data FROM entries");
  // Rounds run from 0 to 39 and both writers save in the last one, so either may come second, but
  // no earlier round can remain.
  EXPECT_TRUE(last == "A39" || last == "B39") << last;
}

}  // namespace
}  // namespace ostrel::settings
