#include "engine/line_list.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"first", "", long_line,
                                                    std::string("lf\ninside\0nul", 13)}));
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

}  // namespace
}  // namespace ostrel::engine
