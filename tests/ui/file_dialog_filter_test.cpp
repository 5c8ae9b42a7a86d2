/*
 * Checks how "name|pattern" text becomes the filters of a file dialog, whose patterns must match
 * either letter case, from the main window's own list to odd input.
 */
#include "ui/file_dialog_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ostrel::ui::NameFiltersFromPairs;
using Filters = std::vector<ostrel::ui::NameFilter>;

TEST(NameFiltersFromPairs, MainWindowFilter) {
  EXPECT_EQ(NameFiltersFromPairs("テキストファイル(*.txt)|*.TXT|ログファイル(*.log)|*.LOG|"
                                 "メールボックスファイル(*.mbx)|*.MBX|すべて(*.*)|*.*"),
            (Filters{{"テキストファイル(*.txt)", "*.[tT][xX][tT]"},
                     {"ログファイル(*.log)", "*.[lL][oO][gG]"},
                     {"メールボックスファイル(*.mbx)", "*.[mM][bB][xX]"},
                     {"すべて(*.*)", "*"}}));
}

TEST(NameFiltersFromPairs, PatternListsAndOddFields) {
  // Letters become two-case sets and the digit stays: "*.m1" gives "*.[mM]1".
  EXPECT_EQ(NameFiltersFromPairs("Mail|*.eml;*.m1"), (Filters{{"Mail", "*.[eE][mM][lL] *.[mM]1"}}));
  // A name with no pattern after it yields no filter.
  EXPECT_EQ(NameFiltersFromPairs("All|*|dangling"), (Filters{{"All", "*"}}));
  // "*.*" matches names without a dot too (an mbox file), as in a folder run.
  EXPECT_EQ(NameFiltersFromPairs("Some|*.txt;*.*"), (Filters{{"Some", "*.[tT][xX][tT] *"}}));
  EXPECT_EQ(NameFiltersFromPairs(""), Filters{});
}

}  // namespace
