/*
 * Checks that the main window's position is stored as two entries of the settings database and
 * read back from there. The fixture supplies the folders and the SQL access; some cases look at
 * the rows directly, others alter them or damage the file before loading.
 */
#include "settings/window_position.h"

#include <gtest/gtest.h>

#include "platform/io_error.h"
#include "tests/settings/settings_fixture.h"

namespace ostrel::settings {
namespace {

using testutil::Exists;

class WindowPositionTest : public testutil::SettingsFixture {};

TEST_F(WindowPositionTest, MissingValuesGiveZeroAndNothingIsCreated) {
  const MainWindowPosition position = LoadMainWindowPosition();
  EXPECT_EQ(position.MainTop, 0);
  EXPECT_EQ(position.MainLeft, 0);
  EXPECT_FALSE(Exists(DataFolder()));
}

TEST_F(WindowPositionTest, StoresLeftThenTopBesideTheSettings) {
  MakeSavable();
  SaveSettings(view_);
  SaveMainWindowPosition({.MainTop = -20, .MainLeft = 1700});
  EXPECT_EQ(Stored("Kelvane", "MainLeft"), "1700");
  EXPECT_EQ(Stored("Kelvane", "MainTop"), "-20");
  // Highest rowid first, so MainTop ahead of MainLeft in the result means that MainLeft was
  // written before it.
  const auto last_two =
      Sql("SELECT name FROM entries WHERE section = 'Kelvane' ORDER BY rowid DESC LIMIT 2");
  EXPECT_EQ(last_two, (std::vector<std::vector<std::string>>{{"MainTop"}, {"MainLeft"}}));
  EXPECT_EQ(Stored("Kelvane", "SE1"), "1");  // the settings stay

  const MainWindowPosition loaded = LoadMainWindowPosition();
  EXPECT_EQ(loaded.MainTop, -20);
  EXPECT_EQ(loaded.MainLeft, 1700);
}

TEST_F(WindowPositionTest, ReadsNumbersAsTheSettingsDo) {
  SaveMainWindowPosition({});
  // One hex number and one text that is no number: 0x40 loads as 64, while "left" loads as 0
  // without an error.
  Sql("UPDATE entries SET data = CAST('0x40' AS BLOB) WHERE name = 'MainTop';"
      "UPDATE entries SET data = CAST('left' AS BLOB) WHERE name = 'MainLeft'");
  const MainWindowPosition loaded = LoadMainWindowPosition();
  EXPECT_EQ(loaded.MainTop, 64);
  EXPECT_EQ(loaded.MainLeft, 0);
}

TEST_F(WindowPositionTest, DamagedDatabaseIsAnError) {
  // 1024 exclamation marks lack the SQLite file header, so loading and saving must both throw.
  config_.Write("Halvorne/registry.db", std::string(1024, '!'));
  EXPECT_THROW(LoadMainWindowPosition(), IoError);
  EXPECT_THROW(SaveMainWindowPosition({}), IoError);
}

}  // namespace
}  // namespace ostrel::settings
