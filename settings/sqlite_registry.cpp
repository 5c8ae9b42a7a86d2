#include "settings/sqlite_registry.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/io_error.h"
#include "platform/message_text.h"

namespace ostrel::settings {
namespace {

constexpr std::string_view kCannotOpen = "設定データベースを開けません";
constexpr std::string_view kCannotRead = "設定データベースを読み込めません";
constexpr std::string_view kCannotWrite = "設定データベースに書き込めません";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sections (path TEXT PRIMARY KEY COLLATE NOCASE);"
    "CREATE TABLE IF NOT EXISTS entries (section TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE, type TEXT NOT NULL DEFAULT 'REG_SZ',"
    " data BLOB NOT NULL, PRIMARY KEY (section, name));";

IoError DatabaseError(std::string_view operation, const std::string& path, sqlite3* db) {
  std::string message = Message(operation);
  message += ": ";
  message += path;
  message += "\n";
  message += db != nullptr ? sqlite3_errmsg(db) : "out of memory";
  return IoError(message);
}

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

// One connection with the file's path, for the messages.
struct Connection {
  DatabaseHandle db;
  std::string path;

  IoError Error(std::string_view operation) const {
    return DatabaseError(operation, path, db.get());
  }
};

// A prepared statement; every value goes in through a bound parameter.
class Statement {
 public:
  Statement(const Connection& connection, const char* sql, std::string_view operation)
      : connection_(connection), operation_(operation) {
    if (sqlite3_prepare_v2(connection_.db.get(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
      throw connection_.Error(operation_);
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& BindText(int index, std::string_view text) {
    return Check(sqlite3_bind_text(statement_, index, NonNull(text), Size(text), SQLITE_TRANSIENT));
  }
  Statement& BindBlob(int index, std::string_view bytes) {
    return Check(
        sqlite3_bind_blob(statement_, index, NonNull(bytes), Size(bytes), SQLITE_TRANSIENT));
  }

  // True while a row is there to read.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw connection_.Error(operation_);
  }

  std::string ColumnBytes(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(size));
  }

 private:
  // An empty blob bound from a null pointer would be NULL, not zero bytes.
  static const char* NonNull(std::string_view bytes) {
    return bytes.data() != nullptr ? bytes.data() : "";
  }
  static int Size(std::string_view bytes) { return static_cast<int>(bytes.size()); }

  Statement& Check(int result) {
    if (result != SQLITE_OK) throw connection_.Error(operation_);
    return *this;
  }

  const Connection& connection_;
  std::string_view operation_;
  sqlite3_stmt* statement_ = nullptr;
};

void Execute(const Connection& connection, const char* sql, std::string_view operation) {
  if (sqlite3_exec(connection.db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw connection.Error(operation);
  }
}

bool IsTextType(std::string_view type) { return type == "REG_SZ" || type == "REG_EXPAND_SZ"; }

// Sections share the connection, so one may outlive the tree that opened it.
using SharedConnection = std::shared_ptr<const Connection>;

class SqliteSection : public RegistrySection {
 public:
  SqliteSection(SharedConnection connection, std::string path)
      : connection_(std::move(connection)), path_(std::move(path)) {}

  std::optional<std::string> ReadText(std::string_view name) override {
    Statement read(*connection_, "SELECT type, data FROM entries WHERE section = ?1 AND name = ?2",
                   kCannotRead);
    read.BindText(1, path_).BindText(2, name);
    if (!read.Step()) return std::nullopt;
    const std::string type = read.ColumnBytes(0);
    if (!IsTextType(type)) {
      throw IoError(Message(kCannotRead) + ": " + connection_->path + "\n" +
                    Message("%1 はテキストの値ではありません (%2)",
                            {path_ + "\\" + std::string(name), type}));
    }
    return read.ColumnBytes(1);
  }

  void WriteText(std::string_view name, std::string_view bytes) override {
    Statement write(*connection_,
                    "INSERT INTO entries (section, name, type, data) VALUES (?1, ?2, 'REG_SZ', ?3)"
                    " ON CONFLICT (section, name) DO UPDATE SET type = 'REG_SZ', data = ?3",
                    kCannotWrite);
    write.BindText(1, path_).BindText(2, name).BindBlob(3, bytes);
    write.Step();
  }

 private:
  SharedConnection connection_;
  std::string path_;  // as the sections table spells it
};

class SqliteTree : public RegistryTree {
 public:
  explicit SqliteTree(Connection connection)
      : connection_(std::make_shared<const Connection>(std::move(connection))) {}

  std::unique_ptr<RegistrySection> OpenSection(std::string_view path) override {
    Statement find(*connection_, "SELECT path FROM sections WHERE path = ?1", kCannotRead);
    find.BindText(1, path);
    if (!find.Step()) return nullptr;
    return std::make_unique<SqliteSection>(connection_, find.ColumnBytes(0));
  }

  std::unique_ptr<RegistrySection> CreateSection(std::string_view path) override {
    // Every level exists, as in a registry: "Kelvane\Work" needs "Kelvane".
    for (std::size_t end = path.find('\\'); end != std::string_view::npos;
         end = path.find('\\', end + 1)) {
      InsertSection(path.substr(0, end));
    }
    InsertSection(path);
    return OpenSection(path);
  }

  void BeginTransaction() override {
    // IMMEDIATE takes the write lock at once, so two writers queue on the busy timeout instead
    // of failing when a reader tries to become a writer.
    Execute(*connection_, "BEGIN IMMEDIATE", kCannotWrite);
  }
  void CommitTransaction() override { Execute(*connection_, "COMMIT", kCannotWrite); }
  void RollbackTransaction() noexcept override {
    sqlite3_exec(connection_->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

 private:
  void InsertSection(std::string_view path) {
    Statement insert(*connection_, "INSERT OR IGNORE INTO sections (path) VALUES (?1)",
                     kCannotWrite);
    insert.BindText(1, path);
    insert.Step();
  }

  SharedConnection connection_;
};

Connection Open(const std::string& path, int flags) {
  // SQLite would open a folder and fail later with a vague "disk I/O error".
  if (struct stat info; ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw IoErrorFromErrno(kCannotOpen, path, EISDIR);
  }
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Connection connection{DatabaseHandle(raw), path};
  if (result != SQLITE_OK) throw connection.Error(kCannotOpen);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_extended_result_codes(raw, 1);
  return connection;
}

bool HasTable(const Connection& connection, std::string_view table) {
  // The first read of the file: a damaged file ("file is not a database") shows here.
  Statement find(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                 kCannotOpen);
  find.BindText(1, table);
  return find.Step();
}

bool PathExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

std::unique_ptr<RegistryTree> OpenRegistryForReading(const std::string& path) {
  if (!PathExists(path)) return nullptr;
  // Not SQLITE_OPEN_READONLY: a save cut off by a crash leaves a journal that only a connection
  // allowed to write can roll back. SQLite falls back to reading a file it may not write.
  Connection connection = Open(path, SQLITE_OPEN_READWRITE);
  // A file that holds no tree yet (created by a write that never got its schema in) reads as
  // an empty tree.
  if (!HasTable(connection, "sections")) return nullptr;
  return std::make_unique<SqliteTree>(std::move(connection));
}

std::unique_ptr<RegistryTree> OpenRegistryForWriting(const std::string& path) {
  Connection connection = Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  Execute(connection, kSchema, kCannotOpen);
  return std::make_unique<SqliteTree>(std::move(connection));
}

}  // namespace ostrel::settings
