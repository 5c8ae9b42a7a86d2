/*
 * Checks how charset names are reduced to a key and how a name leads to a Windows code page. The
 * first test fixes the key: capital letters, with the bytes iconv skips left out. The second looks
 * up names in mixed case, including ones that must give no code page. The last walks the whole
 * table, so that a new entry must already be spelled as its own key, be found by that name and be
 * known to iconv.
 */
#include "charset/windows_code_pages.h"

#include <gtest/gtest.h>

#include "charset/charset_name.h"
#include "tests/testutil/iconv.h"

namespace ostrel::charset {
namespace {

TEST(CharsetNameKey, KeepsWhatIconvReadsOfAName) {
  EXPECT_EQ(CharsetNameKey("Iso-8859-1"), "ISO-8859-1");
  EXPECT_EQ(CharsetNameKey("utf{8}"), "UTF8");
  EXPECT_EQ(CharsetNameKey("ANSI_X3.4-1968"), "ANSI_X3.4-1968");
  EXPECT_EQ(CharsetNameKey("!#$%&'+^`|~"), "");
}

TEST(WindowsCodePage, ByNameInAnyCase) {
  struct Case {
    const char* name;
    std::optional<unsigned> code_page;
  };
  const Case kCases[] = {
      {"utf-8", 65001},
      {"UTF8", 65001},
      {"iso-8859-1", 28591},
      {"Latin1", 28591},
      {"windows-1252", 1252},
      {"us-ascii", 20127},
      {"gb2312", 936},
      {"big5", 950},
      {"euc-kr", 51949},
      {"koi8-r", 20866},
      {"iso-2022-kr", 50225},
      {"csiso2022jp", 50220},
      {"utf-7", 65000},
      {"gb18030", 54936},
      {"ujis", 51932},
      {"utf-16", std::nullopt},  // MultiByteToWideChar() takes no UTF-16 code page
      {"cp932", std::nullopt},   // the tables convert it
      {"euc-jp-ms", std::nullopt},
      {"x-unknown", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(WindowsCodePage(c.name), c.code_page) << c.name;
}

// A word the Linux build leaves encoded, for want of a converter, stays encoded on Windows too.
TEST(CharsetCodePages, NameOnlyCharsetsIconvKnows) {
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(CharsetCodePages().empty());
  for (const CharsetCodePage& entry : CharsetCodePages()) {
    // An entry spelled other than as its key, in small letters say, fails here.
    EXPECT_EQ(CharsetNameKey(entry.name), entry.name);
    EXPECT_EQ(WindowsCodePage(entry.name), entry.code_page) << entry.name;
    EXPECT_TRUE(testutil::Iconv(std::string(entry.name).c_str(), "UTF-8", "a").has_value())
        << entry.name;
  }
}

}  // namespace
}  // namespace ostrel::charset
