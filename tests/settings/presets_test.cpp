/*
 * Runs the preset functions against a real list file and SQLite database in a temporary folder,
 * with a recording view in place of the dialog. A test prepares the list file, the global settings
 * and the view's fields, makes a call, then compares the globals PresetList and PresetName, the
 * view and the stored data. Names and saved settings are stored apart, so many cases check that
 * one changed while the other did not. Saving needs a separator in FilterSettings, which
 * MakeSavable supplies and which loading a preset can replace.
 */
#include "settings/presets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io_error.h"
#include "tests/settings/settings_fixture.h"
#include "tests/testutil/bytes.h"

namespace ostrel::settings {
namespace {

using engine::FilterSettings;
using testutil::Bytes;
using testutil::Exists;
using testutil::ReadFile;
using Strings = std::vector<std::string>;

class PresetsTest : public testutil::SettingsFixture {
 protected:
  // Saves the current settings under `name` as the user would: type it, add.
  void AddPreset(std::string_view name) {
    view_.name_field = name;
    AddOrChangePreset(view_);
  }
};

// The empty name passes this check; adding a preset turns it down separately, with its own
// message. Thirty characters is the longest accepted length, so 31 is the first refused.
TEST(IsValidPresetName, AllowsUpToThirtyAsciiLettersAndDigits) {
  EXPECT_TRUE(IsValidPresetName(""));
  EXPECT_TRUE(IsValidPresetName("Work2"));
  EXPECT_TRUE(IsValidPresetName(std::string(30, 'Z')));
  // The explicit length 3 keeps the NUL byte inside the last string; without it the string would
  // end after "a" and be valid.
  for (const std::string& bad :
       {std::string(31, 'a'), std::string("a b"), std::string("a\\b"), std::string("..."),
        std::string("a_b"), Bytes("82 A0"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(IsValidPresetName(bad)) << testutil::Hex(bad);
  }
  // Byte 61 is a plain "a" and stays readable, while FF is no printable character and must appear
  // escaped as \xFF.
  EXPECT_NE(InvalidPresetNameMessage(Bytes("61 FF")).find("a\\xFF"), std::string::npos);
}

// With no list file, restoring writes one holding "default" but selects no preset. Loading alone
// must not create the database.
TEST_F(PresetsTest, FirstStartCreatesTheListWithDefaultAndNoSection) {
  RestorePreset(view_);
  EXPECT_EQ(ReadFile(ListFile()), "default\r\n");
  EXPECT_EQ(PresetList, Strings{"default"});
  EXPECT_EQ(view_.selector_items, Strings{"default"});
  EXPECT_EQ(PresetName, "");
  EXPECT_EQ(view_.name_field, "");
  EXPECT_FALSE(Exists(Database()));
  EXPECT_TRUE(FilterSettings.HonbunFLAG);  // loaded: the defaults

  // The first save under that name is refused: the defaults have no separator.
  view_.name_field = "default";
  AddOrChangePreset(view_);
  EXPECT_EQ(view_.messages, Strings{"メールセパレータを設定して下さい"});
  EXPECT_FALSE(Exists(Database()));
}

TEST_F(PresetsTest, RestoreTakesListIndexAndNowFromTheLastSave) {
  WriteListFile("Home\rWork\n\r\nMail\r\n");  // every kind of break; an empty line in between
  // Saving derives ItemIndex from the place of PresetName in this list, so the list must match the
  // file first. The empty line counts as an entry, which puts "Mail" at index 3.
  PresetList = {"Home", "Work", "", "Mail"};
  MakeSavable();
  FilterSettings.SE1 = 8;
  PresetName = "Mail";
  SaveSettings(view_);
  // Clears the state in memory, so the values expected below can come from nowhere but the files.
  testutil::ResetProgramState();  // a new start of the program

  RestorePreset(view_);
  EXPECT_EQ(PresetList, (Strings{"Home", "Work", "", "Mail"}));
  EXPECT_EQ(view_.selector_items, PresetList);
  EXPECT_EQ(view_.selector_index, 3);
  EXPECT_EQ(PresetName, "Mail");
  EXPECT_EQ(view_.selector_text, "Mail");
  EXPECT_EQ(view_.name_field, "Mail");
  EXPECT_EQ(FilterSettings.SE1, 8);
  EXPECT_EQ(ReadFile(ListFile()), "Home\rWork\n\r\nMail\r\n");  // read, not rewritten
}

// PresetList was not filled before the save, so "Gone" is stored with index -1. Restoring marks no
// entry, yet still takes the name from "now".
TEST_F(PresetsTest, RestoreMarksNoEntryForAnIndexOutsideTheList) {
  WriteListFile("A\r\n");
  MakeSavable();
  PresetName = "Gone";  // not in the list: ItemIndex -1
  SaveSettings(view_);
  PresetName.clear();
  RestorePreset(view_);
  EXPECT_EQ(view_.selector_index, -1);
  EXPECT_EQ(PresetName, "Gone");
}

TEST_F(PresetsTest, StoredNowThatBreaksTheRuleIsRefused) {
  WriteListFile("Work\r\n");
  std::filesystem::create_directories(DataFolder());
  // The tables are built by hand because a save through the program would not store such a name. A
  // preset name becomes the last part of a section path such as Kelvane\Work, so a backslash in it
  // would change the path.
  Sql("CREATE TABLE sections (path TEXT PRIMARY KEY COLLATE NOCASE);"
      "CREATE TABLE entries (section TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE "
      "NOCASE, type TEXT NOT NULL DEFAULT 'REG_SZ', data BLOB NOT NULL, "
      "PRIMARY KEY (section, name));"
      "INSERT INTO sections VALUES ('Kelvane');"
      "INSERT INTO entries (section, name, data) VALUES ('Kelvane', 'now', 'Work\\..\\x');");
  RestorePreset(view_);
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_NE(view_.messages[0].find("Work\\..\\x"), std::string::npos);
  EXPECT_EQ(PresetName, "");
}

// ItemIndex counts from zero, so "Work" behind "default" is stored as 1.
TEST_F(PresetsTest, AddAppendsANewNameThenSaves) {
  RestorePreset(view_);
  MakeSavable();
  FilterSettings.SE2 = 3;
  AddPreset("Work");
  EXPECT_EQ(PresetList, (Strings{"default", "Work"}));
  EXPECT_EQ(view_.selector_items, PresetList);
  EXPECT_EQ(ReadFile(ListFile()), "default\r\nWork\r\n");
  EXPECT_EQ(Stored("Kelvane\\Work", "SE2"), "3");
  EXPECT_EQ(Stored("Kelvane", "ItemIndex"), "1");
  EXPECT_EQ(Stored("Kelvane", "now"), "Work");

  // The same name in another case changes that preset; the list keeps its spelling.
  FilterSettings.SE2 = 4;
  AddPreset("WORK");
  EXPECT_EQ(PresetList, (Strings{"default", "Work"}));
  EXPECT_EQ(Stored("Kelvane\\Work", "SE2"), "4");
  EXPECT_EQ(Stored("Kelvane", "now"), "WORK");
  // The two sections are Kelvane and Kelvane\Work. A third would mean that "WORK" had been given a
  // section of its own.
  EXPECT_EQ(Sql("SELECT count(*) FROM sections")[0][0], "2");
}

TEST_F(PresetsTest, AddWithAnEmptyNameAsksForOne) {
  RestorePreset(view_);
  // Set beforehand to show that PresetName takes over the empty field even though the add is then
  // refused.
  PresetName = "default";
  AddPreset("");
  EXPECT_EQ(view_.messages, Strings{"名称をつけて下さい"});
  EXPECT_EQ(PresetName, "");
  EXPECT_EQ(PresetList, Strings{"default"});
  EXPECT_FALSE(Exists(Database()));
}

// The list file is written before the settings are saved, so a refused save does not take the new
// name back out.
TEST_F(PresetsTest, AddRefusedBySaveKeepsTheNewNameInTheList) {
  RestorePreset(view_);
  AddPreset("Mail");  // no separator
  EXPECT_EQ(view_.messages, Strings{"メールセパレータを設定して下さい"});
  EXPECT_EQ(ReadFile(ListFile()), "default\r\nMail\r\n");
  EXPECT_FALSE(Exists(Database()));
}

TEST_F(PresetsTest, NameFieldThatBreaksTheRuleIsNeverUsed) {
  RestorePreset(view_);
  MakeSavable();
  AddPreset("a\\b");
  ChangePresetSelector(view_);
  // One message comes from the add and one from the selector change: both check the name before
  // using it.
  EXPECT_EQ(view_.messages.size(), 2u);
  EXPECT_EQ(PresetList, Strings{"default"});
  EXPECT_EQ(PresetName, "");
  EXPECT_FALSE(Exists(Database()));
}

// Names are matched without regard to case and the first match wins. With A, B, b in the list and
// PresetName "b", the entry removed is "B" at index 1, which leaves A and b.
TEST_F(PresetsTest, DeleteRemovesPresetNameNotTheNameField) {
  WriteListFile("A\r\nB\r\nb\r\n");
  RestorePreset(view_);
  MakeSavable();
  AddPreset("b");  // changes "B", the first match
  // A copy of the whole file, compared after the delete to show that deleting writes nothing to
  // the database.
  const std::string database = ReadFile(Database());
  view_.name_field = "A";  // typed, not added

  DeletePreset(view_);
  EXPECT_EQ(PresetList, (Strings{"A", "b"}));
  EXPECT_EQ(ReadFile(ListFile()), "A\r\nb\r\n");
  EXPECT_EQ(PresetName, "");
  EXPECT_EQ(view_.name_field, "");
  EXPECT_EQ(view_.selector_text, "");
  EXPECT_EQ(ReadFile(Database()), database);  // the section, "now" and "ItemIndex" stay
  EXPECT_EQ(FilterSettings.HonbunSep, "----");

  DeletePreset(view_);  // PresetName empty: not in the list, nothing happens
  EXPECT_EQ(PresetList, (Strings{"A", "b"}));
}

TEST_F(PresetsTest, DeletedPresetComesBackAtTheNextOpening) {
  RestorePreset(view_);
  MakeSavable();
  FilterSettings.SE3 = 6;
  AddPreset("Work");
  DeletePreset(view_);
  // Resets the settings in memory, so that the 6 expected below must have been loaded from the
  // section.
  FilterSettings = {};

  RestorePreset(view_);
  EXPECT_EQ(PresetList, Strings{"default"});
  EXPECT_EQ(PresetName, "Work");     // "now" still names it
  EXPECT_EQ(FilterSettings.SE3, 6);  // from its section, which still exists
}

// An existing but empty list file means an empty list. "default" is created when the file is
// missing, not when it has no names.
TEST_F(PresetsTest, DeletingTheLastNameLeavesAnEmptyListForGood) {
  RestorePreset(view_);
  PresetName = "default";
  DeletePreset(view_);
  EXPECT_EQ(ReadFile(ListFile()), "");
  // A leftover name in memory, to show that restoring replaces the list with the file's content.
  PresetList = {"stale"};
  RestorePreset(view_);
  EXPECT_EQ(PresetList, Strings{});
  EXPECT_EQ(ReadFile(ListFile()), "");
}

// When the file is missing, "default" overwrites the first name still in memory and the list is
// written out again: A, B becomes default, B. On a first start the list is empty, so the same step
// gives just "default".
TEST_F(PresetsTest, ListFileRemovedWhileRunningGetsDefaultAsItsFirstName) {
  WriteListFile("A\r\nB\r\n");
  RestorePreset(view_);
  std::filesystem::remove(ListFile());
  RestorePreset(view_);
  EXPECT_EQ(PresetList, (Strings{"default", "B"}));
  EXPECT_EQ(ReadFile(ListFile()), "default\r\nB\r\n");
}

// The two saves give Work an SE1 of 2 and Home an SE1 of 1, with Home recorded last. After the
// pick, both the loaded 2 and the changed "now" must therefore come from the pick itself.
TEST_F(PresetsTest, PickLoadsThenSavesBackAndRecordsThePreset) {
  WriteListFile("Home\r\nWork\r\n");
  MakeSavable();
  FilterSettings.SE1 = 2;
  PresetList = {"Home", "Work"};
  PresetName = "Work";
  SaveSettings(view_);
  PresetName = "Home";
  FilterSettings.SE1 = 1;
  SaveSettings(view_);
  FilterSettings.SE1 = 99;  // an unsaved edit, dropped by the pick

  PickPreset(view_, 1);
  EXPECT_EQ(PresetName, "Work");
  EXPECT_EQ(view_.name_field, "Work");
  EXPECT_EQ(view_.selector_text, "Work");
  EXPECT_EQ(FilterSettings.SE1, 2);
  EXPECT_EQ(Stored("Kelvane", "now"), "Work");
  EXPECT_EQ(Stored("Kelvane", "ItemIndex"), "1");
}

// Picking loads before it saves. "New" has no section, so the load brings the defaults, SE4
// becomes 1 and the separator is emptied; the save that follows is refused. PresetName has already
// moved to "New", while "now" in the database still says "Home".
TEST_F(PresetsTest, PickOfANeverSavedPresetLoadsDefaultsAndTheSaveIsRefused) {
  WriteListFile("Home\r\nNew\r\n");
  RestorePreset(view_);
  MakeSavable();
  AddPreset("Home");
  FilterSettings.SE4 = 5;

  PickPreset(view_, 1);
  EXPECT_EQ(PresetName, "New");
  EXPECT_EQ(FilterSettings.SE4, 1);
  EXPECT_EQ(view_.messages, Strings{"メールセパレータを設定して下さい"});
  EXPECT_EQ(Stored("Kelvane", "now"), "Home");
  EXPECT_EQ(Sql("SELECT count(*) FROM sections WHERE path = 'Kelvane\\New'")[0][0], "0");
}

// A line in the list file is not bound by the rule for typed names, so the pick checks the name
// before it touches PresetName or loads settings.
TEST_F(PresetsTest, PickOfAListedNameThatBreaksTheRuleIsRefused) {
  WriteListFile("Home\r\n..\\x\r\n");
  RestorePreset(view_);
  FilterSettings.SE1 = 42;
  PickPreset(view_, 1);
  EXPECT_EQ(view_.messages.size(), 1u);
  EXPECT_EQ(PresetName, "");
  EXPECT_EQ(FilterSettings.SE1, 42);  // nothing loaded
  EXPECT_FALSE(Exists(Database()));
}

// The name field decides, not the text typed into the selector: "Wor" replaces "Wo". A listed
// name, matched without regard to case, also triggers a save. That save uses the settings in
// memory; loading the never saved "work" first would have emptied the separator and had it
// refused.
TEST_F(PresetsTest, TypingIntoTheSelectorFollowsTheNameField) {
  WriteListFile("Work\r\n");
  RestorePreset(view_);
  MakeSavable();
  view_.name_field = "Wor";
  view_.selector_text = "Wo";  // what was typed into the selector itself
  ChangePresetSelector(view_);
  EXPECT_EQ(PresetName, "Wor");
  EXPECT_EQ(view_.selector_text, "Wor");
  EXPECT_FALSE(Exists(Database()));  // not a listed name: no save

  view_.name_field = "work";
  ChangePresetSelector(view_);
  EXPECT_EQ(Stored("Kelvane", "now"), "work");
  EXPECT_EQ(Stored("Kelvane", "ItemIndex"), "0");
}

TEST_F(PresetsTest, ListFileThatCannotBeWrittenIsAnErrorNamingIt) {
  // A folder with the list file's own name makes opening it for writing fail, whatever rights the
  // test runs with.
  std::filesystem::create_directories(ListFile());  // a folder in the way
  try {
    RestorePreset(view_);
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find("DUZEDAVO.DAT"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace ostrel::settings
