/*
 * Checks ShortenPath on tables and single calls: middle components give way to one ellipsis, then
 * more are dropped after it until the path fits the limit, while the first and last components
 * stay.
 */
#include "ui/shorten_path.h"

#include <gtest/gtest.h>

namespace {

using ostrel::ui::ShortenPath;

struct Case {
  const char* why;
  const char* path;
  const char* shortened;
};

// All run with a limit of 35. In the Tokyo case, keeping Customers would give 38 bytes, so it goes
// too and 28 remain.
constexpr Case kBackslashCases[] = {
    {"second component becomes the ellipsis", R"(C:\Program Files\Common Files\System\msadc)",
     R"(C:\...\Common Files\System\msadc)"},
    {"components after the ellipsis dropped until it fits",
     R"(C:\Mail\2001\Archive\Customers\Tokyo office\Received)", R"(C:\...\Tokyo office\Received)"},
    {"two components are never shortened", R"(D:\A very long folder name that exceeds the limit)",
     R"(D:\A very long folder name that exceeds the limit)"},
    {"within the limit", R"(C:\Short\path)", R"(C:\Short\path)"},
    {"leading separators give empty components; three remain and it stays too long",
     R"(\\server\share\dir\subdir\another long directory name here)",
     R"(\...\another long directory name here)"},
    {"exactly at the limit", R"(C:\12345678901234567890123456789012)",
     R"(C:\12345678901234567890123456789012)"},
};

TEST(ShortenPath, BackslashTable) {
  for (const Case& c : kBackslashCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ShortenPath(c.path, "\\", "...", 35), c.shortened);
  }
}

TEST(ShortenPath, CountsBytesAndTakesAnySeparator) {
  // "ユーザ" is 3 characters but 9 bytes: the whole shortened path is 16 bytes.
  EXPECT_EQ(ShortenPath("/home/ユーザ/x", "/", "...", 16), "/.../ユーザ/x");
  // One byte less than the 16 needed drops the whole nine-byte component; no name is cut inside.
  EXPECT_EQ(ShortenPath("/home/ユーザ/x", "/", "...", 15), "/.../x");
  EXPECT_EQ(ShortenPath("a::b::c::d", "::", "~", 7), "a::~::d");
  // No limit below zero can be met, so shortening stops at three components.
  EXPECT_EQ(ShortenPath("a/b/c", "/", "...", -1), "a/.../c");
}

}  // namespace
