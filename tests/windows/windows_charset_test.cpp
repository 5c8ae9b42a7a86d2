// The charsets without a table of the program's own, through the Windows code pages.
#include <gtest/gtest.h>

#include <string>

#include "charset/system_charset.h"
#include "tests/testutil/bytes.h"

namespace ostrel::charset {
namespace {

using testutil::Bytes;

// The output starts non-empty, so a converter that overwrites instead of appending fails. Lengths
// may change too: the KOI8-R byte F6 becomes the two bytes 84 47, while 41 stays one byte.
TEST(WindowsSystemCharset, ConvertsThroughTheCodePageIntoCp932) {
  struct Case {
    const char* charset;
    std::string text;
    std::string cp932;
  };
  for (const Case& c : {Case{"KOI8-R", Bytes("F6 41"), Bytes("84 47 41")},  // Ж A
                        Case{"utf-8", Bytes("E3 81 82"), Bytes("82 A0")},   // あ
                        Case{"ISO-8859-7", Bytes("C1"), Bytes("83 9F")},    // Α
                        Case{"windows-1252", Bytes("41 42"), Bytes("41 42")}}) {
    SystemCharsetToCp932 converter(c.charset);
    ASSERT_TRUE(converter.Known()) << c.charset;
    std::string out = "kept ";
    EXPECT_TRUE(converter.AppendAsCp932(c.text, out)) << c.charset;
    EXPECT_EQ(out, "kept " + c.cp932) << c.charset;
  }
}

TEST(WindowsSystemCharset, RefusesWhatDoesNotConvertAndLeavesTheOutput) {
  struct Case {
    const char* charset;
    std::string text;
  };
  // C3 announces a second byte that never comes, ED A0 80 would decode to U+D800, and C0 AF spells
  // U+002F in two bytes where one is due.
  for (const Case& c : {Case{"ISO-8859-1", Bytes("E9")},   // é: no CP932 code
                        Case{"UTF-8", Bytes("C3")},        // cut short
                        Case{"UTF-8", Bytes("ED A0 80")},  // a surrogate
                        Case{"UTF-8", Bytes("C0 AF")}}) {  // overlong
    SystemCharsetToCp932 converter(c.charset);
    // Makes sure the refusal below comes from the bytes and not from an unknown charset name.
    ASSERT_TRUE(converter.Known()) << c.charset;
    std::string out = "kept";
    EXPECT_FALSE(converter.AppendAsCp932(c.text, out)) << c.charset;
    // A failed conversion must not leave even a partial result behind.
    EXPECT_EQ(out, "kept");
  }
  EXPECT_FALSE(SystemCharsetToCp932("X-NO-SUCH-CHARSET").Known());
}

}  // namespace
}  // namespace ostrel::charset
