#include "platform/same_file_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

// The real file system, counting the identity checks that reach it.
class CountingFileSystem final : public ForwardingFileSystem {
 public:
  int same_file_calls = 0;

  bool SameFile(const std::string& a, const std::string& b) override {
    ++same_file_calls;
    return inner().SameFile(a, b);
  }
};

// Each step asks the memo about a pair of texts; `asks` is whether the file system is asked.
TEST(SameFileMemo, AsksAgainOnlyForAnotherPairOrAfterForget) {
  testutil::TempDir dir;
  dir.Write("in/a", "");
  dir.Write("out/a", "");
  const std::string in = dir.Path("in");
  const std::string out = dir.Path("out");
  CountingFileSystem counting;
  const ScopedFileSystemOverride use_counting(counting);
  SameFileMemo memo;
  struct Step {
    std::string a, b;
    bool forget_first, same, asks;
  };
  const Step steps[] = {
      {in, out, false, false, true},      {in, out, false, false, false},
      {in, in + "/.", false, true, true}, {in, in + "/.", false, true, false},
      {in, out, false, false, true},      {in, out, true, false, true},
      {out, in, false, false, true},      {out + "//", out, false, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.a + " | " + step.b);
    if (step.forget_first) memo.Forget();
    const int before = counting.same_file_calls;
    EXPECT_EQ(memo.SameFile(step.a, step.b), step.same);
    EXPECT_EQ(counting.same_file_calls - before, step.asks ? 1 : 0);
  }
}

}  // namespace
}  // namespace ostrel::platform
