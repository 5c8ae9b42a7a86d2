#include "platform/sjis_text.h"

#include <gtest/gtest.h>

#include "tests/testutil/bytes.h"

namespace ostrel::platform {
namespace {

using testutil::Bytes;
using testutil::Hex;

TEST(Utf8ToSjis, UsesTheWindowsTable) {
  EXPECT_EQ(Hex(Utf8ToSjis("a\\~").value()), "61 5C 7E");  // backslash and tilde stay ASCII
  EXPECT_EQ(Hex(Utf8ToSjis("あ①").value()), "82 A0 87 40");
  EXPECT_EQ(Utf8ToSjis("").value(), "");
}

TEST(Utf8ToSjis, RefusesWhatShiftJisCannotHold) {
  std::string refused;
  EXPECT_FALSE(Utf8ToSjis("ab𠮷c", &refused).has_value());
  EXPECT_EQ(refused, "𠮷");
  EXPECT_FALSE(Utf8ToSjis("é").has_value());
  // Bytes that are no UTF-8 are named alone, not with the character after them.
  EXPECT_FALSE(Utf8ToSjis(Bytes("61 80 42"), &refused).has_value());
  EXPECT_EQ(Hex(refused), "80");
  EXPECT_FALSE(Utf8ToSjis(Bytes("E3 81 42"), &refused).has_value());
  EXPECT_EQ(Hex(refused), "E3");
}

TEST(SjisToUtf8, ExactOrEscaped) {
  EXPECT_EQ(SjisToUtf8(Bytes("82 A0 5C")).value(), "あ\\");
  EXPECT_FALSE(SjisToUtf8(Bytes("82")).has_value());
  EXPECT_EQ(SjisToUtf8Escaped(Bytes("41 82 A0 FF 82")), "Aあ\\xFF\\x82");
}

}  // namespace
}  // namespace ostrel::platform
