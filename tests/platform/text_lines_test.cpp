/*
 * Checks that a file is split into lines at CR LF, CR or LF, and that a list is written with CR LF
 * after each line. The files lie in a temporary folder, and the bytes are compared whole.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

struct SplitCase {
  const char* why;
  std::string content;
  std::vector<std::string> lines;
};

TEST(ReadLineList, SplitsAtCrLfCrAndLf) {
  const SplitCase cases[] = {
      {"empty file", "", {}},
      {"CR LF after every line", "a\r\nb\r\n", {"a", "b"}},
      {"no final break", "a\r\nb", {"a", "b"}},
      {"lone CR and lone LF", "a\rb\nc", {"a", "b", "c"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"empty lines between breaks", "\r\n\r\nx\r\n", {"", "", "x"}},
  };
  testutil::TempDir dir;
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ReadLineList(dir.Write("list.DAT", c.content)), c.lines);
  }
}

TEST(ReadLineList, CrLfAcrossReadBlocks) {
  testutil::TempDir dir;
  // 65535 letters put the CR at offset 65535 and the LF at 65536. Taken as two breaks, they would
  // give an empty line before "end".
  const std::string first(64 * 1024 - 1,
                          'x');  // the CR ends the first block, the LF starts the next
  EXPECT_EQ(ReadLineList(dir.Write("big", first + "\r\nend")),
            (std::vector<std::string>{first, "end"}));
}

TEST(WriteLineList, CrLfAfterEveryLine) {
  testutil::TempDir dir;
  WriteLineList(dir.Path("out.DAT"), {"a", "", "b"});
  EXPECT_EQ(dir.Read("out.DAT"), "a\r\n\r\nb\r\n");
  WriteLineList(dir.Path("out.DAT"), {});
  EXPECT_EQ(dir.Read("out.DAT"), "");
}

}  // namespace
}  // namespace ostrel::platform
