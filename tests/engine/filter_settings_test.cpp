/*
 * Checks the table of filter fields and the settings record its entries point into. Names must be
 * unique, stored fields must come before unstored ones, lookup must ignore case, and a fresh
 * record must start with the expected switches. The field counts and the names at the boundary are
 * pinned, so adding or moving a field fails here until the numbers are brought into line.
 */
#include "engine/filter_settings.h"

#include <gtest/gtest.h>

#include <set>

namespace ostrel::engine {
namespace {

TEST(FilterFields, EveryFieldOnceStoredOnesFirst) {
  std::set<std::string_view> names;
  bool seen_unstored = false;
  for (const FilterField& field : FilterFields()) {
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
    if (!field.stored) seen_unstored = true;
    EXPECT_TRUE(field.stored || seen_unstored) << field.name;
    EXPECT_FALSE(field.meaning.empty()) << field.name << " has no meaning text for --help";
    EXPECT_FALSE(field.stored && seen_unstored) << field.name << " after an unstored field";
  }
  EXPECT_EQ(names.size(), 92u);
  // An ASSERT, since the result is used as an index below: 66 makes index 65 the last field before
  // the dialog position and index 66 the first one after it.
  ASSERT_EQ(SwitchesBeforeDialogPosition(), 66u);
  EXPECT_EQ(FilterFields()[SwitchesBeforeDialogPosition() - 1].name, "OpenCheck");
  EXPECT_EQ(FilterFields()[SwitchesBeforeDialogPosition()].name, "sonota1");
}

TEST(FindFilterField, IgnoresCase) {
  ASSERT_NE(FindFilterField("XPRIORITY"), nullptr);
  EXPECT_EQ(FindFilterField("XPRIORITY")->name, "XPriority");
  EXPECT_EQ(FindFilterField("contenttype_usascii")->name, "ContentType_UsAscii");
  EXPECT_FALSE(FindFilterField("ContentType_UsAscii")->stored);
  EXPECT_EQ(FindFilterField("NoSuchField"), nullptr);
}

TEST(FilterSettingsRecord, DefaultsOfAFreshRecord) {
  const FilterSettingsRecord fresh;
  EXPECT_TRUE(fresh.DATE && fresh.FROM && fresh.SUBJECT && fresh.HTO);
  EXPECT_TRUE(fresh.HonbunFLAG && fresh.OpenCheck);
  EXPECT_FALSE(fresh.Status || fresh.ContentType_UsAscii || fresh.RECEIVED);
  EXPECT_EQ(fresh.FileFol, FileToFile);
  EXPECT_EQ(fresh.HANNI, AllFiles);
  EXPECT_EQ(fresh.SE1, 1);
  EXPECT_TRUE(fresh.HonbunSep.empty());
}

}  // namespace
}  // namespace ostrel::engine
