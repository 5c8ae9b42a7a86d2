#include "engine/line_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::engine {
namespace {

TEST(LineList, KeepsLinesInOrderAcrossBlocks) {
  LineList list;
  const std::string long_line(5 << 20, 'x');  // longer than one block
  list.Append("first");
  list.Append("");
  list.Append(long_line);
  list.Append(std::string("lf\ninside\0nul", 13));
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list.Lines(),
            (std::vector<std::string>{"first", "", long_line, std::string("lf\ninside\0nul", 13)}));
  EXPECT_EQ(list.ByteSize(), 5 + 2 + 2 + long_line.size() + 2 + 13 + 2);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.ByteSize(), 0u);
}

TEST(WriteOutputFile, EachLineEndsInCrLf) {
  testutil::TempDir dir;
  LineList list;
  WriteOutputFile(dir.Path("empty.txt"), list);
  EXPECT_EQ(dir.Read("empty.txt"), "");
  list.Append("a");
  list.Append("b\nc");
  WriteOutputFile(dir.Path("out.txt"), list);
  EXPECT_EQ(dir.Read("out.txt"), "a\r\nb\nc\r\n");
}

// Lines enough for three blocks, and their output-file form.
std::string AppendThreeBlocks(LineList& list) {
  std::string expected;
  for (int i = 0; expected.size() < (std::size_t{12} << 20); ++i) {
    const std::string line = std::string(1000, static_cast<char>('a' + i % 26)) + std::to_string(i);
    list.Append(line);
    expected += line + "\r\n";
  }
  return expected;
}

TEST(LineList, SpoolsALongListToItsTargetWhichItReplacesOnlyWhenWritten) {
  testutil::TempDir dir;
  dir.Write("out.txt", "old\r\n");
  LineList list;
  list.SpoolTo(dir.Path("out.txt"));
  const std::string expected = AppendThreeBlocks(list);
#ifdef _WIN32
  // Windows has no unnamed files: the spool file is hidden from listings until it is named.
  EXPECT_EQ(platform::CurrentFileSystem().ListFiles(dir.path()),
            std::vector<std::string>{"out.txt"});
#else
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"}) << "the spool file has no name";
#endif
  EXPECT_EQ(dir.Read("out.txt"), "old\r\n");
  EXPECT_THROW(list.Lines(), std::logic_error);
  EXPECT_THROW(WriteOutputFile(dir.Path("other.txt"), list), std::logic_error);
  WriteOutputFile(dir.Path("out.txt"), list);
  EXPECT_EQ(dir.Read("out.txt"), expected);
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
}

TEST(LineList, ClearDropsWhatWasSpooled) {
  testutil::TempDir dir;
  LineList list;
  list.SpoolTo(dir.Path("out.txt"));
  AppendThreeBlocks(list);
  list.clear();
  EXPECT_TRUE(dir.AllNames().empty());
  list.Append("again");
  WriteOutputFile(dir.Path("out.txt"), list);
  EXPECT_EQ(dir.Read("out.txt"), "again\r\n");
}

// The folder the output is to be written to is made once spooling begins, so that a long
// output does not stay in memory because its folder is new.
TEST(LineList, ATargetWhoseFolderIsMissingSpoolsIntoTheFolderItMakes) {
  testutil::TempDir dir;
  LineList list;
  list.SpoolTo(dir.Path("new/sub/out.txt"));
  const std::string expected = AppendThreeBlocks(list);
  EXPECT_THROW(list.Lines(), std::logic_error) << "spooled";
  WriteOutputFile(dir.Path("new/sub/out.txt"), list);
  EXPECT_TRUE(dir.Read("new/sub/out.txt") == expected);
}

TEST(LineList, ATargetWithoutAFolderKeepsTheLinesInMemory) {
  LineList list;
  list.SpoolTo("out-without-folder.txt");
  const std::string expected = AppendThreeBlocks(list);
  std::string all;
  for (const std::string& line : list.Lines()) all += line + "\r\n";
  EXPECT_TRUE(all == expected);
}

}  // namespace
}  // namespace ostrel::engine
