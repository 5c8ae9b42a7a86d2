#include "engine/filter_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <variant>
#include <vector>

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
    // Written in Japanese like every message, so that --help follows the locale; the English
    // text is in i18n/ostrel_en.ts (scripts/check_english.py checks it is there).
    EXPECT_TRUE(std::ranges::any_of(field.meaning, [](char c) { return (c & 0x80) != 0; }))
        << field.name << "'s meaning is not written in Japanese";
    EXPECT_FALSE(field.stored && seen_unstored) << field.name << " after an unstored field";
  }
  ASSERT_EQ(SwitchesBeforeDialogPosition(), 66u);
  EXPECT_EQ(FilterFields()[SwitchesBeforeDialogPosition() - 1].name, "OpenCheck");
  EXPECT_EQ(FilterFields()[SwitchesBeforeDialogPosition()].name, "sonota1");
}

// Every member of the record is a field of the table: the members the table names, laid end to
// end with no more padding than their alignment asks, cover the whole record.
TEST(FilterFields, CoverEveryMemberOfTheRecord) {
  const FilterSettingsRecord record;
  const auto* start = reinterpret_cast<const std::byte*>(&record);
  std::vector<std::pair<std::size_t, std::size_t>> members;  // offset and size
  for (const FilterField& field : FilterFields()) {
    std::visit(
        [&](auto member) {
          const auto* at = reinterpret_cast<const std::byte*>(&(record.*member));
          members.emplace_back(static_cast<std::size_t>(at - start), sizeof(record.*member));
        },
        field.member);
  }
  std::ranges::sort(members);
  std::size_t end = 0;
  for (const auto& [offset, size] : members) {
    ASSERT_GE(offset, end) << "two fields share the member at " << offset;
    EXPECT_LT(offset - end, std::min<std::size_t>(size, alignof(std::max_align_t)))
        << "a member between offsets " << end << " and " << offset << " has no field";
    end = offset + size;
  }
  EXPECT_LT(sizeof record - end, alignof(FilterSettingsRecord)) << "a last member has no field";
}

TEST(FilterFields, RangesBelongToNumbersAndHoldTheirDefaults) {
  const FilterSettingsRecord defaults;
  for (const FilterField& field : FilterFields()) {
    if (!field.range) continue;
    const auto* number = std::get_if<std::int32_t FilterSettingsRecord::*>(&field.member);
    ASSERT_NE(number, nullptr) << field.name;
    EXPECT_TRUE(field.range->Holds(defaults.**number)) << field.name;
  }
  EXPECT_TRUE(FindFilterField("LINEEND")->range.has_value());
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
