/*
 * Checks, through a table of cases, which range controls are enabled for a combination of file
 * pattern and range choice. One test walks the table, passes both numbers to EnablingRules and
 * compares the whole result, so a wrongly enabled control fails as well as a missing one.
 */
#include "settings/settings_dialog_view.h"

#include <gtest/gtest.h>

#include "engine/filter_settings.h"

namespace ostrel::settings {
namespace {

using namespace ostrel::engine;

struct Case {
  const char* why;
  std::int32_t file_fol, hanni;
  // An empty optional means the controls are not to be touched, which differs from kNothing, where
  // they are switched off.
  std::optional<RangeEnabling> expected;
};

constexpr RangeEnabling kNothing{};
constexpr RangeEnabling kGroupOnly{.RG2 = true};

const Case kCases[] = {
    {"one file: everything off, whatever the range", FileToFile, FromTo, kNothing},
    {"one file, range of no choice", FileToFile, -1, kNothing},
    {"folder, all files: spin edits off", FolderToFolder, AllFiles, kGroupOnly},
    {"folder, from-to", FolderToFolder, FromTo,
     RangeEnabling{.RG2 = true, .SpinEdit1 = true, .SpinEdit2 = true}},
    {"folder, first n", FolderToFolder, FirstN, RangeEnabling{.RG2 = true, .SpinEdit3 = true}},
    {"folder to file, last n", FolderToFile, LastN, RangeEnabling{.RG2 = true, .SpinEdit4 = true}},
    {"folder to file, all files", FolderToFile, AllFiles, kGroupOnly},
    {"a range of no choice disables none", FolderToFile, -1,
     RangeEnabling{true, true, true, true, true}},
    {"a pattern of no choice leaves the controls as they are", -1, FromTo, std::nullopt},
};

TEST(EnablingRules, FollowPatternAndRange) {
  for (const Case& c : kCases) {
    // Adds the case's description to a failure message, since the cases share one expectation
    // line.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(EnablingRules(c.file_fol, c.hanni), c.expected);
  }
}

}  // namespace
}  // namespace ostrel::settings
