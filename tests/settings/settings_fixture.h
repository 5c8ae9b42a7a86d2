// tests/settings/settings_fixture.h -- a fresh per-user folder and a recording dialog view.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "settings/presets.h"
#include "settings/settings_dialog_view.h"
#include "settings/settings_store.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::testutil {

// Remembers what the core showed; the test sets what the user typed or where the dialog is.
class RecordingView : public settings::SettingsDialogView {
 public:
  void SetSpinEditYellow(settings::RangeSpinEdit spin_edit, bool is_yellow) override {
    yellow[Index(spin_edit)] = is_yellow;
  }
  void FocusSpinEdit(settings::RangeSpinEdit spin_edit) override { focused.push_back(spin_edit); }
  bool PatternPageShown() const override { return pattern_page_shown; }
  std::int32_t DialogTop() const override { return top; }
  std::int32_t DialogLeft() const override { return left; }
  void ApplyEnabling(const settings::RangeEnabling& state) override { enabling = state; }
  std::string NameFieldText() const override { return name_field; }
  void SetNameFieldText(std::string_view text) override { name_field = text; }
  void SetSelectorItems(std::span<const std::string> items) override {
    // Copies the strings, because a span merely refers to the caller's list, which may change
    // before the test looks.
    selector_items.assign(items.begin(), items.end());
  }
  void SetSelectorIndex(int index) override { selector_index = index; }
  void SetSelectorText(std::string_view text) override { selector_text = text; }
  void ShowInformation(std::string_view message) override { messages.emplace_back(message); }

  static std::size_t Index(settings::RangeSpinEdit spin_edit) {
    return static_cast<std::size_t>(spin_edit);
  }

  // Indexed by the enumerator's numeric value, so that value must lie between 0 and 3.
  std::array<bool, 4> yellow{};
  std::vector<settings::RangeSpinEdit> focused;
  bool pattern_page_shown = true;
  std::int32_t top = 132, left = 272;
  // Stays empty until ApplyEnabling is called, so a test can tell "not called" from "everything
  // disabled".
  std::optional<settings::RangeEnabling> enabling;
  std::string name_field;
  std::vector<std::string> selector_items;
  // -1 is a real value meaning that no entry is marked, so the starting value has to be a
  // different one.
  int selector_index = -2;  // never set
  std::string selector_text;
  // Messages pile up over a whole test and are not cleared between calls, so an expected count
  // covers everything shown so far.
  std::vector<std::string> messages;
};

// Every case starts like a fresh program with an empty per-user folder of its own.
class SettingsFixture : public StateFixture {
 protected:
  // The variable must be set before a test calls the core, so that its per-user folder lies under
  // config_. The last argument, 1, replaces a value inherited from the environment.
  void SetUp() override {
    StateFixture::SetUp();
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }

  std::string DataFolder() const { return config_.Path("Halvorne"); }
  std::string DataFile(std::string_view name) const {
    return DataFolder() + "/" + std::string(name);
  }
  std::string Database() const { return DataFile("registry.db"); }
  std::string ListFile() const { return DataFile("DUZEDAVO.DAT"); }
  // Bytes go in as given, so a test chooses the line breaks itself.
  void WriteListFile(std::string_view content) const {
    config_.Write("Halvorne/DUZEDAVO.DAT", content);
  }

  // A record that the separator check lets through.
  static void MakeSavable() { engine::FilterSettings.HonbunSep = "----"; }

  // Runs SQL on the database file directly; the rows of the last statement, each column as
  // its bytes ("NULL" for a null).
  std::vector<std::vector<std::string>> Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
    std::vector<std::vector<std::string>> rows;
    const char* rest = sql.c_str();
    while (*rest != '\0') {
      sqlite3_stmt* statement = nullptr;
      // Prepare compiles one statement and moves `rest` past it, which is how the loop works
      // through text holding several statements.
      if (sqlite3_prepare_v2(db, rest, -1, &statement, &rest) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
        break;
      }
      // Blanks or a comment after the last semicolon compile to no statement; `rest` has already
      // moved on, so the loop still ends.
      if (statement == nullptr) continue;
      // Drops the rows of the statement before, so that the last one determines the result.
      rows.clear();
      int result;
      while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          // Reading a number as a blob gives its text, so a count of 2 arrives as "2". For an
          // empty value SQLite returns a null pointer, hence the fallback to "" below.
          const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, i));
          row.push_back(
              sqlite3_column_type(statement, i) == SQLITE_NULL
                  ? "NULL"
                  : std::string(data ? data : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, i))));
        }
      }
      // Stepping also stops on an error, so the final code has to be checked to tell a failure
      // from the end of the rows.
      EXPECT_EQ(result, SQLITE_DONE) << sqlite3_errmsg(db) << " in " << sql;
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
  }

  // The stored value, read straight from the file; nothing when there is no such entry.
  std::optional<std::string> Stored(std::string_view section, std::string_view name) const {
    // Opening a missing database would create it, and a later check that no database exists would
    // then fail because of this read.
    if (!Exists(Database())) return std::nullopt;
    sqlite3* db = nullptr;
    sqlite3_open(Database().c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT data FROM entries WHERE section = ?1 AND name = ?2", -1,
                       &statement, nullptr);
    // The length is passed because a string_view need not end in a NUL, and SQLITE_TRANSIENT makes
    // SQLite keep its own copy.
    sqlite3_bind_text(statement, 1, section.data(), static_cast<int>(section.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    std::optional<std::string> value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      // An entry with empty data yields an empty string, which stays distinct from the nullopt
      // returned when there is no row.
      value.emplace(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
  }

  // GoogleTest builds a new fixture object for each test, so neither the folder nor the recorded
  // calls carry over.
  TempDir config_;
  RecordingView view_;
};

}  // namespace ostrel::testutil
