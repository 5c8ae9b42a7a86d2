/*
 * Runs LoadSettings, SaveSettings, LoadStoredSettings and ApplyExtensionToFolderMask against an
 * SQLite file on disk and checks the database, the dialog view and the global program state
 * afterwards. Input comes either from the globals FilterSettings, PresetName and PresetList or
 * from rows inserted by raw SQL, which can hold values that a save would not write. Results are
 * compared as text, so one loop over engine::FilterFields covers switches, numbers and texts
 * alike. The state is global: a value set for one step stays until a load, an assignment or a
 * reset replaces it.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "platform/io_error.h"
#include "settings/value_forms.h"
#include "tests/settings/settings_fixture.h"
#include "tests/testutil/bytes.h"

namespace ostrel::settings {
namespace {

using engine::FilterSettings;
using engine::FilterSettingsRecord;
using testutil::Bytes;
using testutil::Exists;
using testutil::ReadFile;
using enum RangeSpinEdit;

// A field's value as text: switches 0/1, numbers in decimal, texts as bytes.
std::string FieldText(const FilterSettingsRecord& record, std::string_view name) {
  // ASSERT_NE cannot be used in a function that returns a value, so an unknown name is recorded as
  // a failure and the empty text is returned instead of following the null pointer.
  const engine::FilterField* field = engine::FindFilterField(name);
  EXPECT_NE(field, nullptr) << name;
  return field == nullptr ? "" : FormatField(record, *field);
}

// Every stored field away from its default, each to a value of its own.
void SetEveryStoredField(FilterSettingsRecord& record) {
  // Counts every field, not just the numbers, so n is the field's position and no two number
  // fields get the same value.
  int n = 0;
  for (const engine::FilterField& field : engine::FilterFields()) {
    ++n;
    std::string value;
    if (std::holds_alternative<bool FilterSettingsRecord::*>(field.member)) {
      // The flip is against what the record holds now. The result differs from the default only if
      // the record still had its defaults when it was passed in.
      value = FormatField(record, field) == "1" ? "0" : "1";
    } else if (std::holds_alternative<std::string FilterSettingsRecord::*>(field.member)) {
      // The name makes each text unique. The bytes after it are no valid UTF-8 and include a zero
      // byte, so a text that is cut at the zero or converted on the way does not compare equal.
      value = std::string(field.name) + Bytes("82 A0 00 FF");
    } else {
      // The third number field in a row of fields 5, 6, 7 would get -7000, for example; negative
      // values also show that the sign survives.
      value = std::to_string(-1000 * n);
    }
    EXPECT_TRUE(ParseField(record, field, value)) << field.name;
  }
  // These three accept only a few values, and a load would clamp or replace something like -1000,
  // so they get valid choices for the round trip. FolderToFile also keeps SaveSettings from
  // checking SE1 to SE4, which are negative after the loop and would be refused under
  // FolderToFolder with a matching range.
  record.FileFol = engine::FolderToFile;
  record.HANNI = engine::LastN;
  record.LINEEND = engine::LfLineEnds;
}

// Adds direct access to the tables, so that a test can prepare or inspect rows without relying on
// the load and save it is testing.
class SettingsStoreTest : public testutil::SettingsFixture {
 protected:
  // The tables must exist, so CreateTree or a save has to come first. The arguments are pasted
  // into the SQL and must not contain a single quote. The type column is left out and takes its
  // default REG_SZ, while the cast stores the text as a BLOB. A second call for the same name, in
  // any ASCII case, replaces the row.
  void Store(std::string_view section, std::string_view name, std::string_view text) {
    Sql("INSERT OR IGNORE INTO sections VALUES ('" + std::string(section) +
        "'); INSERT OR REPLACE INTO entries (section, name, data) VALUES ('" +
        std::string(section) + "', '" + std::string(name) + "', CAST('" + std::string(text) +
        "' AS BLOB))");
  }
  // The folder comes first because SQLite creates a missing file but not its missing parent
  // folders. Call it once per database, as CREATE TABLE fails when the table is already there.
  void CreateTree() {
    std::filesystem::create_directories(DataFolder());
    Sql("CREATE TABLE sections (path TEXT PRIMARY KEY COLLATE NOCASE);"
        "CREATE TABLE entries (section TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE "
        "NOCASE, type TEXT NOT NULL DEFAULT 'REG_SZ', data BLOB NOT NULL, "
        "PRIMARY KEY (section, name))");
  }
  // SQLite gives a new row the highest rowid plus one, so after a single save into a new database
  // this is the order in which the values were written.
  std::vector<std::string> StoredNames(std::string_view section) {
    std::vector<std::string> names;
    for (const auto& row : Sql("SELECT name FROM entries WHERE section = '" + std::string(section) +
                               "' ORDER BY rowid")) {
      names.push_back(row[0]);
    }
    return names;
  }
};

TEST_F(SettingsStoreTest, EmptyTreeLoadsEveryDefaultAndCreatesNothing) {
  // With every field moved off its default first, a field that the load skipped would keep its odd
  // value and fail the comparison below.
  SetEveryStoredField(FilterSettings);
  FilterSettings.Status = FilterSettings.ContentType_UsAscii = true;
  view_.yellow = {true, true, true, true};

  LoadSettings(view_);

  FilterSettingsRecord expected;
  expected.Status = expected.ContentType_UsAscii = true;  // never loaded
  for (const engine::FilterField& field : engine::FilterFields()) {
    EXPECT_EQ(FieldText(FilterSettings, field.name), FieldText(expected, field.name)) << field.name;
  }
  // Loading must not leave even an empty folder behind.
  EXPECT_FALSE(Exists(DataFolder()));
  EXPECT_EQ(view_.yellow, (std::array<bool, 4>{}));
  EXPECT_EQ(view_.enabling, RangeEnabling{});  // FileToFile
}

TEST_F(SettingsStoreTest, LoadReadsValueFormsAndFallsBackPerValue) {
  struct Case {
    const char* why;
    const char* name;
    const char* stored;
    const char* loaded;
  };
  // 4294967296 is 2 to the power of 32, which a conversion cut to 32 bits would turn into 0; the
  // expected 1 shows that the value is dropped for the default. Choices behave differently: 7 for
  // FileFol is a readable number, so it is clamped to 2 and not replaced.
  const Case cases[] = {
      {"pattern above the last choice", "FileFol", "7", "2"},
      {"range below -1", "HANNI", "-5", "-1"},
      {"not a number: the default", "SE1", "abc", "1"},
      {"hex", "SE2", "0x10", "16"},
      {"smallest number", "SE3", "-2147483648", "-2147483648"},
      {"beyond 32 bits: the default", "SE4", "4294967296", "1"},
      {"hex zero is false", "DATE", "0x0", "0"},
      {"any other number is true", "BCC", "-3", "1"},
      {"switch that is no number keeps its default", "FROM", "yes", "1"},
      {"stored under the save's spelling, asked for as XPRIORITY", "XPriority", "1", "1"},
      {"text as its bytes", "sonota1", "X-Foo", "X-Foo"},
      {"empty text", "HonbunSep", "", ""},
  };
  CreateTree();
  // All cases share one section and one load, so an unreadable value such as "abc" for SE1 must
  // not disturb the values read after it.
  for (const Case& c : cases) Store("Kelvane", c.name, c.stored);
  LoadSettings(view_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(FieldText(FilterSettings, c.name), c.loaded);
  }
  // FolderToFile with a range of no choice: the group and every spin edit enabled.
  EXPECT_EQ(view_.enabling, (RangeEnabling{true, true, true, true, true}));
}

// FileFol is kept within -1 to 2 and HANNI within -1 to 3, where -1 stands for no choice and is
// itself a valid value.
TEST_F(SettingsStoreTest, ClampsPatternAndRangeAtBothEnds) {
  struct Case {
    const char *file_fol, *hanni;
    std::int32_t file_fol_loaded, hanni_loaded;
  };
  // The rows take each bound, the value just past it and the extremes of 32 bits, where a check
  // that subtracts or adds could overflow.
  const Case cases[] = {{"2", "3", 2, 3},
                        {"3", "4", 2, 3},
                        {"-1", "-1", -1, -1},
                        {"-2", "-2147483648", -1, -1},
                        {"2147483647", "0", 2, 0}};
  CreateTree();
  for (const Case& c : cases) {
    // Store replaces the row of the previous case, so one tree serves the whole loop.
    Store("Kelvane", "FileFol", c.file_fol);
    Store("Kelvane", "HANNI", c.hanni);
    LoadSettings(view_);
    EXPECT_EQ(FilterSettings.FileFol, c.file_fol_loaded) << c.file_fol;
    EXPECT_EQ(FilterSettings.HANNI, c.hanni_loaded) << c.hanni;
  }
}

TEST_F(SettingsStoreTest, SaveWritesEveryValueInItsOrderWithNothingForNoPreset) {
  // Without this the save would be refused, since a fresh program has no mail separator set; the
  // "----" checked further down is the separator in use.
  MakeSavable();
  SaveSettings(view_);
  // The comparison includes the order, so a new stored field needs its name here at the place
  // where the save writes it. ItemIndex and now record the chosen preset and come after the
  // settings.
  const std::vector<std::string> expected = {"APPROVEDBY",
                                             "RECEIVED",
                                             "BCC",
                                             "CC",
                                             "CONTENTTYPE",
                                             "CONTENTTYPE_not2022",
                                             "DATE",
                                             "ENCODING",
                                             "ERRORSTO",
                                             "FROM",
                                             "INREPLYTO",
                                             "LINES",
                                             "MESSAGEID",
                                             "CONTENTTRANS",
                                             "ContentDescription",
                                             "MIMEVERSION",
                                             "ORGANIZATION",
                                             "POSTED",
                                             "PRECEDENCE",
                                             "REFERENCES",
                                             "REPLYTO",
                                             "RETURNPATH",
                                             "SUBJECT",
                                             "HSENDER",
                                             "HTO",
                                             "RESENTDATE",
                                             "RESENTFROM",
                                             "RESENTTO",
                                             "RESENTMESSAGEID",
                                             "XAUTHEN",
                                             "XMYLOGIN",
                                             "XMAILCOUNT",
                                             "XMLCOUNT",
                                             "XMAILER",
                                             "XMLINFO",
                                             "XMLNAME",
                                             "XMLSERVER",
                                             "XMSMAIL",
                                             "XPriority",
                                             "XSENDER",
                                             "XSEQUENCE",
                                             "XSTATUS",
                                             "XUIDL",
                                             "PATH",
                                             "NEWSGROUPS",
                                             "NNTP",
                                             "FOLLOWUPTO",
                                             "DISTRIBUTION",
                                             "XREF",
                                             "XNEWSREADER",
                                             "additionalheaders",
                                             "smtporiginator",
                                             "posteddate",
                                             "Nsendto",
                                             "Nreplyto",
                                             "messagestorage",
                                             "routeservers",
                                             "routetimes",
                                             "orig",
                                             "updatedby",
                                             "delivereddate",
                                             "categories",
                                             "revisions",
                                             "blindcopyto",
                                             "HonbunFLAG",
                                             "OpenCheck",
                                             "SetupTop",
                                             "SetupLeft",
                                             "sonota1",
                                             "sonota2",
                                             "sonota3",
                                             "sonota4",
                                             "sonota5",
                                             "Kakuchoshi",
                                             "FileFol",
                                             "HANNI",
                                             "SE1",
                                             "SE2",
                                             "SE3",
                                             "SE4",
                                             "SoundEdit",
                                             "SoundCheck",
                                             "MIME_DECODE",
                                             "JisSjis",
                                             "HonbunSep",
                                             "LINEEND",
                                             "BODYATEMPTY",
                                             "MBOXFROM",
                                             "MIMEALL",
                                             "DROPOTHERS",
                                             "UTF8OUT",
                                             "ONEMAIL",
                                             "ItemIndex",
                                             "now"};
  EXPECT_EQ(StoredNames("Kelvane"), expected);
  EXPECT_EQ(Stored("Kelvane", "DATE"), "1");
  EXPECT_EQ(Stored("Kelvane", "BCC"), "0");
  EXPECT_EQ(Stored("Kelvane", "SetupTop"), "132");
  EXPECT_EQ(Stored("Kelvane", "SetupLeft"), "272");
  EXPECT_EQ(Stored("Kelvane", "HonbunSep"), "----");
  // With no preset chosen the index is -1 and the name is empty, but both values are still
  // written.
  EXPECT_EQ(Stored("Kelvane", "ItemIndex"), "-1");
  EXPECT_EQ(Stored("Kelvane", "now"), "");
  // A second section would show up here after a comma, so this proves that no preset section was
  // made.
  EXPECT_EQ(Sql("SELECT group_concat(path) FROM sections")[0][0], "Kelvane");
}

TEST_F(SettingsStoreTest, NamedPresetRoundTripsItsOwnSection) {
  // The list spells the preset "work" and the chosen name is "Work". The index counts from zero,
  // so the match at the second place is stored as 1.
  PresetList = {"Home", "work"};
  PresetName = "Work";
  SetEveryStoredField(FilterSettings);
  // A save needs no separator while this switch is off, so the round trip does not hang on that
  // check.
  FilterSettings.HonbunFLAG = false;
  // Both are set so that their absence from the section below comes from not being stored, not
  // from holding a default.
  FilterSettings.Status = FilterSettings.ContentType_UsAscii = true;
  const FilterSettingsRecord saved = FilterSettings;
  SaveSettings(view_);
  ASSERT_EQ(view_.messages, std::vector<std::string>{});

  EXPECT_EQ(Stored("Kelvane", "ItemIndex"), "1");  // found without regard to case
  EXPECT_EQ(Stored("Kelvane", "now"), "Work");
  EXPECT_EQ(Stored("Kelvane", "DATE"), std::nullopt);  // settings only in the preset's section
  EXPECT_EQ(Stored("Kelvane\\Work", "SE1"), FieldText(saved, "SE1"));
  EXPECT_EQ(Stored("Kelvane\\Work", "Status"), std::nullopt);
  EXPECT_EQ(Stored("Kelvane\\Work", "ContentType_UsAscii"), std::nullopt);

  // Back to defaults, so every value compared below must have come from the database. The name in
  // capitals must still lead to the section saved as "Work".
  FilterSettings = {};
  PresetName = "WORK";
  LoadSettings(view_);
  for (const engine::FilterField& field : engine::FilterFields()) {
    if (field.stored) {
      EXPECT_EQ(FieldText(FilterSettings, field.name), FieldText(saved, field.name)) << field.name;
    }
  }
  // They were true when saved and false after the reset; staying false shows that the load did not
  // bring them back.
  EXPECT_FALSE(FilterSettings.Status);
  EXPECT_FALSE(FilterSettings.ContentType_UsAscii);
}

// Under FromTo the order check runs before the minimum check. With 0 and -1, 0 is above -1, so
// both edits turn yellow and none gets the focus. With 0 and 5 the order is right, so only SE1 is
// marked and focused. A last value below 1 never reaches a check of its own: a first value of at
// least 1 is already above it.
TEST_F(SettingsStoreTest, RangeChecksRunInOrderUnderFolderToFolderOnly) {
  struct Case {
    const char* why;
    std::int32_t file_fol, hanni, se1, se2, se3, se4;
    bool page_shown;
    const char* message;  // nullptr: stored
    std::array<bool, 4> yellow;
    std::vector<RangeSpinEdit> focused;
  };
  // clang-format off
  const Case cases[] = {
      {"first above last", engine::FolderToFolder, engine::FromTo, 3, 2, 1, 1, true,
       "数値の指定が間違っています", {true, true, false, false}, {}},
      {"0 and -1 fail the order check first", engine::FolderToFolder, engine::FromTo, 0, -1, 1,
       1, true, "数値の指定が間違っています", {true, true, false, false}, {}},
      {"first below 1", engine::FolderToFolder, engine::FromTo, 0, 5, 1, 1, true,
       "1以上の数字を指定して下さい", {true, false, false, false}, {SpinEdit1}},
      {"focus stays while another page is shown", engine::FolderToFolder, engine::FromTo, 0, 5,
       1, 1, false, "1以上の数字を指定して下さい", {true, false, false, false}, {}},
      {"last below 1 with first at least 1 is always the order check", engine::FolderToFolder,
       engine::FromTo, 1, 0, 1, 1, true, "数値の指定が間違っています",
       {true, true, false, false}, {}},
      {"first n below 1", engine::FolderToFolder, engine::FirstN, 1, 1, 0, 1, true,
       "１以上の数字を指定して下さい", {false, false, true, false}, {SpinEdit3}},
      {"last n below 1", engine::FolderToFolder, engine::LastN, 1, 1, 1, -7, true,
       "１以上の数字を指定して下さい", {false, false, false, true}, {SpinEdit4}},
      {"each check looks at its own range only", engine::FolderToFolder, engine::FirstN, 5, 2, 1,
       0, true, nullptr, {}, {}},
      {"all files: anything goes", engine::FolderToFolder, engine::AllFiles, 5, 2, 0, -1, true,
       nullptr, {}, {}},
      {"range of no choice", engine::FolderToFolder, -1, 5, 2, 0, -1, true, nullptr, {}, {}},
      {"one file: no checks", engine::FileToFile, engine::FromTo, 3, 2, 0, 0, true, nullptr, {},
       {}},
      {"folder to file: no checks", engine::FolderToFile, engine::LastN, 1, 1, 1, 0, true,
       nullptr, {}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The file of an earlier case must go, or the check that a refused save created no database
    // would fail because of that case.
    std::filesystem::remove(Database());
    view_ = {};
    // Must follow the line that empties the view, which would undo it. The focus moves only while
    // this page is shown.
    view_.pattern_page_shown = c.page_shown;
    // FolderMask is global, so the "*.log" left by a stored case would otherwise still be there in
    // a refused case that expects "*.*". The reset has to come before the values of this case are
    // set.
    testutil::ResetProgramState();
    MakeSavable();
    // A non-empty extension makes the mask show how far the save got: "*.*" when it stopped at the
    // range checks, "*.log" when it went past them.
    FilterSettings.Kakuchoshi = "log";
    FilterSettings.FileFol = c.file_fol;
    FilterSettings.HANNI = c.hanni;
    FilterSettings.SE1 = c.se1, FilterSettings.SE2 = c.se2;
    FilterSettings.SE3 = c.se3, FilterSettings.SE4 = c.se4;

    SaveSettings(view_);

    EXPECT_EQ(view_.yellow, c.yellow);
    EXPECT_EQ(view_.focused, c.focused);
    if (c.message != nullptr) {
      // The texts must match exactly: the FromTo message starts with an ASCII 1, the one for
      // FirstN and LastN with a full-width １.
      EXPECT_EQ(view_.messages, std::vector<std::string>{c.message});
      EXPECT_FALSE(Exists(Database()));
      EXPECT_EQ(FolderMask, "*.*");  // a range refusal comes before the mask
    } else {
      EXPECT_EQ(view_.messages, std::vector<std::string>{});
      // Values below 1 are stored unchanged when their check does not apply, such as the -1 of the
      // "all files" row.
      EXPECT_EQ(Stored("Kelvane", "SE4"), std::to_string(c.se4));
      EXPECT_EQ(FolderMask, "*.log");
    }
  }
}

// Together with the range test this fixes the order inside SaveSettings: range checks, then the
// folder mask, then the separator check, then the database. A refusal for the separator therefore
// leaves the new mask in place although nothing is stored.
TEST_F(SettingsStoreTest, SeparatorCheckRefusesAfterTheMaskIsSet) {
  FilterSettings.Kakuchoshi = "txt";
  SaveSettings(view_);  // the first save of a fresh program
  EXPECT_EQ(view_.messages, std::vector<std::string>{"メールセパレータを設定して下さい"});
  EXPECT_EQ(FolderMask, "*.txt");
  EXPECT_FALSE(Exists(Database()));

  FilterSettings.HonbunFLAG = false;  // no separator needed then
  SaveSettings(view_);
  EXPECT_EQ(Stored("Kelvane", "HonbunFLAG"), "0");
}

// HonbunFLAG is still on and the separator still empty, the state that is refused in the test
// above, so MBOXFROM alone makes the difference. The empty separator is written as an empty value,
// not left out.
TEST_F(SettingsStoreTest, MboxFromLinesTakeTheSeparatorsPlace) {
  FilterSettings.MBOXFROM = true;
  SaveSettings(view_);
  EXPECT_EQ(view_.messages, std::vector<std::string>{});
  EXPECT_EQ(Stored("Kelvane", "MBOXFROM"), "1");
  EXPECT_EQ(Stored("Kelvane", "HonbunSep"), "");
}

// LINEEND is not clamped like FileFol and HANNI. Clamping would turn -1 into 0, which is the valid
// choice CrLineEnds, as the last step shows, while the load must give LineEndsPerFile.
TEST_F(SettingsStoreTest, ALineEndRuleOutOfRangeLoadsAsTheDefault) {
  CreateTree();
  for (const char* stored : {"3", "-1", "x"}) {
    Store("Kelvane", "LINEEND", stored);
    LoadSettings(view_);
    EXPECT_EQ(FilterSettings.LINEEND, engine::LineEndsPerFile) << stored;
  }
  Store("Kelvane", "LINEEND", "0");
  LoadSettings(view_);
  EXPECT_EQ(FilterSettings.LINEEND, engine::CrLineEnds);
}

TEST_F(SettingsStoreTest, FolderMaskFollowsOnlyANonEmptyExtension) {
  MakeSavable();
  FilterSettings.Kakuchoshi = "log";
  SaveSettings(view_);
  EXPECT_EQ(FolderMask, "*.log");
  // Clearing the extension does not bring back "*.*"; both a save and a direct call keep the last
  // mask.
  FilterSettings.Kakuchoshi.clear();
  SaveSettings(view_);
  EXPECT_EQ(FolderMask, "*.log");
  ApplyExtensionToFolderMask();
  EXPECT_EQ(FolderMask, "*.log");

  FilterSettings.Kakuchoshi = Bytes("82 A0");  // あ in Shift_JIS; file names are UTF-8
  ApplyExtensionToFolderMask();
  EXPECT_EQ(FolderMask, "*.あ");
}

TEST_F(SettingsStoreTest, YellowStaysUntilTheNextLoad) {
  MakeSavable();
  FilterSettings.FileFol = engine::FolderToFolder;
  FilterSettings.HANNI = engine::FirstN;
  FilterSettings.SE3 = 0;
  SaveSettings(view_);
  // Asserted because the rest of the test means nothing if the mark was never set.
  ASSERT_TRUE(view_.yellow[2]);

  FilterSettings.SE3 = 4;
  SaveSettings(view_);
  EXPECT_EQ(Stored("Kelvane", "SE3"), "4");
  // A successful save leaves the old mark alone; the load below is what clears it.
  EXPECT_TRUE(view_.yellow[2]);

  LoadSettings(view_);
  EXPECT_FALSE(view_.yellow[2]);
  // FolderToFolder with FirstN enables the range group and only the edit that holds its count.
  EXPECT_EQ(view_.enabling, (RangeEnabling{.RG2 = true, .SpinEdit3 = true}));
}

// A save that fails part-way leaves every value of the section as the last complete save left it.
TEST_F(SettingsStoreTest, FailurePartWayLeavesTheStoredSettingsAsTheyWere) {
  PresetList = {"Work"};
  PresetName = "Work";
  MakeSavable();
  FilterSettings.SE1 = 5;
  SaveSettings(view_);
  // Taken over all sections and in rowid order, so the comparison also notices rows that were
  // added, removed or written anew.
  const auto before = Sql("SELECT section, name, data FROM entries ORDER BY rowid");

  // Both triggers are needed because the failure must hit whether the save updates a row or
  // inserts one. FileFol comes late in the save order, so many values are already written when it
  // fails. RAISE(ABORT) undoes only the failing statement; the earlier ones disappear only if the
  // save rolls back its whole transaction.
  Sql("CREATE TRIGGER fail_update BEFORE UPDATE ON entries WHEN NEW.name = 'FileFol' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
      "CREATE TRIGGER fail_insert BEFORE INSERT ON entries WHEN NEW.name = 'FileFol' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  // Changes every stored value, so any single one that slipped through would differ from the
  // snapshot.
  SetEveryStoredField(FilterSettings);
  FilterSettings.HonbunFLAG = false;
  try {
    SaveSettings(view_);
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find(Database()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("disk full"), std::string::npos) << error.what();
  }
  EXPECT_EQ(Sql("SELECT section, name, data FROM entries ORDER BY rowid"), before);

  // Here the rows are inserted, not updated, and the section's own row must be rolled back with
  // them.
  PresetName = "Fresh";  // a section that does not exist yet is not left behind either
  EXPECT_THROW(SaveSettings(view_), IoError);
  EXPECT_EQ(Sql("SELECT count(*) FROM sections WHERE path = 'Kelvane\\Fresh'")[0][0], "0");
}

TEST_F(SettingsStoreTest, DamagedDatabaseIsReportedAndKept) {
  // The content lacks the header that starts every SQLite file, which is why SQLite reports it as
  // no database.
  const std::string garbage(2048, '\x5A');
  config_.Write("Halvorne/registry.db", garbage);
  // Without a separator the save would be refused before it ever opened the file.
  MakeSavable();
  // The unary plus turns each lambda into a plain function pointer; two lambdas have different
  // types and could not share one list.
  for (auto operation : {+[](SettingsDialogView& v) { LoadSettings(v); },
                         +[](SettingsDialogView& v) { SaveSettings(v); }}) {
    try {
      operation(view_);
      ADD_FAILURE() << "no IoError";
    } catch (const IoError& error) {
      EXPECT_NE(std::string(error.what()).find(Database()), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("file is not a database"), std::string::npos);
    }
  }
  EXPECT_EQ(ReadFile(Database()), garbage);
}

// The load assigns each field as it reads it, so an error part-way leaves a mix: DATE already has
// its stored value, while SE2 and HonbunSep, which come after SE1, keep what the program held.
TEST_F(SettingsStoreTest, ValueOfAnotherTypeStopsTheLoadAtThatValue) {
  CreateTree();
  Store("Kelvane", "DATE", "0");
  Store("Kelvane", "HonbunSep", "stored");
  // Inserted directly because Store can only write rows of the default type.
  Sql("INSERT INTO entries VALUES ('Kelvane', 'SE1', 'REG_DWORD', x'05000000')");
  FilterSettings.HonbunSep = "held";
  FilterSettings.SE2 = 9;
  view_.yellow[0] = true;

  EXPECT_THROW(LoadSettings(view_), IoError);
  EXPECT_FALSE(FilterSettings.DATE);  // read before SE1
  EXPECT_EQ(FilterSettings.SE2, 9);   // after it: as held
  EXPECT_EQ(FilterSettings.HonbunSep, "held");
  EXPECT_TRUE(view_.yellow[0]);  // the load stopped before the view
}

// Gives each source its own SE1, so the number returned tells where the settings came from: 10 is
// the top section, 20 the preset Work and 1 the default.
class LoadStoredSettingsTest : public SettingsStoreTest {
 protected:
  void SetUp() override {
    SettingsStoreTest::SetUp();
    CreateTree();
    Store("Kelvane", "SE1", "10");
    Store("Kelvane", "now", "Work");
    Store("Kelvane\\Work", "SE1", "20");
  }
};

TEST_F(LoadStoredSettingsTest, TakesThePresetTheRestoreWouldTake) {
  // No argument means the preset named by "now", but that name counts only when a list file
  // exists. An empty name asks for the top section even though "now" says Work.
  EXPECT_EQ(LoadStoredSettings(std::nullopt).SE1, 10);  // no list file: "now" is not used
  WriteListFile("Work\r\n");
  EXPECT_EQ(LoadStoredSettings(std::nullopt).SE1, 20);
  EXPECT_EQ(LoadStoredSettings("wORK").SE1, 20);
  EXPECT_EQ(LoadStoredSettings("").SE1, 10);
  // An unknown preset does not fall back to the top section, which would give 10.
  EXPECT_EQ(LoadStoredSettings("Never").SE1, 1);  // a preset never saved: the defaults
}

TEST_F(LoadStoredSettingsTest, WritesNothingAndLeavesTheProgramStateAlone) {
  WriteListFile("Work\r\n");
  PresetName = "Other";
  FilterSettings.SE1 = 7;
  const std::string database = ReadFile(Database());
  LoadStoredSettings(std::nullopt);
  // Compared byte by byte, so even a write that left the values equal would be noticed.
  EXPECT_EQ(ReadFile(Database()), database);
  EXPECT_EQ(PresetName, "Other");
  EXPECT_EQ(FilterSettings.SE1, 7);
  EXPECT_EQ(FolderMask, "*.*");

  // With the folder gone the result is the defaults, and reading must not create the folder again.
  std::filesystem::remove_all(DataFolder());
  EXPECT_EQ(LoadStoredSettings(std::nullopt).SE1, 1);
  EXPECT_FALSE(Exists(DataFolder()));
}

TEST_F(LoadStoredSettingsTest, RefusesNamesThatBreakTheRule) {
  // A backslash separates the levels of a section path, so a name containing one could point
  // outside the preset's own section. A name of 31 characters is already too long.
  EXPECT_THROW(LoadStoredSettings("..\\Work"), std::invalid_argument);
  EXPECT_THROW(LoadStoredSettings(std::string(31, 'a')), std::invalid_argument);
  // The list file is needed for "now" to be looked at at all. The same rule then gives an IoError,
  // because the bad name comes from the stored data and not from the caller.
  WriteListFile("Work\r\n");
  Store("Kelvane", "now", "Work\\..");
  EXPECT_THROW(LoadStoredSettings(std::nullopt), IoError);
}

}  // namespace
}  // namespace ostrel::settings
