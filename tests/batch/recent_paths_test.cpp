/*
 * Tests the recent path lists against real files in a temporary configuration folder. A table
 * checks how a list in memory is reordered; the fixture's tests load both list files, remember a
 * path set in the recording user interface, and compare files, lists and recorded box events.
 * Where a remembered list is checked, loading comes first, since the new path goes in front of the
 * entries already loaded.
 */
#include "batch/recent_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "tests/testutil/recording_batch_ui.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::batch {
namespace {

using testutil::ReadFile;
using List = std::vector<std::string>;

// Numbered(3, "p") gives p0, p1, p2, so the number in an entry is its index before the move.
List Numbered(int count, const std::string& prefix) {
  List list;
  for (int i = 0; i < count; ++i) list.push_back(prefix + std::to_string(i));
  return list;
}

TEST(MoveToFront, MovesOrInsertsTheText) {
  struct Case {
    const char* why;
    List before;
    std::string text;
    List after;
  };
  // Twenty entries make a full list: the insertion brings it to 21 and pop_back() drops p19.
  List full = Numbered(20, "p");
  List full_after = full;
  full_after.insert(full_after.begin(), "new");
  full_after.pop_back();
  List long_list = Numbered(25, "p");
  List long_after = long_list;
  // Index 19 is erased before the insertion, so p18 lands at 19, p20 to p24 keep their indexes and
  // the size stays 25.
  long_after.erase(long_after.begin() + 19);
  long_after.insert(long_after.begin(), "new");
  const Case cases[] = {
      {"found at 1 without regard to case: overwritten by the entries above it",
       {"C:\\a", "C:\\b", "C:\\c"},
       "c:\\B",
       {"c:\\B", "C:\\a", "C:\\c"}},
      {"found at 0: stays, written again", {"C:\\a", "C:\\b"}, "C:\\a", {"C:\\a", "C:\\b"}},
      {"found at 0 in another case: takes the new spelling",
       {"C:\\a", "C:\\b"},
       "c:\\A",
       {"c:\\A", "C:\\b"}},
      {"empty list: one entry", {}, "D:\\mail", {"D:\\mail"}},
      {"not found: everything moves down one place", {"x", "y"}, "z", {"z", "x", "y"}},
      {"an empty text is an entry like any other", {"x"}, "", {"", "x"}},
      {"two entries equal but for case: only the first moves",
       {"a", "B", "b"},
       "b",
       {"b", "a", "b"}},
      {"only ASCII letters fold: an accented path is another entry", {"/é"}, "/É", {"/É", "/é"}},
      {"full list: the last entry drops out", full, "new", full_after},
      {"longer list: old 19 drops out, 20 onwards stay", long_list, "new", long_after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    List list = c.before;
    MoveToFront(list, c.text);
    EXPECT_EQ(list, c.after);
  }
}

// Points XDG_CONFIG_HOME at a temporary folder before each test, so the list files are missing
// until the test writes or loads them, and the user's own lists are not touched.
class RecentPathsTest : public testutil::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }
  std::string ListFile(std::string_view name) const {
    return config_.Path("Halvorne/" + std::string(name));
  }

  testutil::TempDir config_;
  testutil::RecordingBatchUi ui_;
};

TEST_F(RecentPathsTest, FirstStartCreatesBothFilesEmptyAndFirstRunWritesOneLineEach) {
  LoadRecentPaths(ui_);
  EXPECT_TRUE(testutil::Exists(ListFile("Hakot.DAT")));
  EXPECT_TRUE(testutil::Exists(ListFile("sukuri.DAT")));
  EXPECT_EQ(ReadFile(ListFile("Hakot.DAT")), "");
  EXPECT_TRUE(RecentInputPaths.empty());
  EXPECT_TRUE(ui_.events.empty()) << "no box is touched";

  // RememberPath() is given the box, not the path, so the texts must be set before the calls.
  ui_.input_text = "/in/mail.txt";
  ui_.output_text = "";
  RememberPath(PathBox::ComboBox1, kRecentInputFile, ui_);
  RememberPath(PathBox::ComboBox2, kRecentOutputFile, ui_);
  EXPECT_EQ(ReadFile(ListFile("Hakot.DAT")), "/in/mail.txt\r\n");
  EXPECT_EQ(ReadFile(ListFile("sukuri.DAT")), "\r\n") << "an empty text gives an empty line";
  EXPECT_EQ(ui_.events, (List{"ComboBox1: [/in/mail.txt]", "ComboBox2: []"}));
}

TEST_F(RecentPathsTest, LoadSplitsAtEveryLineBreakAndFillsTheBoxes) {
  // Mixes CRLF, CR and LF: a CRLF counts as one break, the blank line stays as an empty entry, and
  // the final break adds none. Both "a" and "A" remain, as loading merges no duplicates.
  config_.Write("Halvorne/Hakot.DAT", "a\r\nb\rc\nd\r\n\r\nA\r\n");
  config_.Write("Halvorne/sukuri.DAT", "only");
  LoadRecentPaths(ui_);
  EXPECT_EQ(RecentInputPaths, (List{"a", "b", "c", "d", "", "A"}));
  EXPECT_EQ(RecentOutputPaths, (List{"only"}));
  EXPECT_EQ(ui_.events, (List{"ComboBox1: [a] [b] [c] [d] [] [A]", "ComboBox2: [only]"}));
}

TEST_F(RecentPathsTest, RememberWritesTheWholeListWithCrLf) {
  config_.Write("Halvorne/Hakot.DAT", "/a\n/b\n/c");
  config_.Write("Halvorne/sukuri.DAT", "");
  LoadRecentPaths(ui_);
  // "/B" matches "/b" at index 1 without regard to case, so that entry moves to the front in its
  // new spelling, and the LF file is rewritten with CRLF.
  ui_.input_text = "/B";
  RememberPath(PathBox::ComboBox1, kRecentInputFile, ui_);
  EXPECT_EQ(ReadFile(ListFile("Hakot.DAT")), "/B\r\n/a\r\n/c\r\n");
  EXPECT_EQ(ReadFile(ListFile("sukuri.DAT")), "") << "the other list is not written";
}

TEST_F(RecentPathsTest, ALongerFileKeepsItsExtraLinesThroughLoadAndRemember) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "/p" + std::to_string(i) + "\r\n";
  config_.Write("Halvorne/sukuri.DAT", text);
  LoadRecentPaths(ui_);
  ui_.output_text = "/new";
  RememberPath(PathBox::ComboBox2, kRecentOutputFile, ui_);
  const List lines = RecentOutputPaths;
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "/new");
  EXPECT_EQ(lines[19], "/p18");
  EXPECT_EQ(lines[20], "/p20");
  EXPECT_EQ(lines[24], "/p24");
  EXPECT_EQ(ReadFile(ListFile("sukuri.DAT")).find("/p19\r\n"), std::string::npos);
}

TEST_F(RecentPathsTest, AListFileThatCannotBeWrittenIsAnErrorNamingIt) {
  // A folder in the place of the file: neither created nor replaced.
  std::filesystem::create_directories(ListFile("Hakot.DAT"));
  try {
    LoadRecentPaths(ui_);
    FAIL() << "no error";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find(ListFile("Hakot.DAT")), std::string::npos)
        << error.what();
  }
  // The folder still stands in the file's place, so remembering a path must fail as well.
  ui_.input_text = "/x";
  EXPECT_THROW(RememberPath(PathBox::ComboBox1, kRecentInputFile, ui_), IoError);
}

}  // namespace
}  // namespace ostrel::batch
