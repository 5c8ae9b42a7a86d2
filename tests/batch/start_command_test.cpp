#include "batch/start_command.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/recent_paths.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "settings/settings_store.h"
#include "tests/testutil/recording_batch_ui.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::batch {
namespace {

using engine::FilterSettings;
using engine::RunContext;
using testutil::Exists;
using testutil::ReadFile;
using List = std::vector<std::string>;

TEST(RangeForHanni, TheRangeTable) {
  struct Case {
    const char* why;
    std::int32_t HANNI, SE1, SE2, SE3, SE4, count;
    FolderRange range;
  };
  constexpr FolderRange kPrevious{4, 6};
  const Case cases[] = {
      {"all files", engine::AllFiles, 1, 1, 1, 1, 10, {0, 9}},
      {"all of an empty listing: none", engine::AllFiles, 1, 1, 1, 1, 0, {0, -1}},
      {"first 25 of ten: all", engine::FirstN, 1, 1, 25, 1, 10, {0, 9}},
      {"first 0: none", engine::FirstN, 1, 1, 0, 1, 10, {0, -1}},
      {"last 25 of ten: all", engine::LastN, 1, 1, 1, 25, 10, {0, 9}},
      {"last 3 of ten", engine::LastN, 1, 1, 1, 3, 10, {7, 9}},
      {"last 0: none", engine::LastN, 1, 1, 1, 0, 10, {10, 9}},
      {"3 to 25 of ten: the end is clamped", engine::FromTo, 3, 25, 1, 1, 10, {2, 9}},
      {"5 to 3: none", engine::FromTo, 5, 3, 1, 1, 10, {4, 2}},
      {"12 to 20 of ten: the start is not clamped, none", engine::FromTo, 12, 20, 1, 1, 10, {11, 9}},
      {"a start of 0 is taken from the first file", engine::FromTo, 0, 3, 1, 1, 10, {0, 2}},
      {"a negative start too", engine::FromTo, -7, 3, 1, 1, 10, {0, 2}},
      {"extreme values do not overflow", engine::FromTo, INT_MIN, INT_MIN, 1, 1, 10,
       {0, INT_MIN}},
      {"last INT_MIN: none", engine::LastN, 1, 1, 1, INT_MIN, 10, {INT_MAX, 9}},
      {"an unknown range keeps the previous indices", 4, 1, 1, 1, 1, 10, kPrevious},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const FolderRange range = RangeForHanni(c.HANNI, c.SE1, c.SE2, c.SE3, c.SE4, c.count, kPrevious);
    EXPECT_EQ(range.FirstIndex, c.range.FirstIndex);
    EXPECT_EQ(range.LastIndex, c.range.LastIndex);
  }
}

}  // namespace
}  // namespace ostrel::batch
