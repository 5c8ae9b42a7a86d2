#include "engine/line_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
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

// Lists of `count` lines from `first_number` on, each as a list of its own and as the lines.
struct Source {
  LineList list;
  std::vector<std::string> lines;
};

Source LinesFrom(int first_number, int count, std::size_t width) {
  Source source;
  for (int i = first_number; i < first_number + count; ++i) {
    source.lines.push_back(std::string(width, static_cast<char>('a' + i % 26)) + std::to_string(i));
    source.list.Append(source.lines.back());
  }
  return source;
}

// Taking another list's lines from a line on is appending them, whatever the blocks hold: the
// lines, the count and the bytes, and the lines appended after them.
TEST(LineList, TakeLinesFromALineOnAppendsThem) {
  struct Case {
    int count;
    std::size_t first;
    std::size_t width;  // 5 MiB lines span blocks
  };
  const Case cases[] = {{3, 0, 10},       {3, 1, 10}, {3, 3, 10},
                        {3, 7, 10},       {0, 0, 10}, {4, 2, std::size_t{5} << 20},
                        {40, 39, 100'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " lines from " << c.first);
    LineList list;
    list.Append("before");
    Source source = LinesFrom(0, c.count, c.width);
    list.TakeLines(std::move(source.list), c.first);
    list.Append("after");
    std::vector<std::string> expected = {"before"};
    for (std::size_t i = c.first; i < source.lines.size(); ++i) expected.push_back(source.lines[i]);
    expected.push_back("after");
    EXPECT_EQ(list.Lines(), expected);
    EXPECT_EQ(list.size(), expected.size());
    std::uint64_t bytes = 0;
    for (const std::string& line : expected) bytes += line.size() + 2;
    EXPECT_EQ(list.ByteSize(), bytes);
    EXPECT_TRUE(source.list.empty());
    EXPECT_EQ(source.list.ByteSize(), 0u);
  }
}

// A spooling list that takes over blocks of other lists, partly filled, writes them in order,
// and what it appends after them.
TEST(LineList, ASpoolingListWritesTheLinesItTookOver) {
  testutil::TempDir dir;
  LineList list;
  list.SpoolTo(dir.Path("out.txt"));
  std::string expected;
  for (int round = 0; round < 12; ++round) {
    Source source = LinesFrom(round * 1000, 1000, 1500);  // 1.5 MB a list
    const std::size_t first = static_cast<std::size_t>(round % 3);
    list.TakeLines(std::move(source.list), first);
    for (std::size_t i = first; i < source.lines.size(); ++i) expected += source.lines[i] + "\r\n";
    list.Append("appended");
    expected += "appended\r\n";
  }
  EXPECT_THROW(list.Lines(), std::logic_error) << "spooled";
  EXPECT_EQ(list.ByteSize(), expected.size());
  WriteOutputFile(dir.Path("out.txt"), list);
  EXPECT_TRUE(dir.Read("out.txt") == expected);
}

TEST(LineList, TakeLinesRefusesLinesSpooledOrEndedOtherwise) {
  LineList list;
  LineList lf;
  lf.DecideLineEnd(platform::LineEnd::kLf);
  lf.Append("a");
  EXPECT_THROW(list.TakeLines(std::move(lf)), std::logic_error);
  testutil::TempDir dir;
  LineList spooled;
  spooled.SpoolTo(dir.Path("out.txt"));
  AppendThreeBlocks(spooled);
  EXPECT_THROW(list.TakeLines(std::move(spooled)), std::logic_error);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace ostrel::engine
