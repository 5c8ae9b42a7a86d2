/*
 * Checks wildcard matching of one name at a time, and the listing of a real folder by such a mask.
 * The table feeds MatchesMask pairs of name and mask; the folder test fills a temporary folder and
 * compares the names ListFolder returns, order included.
 */
#include "platform/folder_mask.h"

#include <gtest/gtest.h>

#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

constexpr MaskCase kMaskCases[] = {
    {"mail.txt", "*.*", true},
    {"README", "*.*", true},  // no dot, still every name
    {"mail.txt", "*.txt", true},
    {"MAIL.TXT", "*.txt", true},
    {"mail.txt", "*.TxT", true},
    {"mail.txt.bak", "*.txt", false},
    {"mail.log", "*.txt", false},
    {"a1.log", "a?.log", true},
    {"a12.log", "a?.log", false},
    {"aé.log", "a?.log", true},  // "?" is one character, not one byte
    {"x.log", "*.log*", true},
    {"abcabcabd", "*abd", true},
    {"", "*", true},
    {"a", "", false},
};

TEST(MatchesMask, WildcardsAndCase) {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches);
  }
}

TEST(ListFolder, SortsWithoutRegardToCase) {
  testutil::TempDir dir;
  for (const char* name : {"b.txt", "A.txt", "c.TXT", "a.log", ".d.txt"}) dir.Write(name, "");
  dir.Write("z.txt/inner", "");  // a folder named like a match
  EXPECT_EQ(ListFolder(dir.path(), "*.txt"), (std::vector<std::string>{"A.txt", "b.txt", "c.TXT"}));
  // ".d.txt" fits the mask yet is not listed, so a leading dot hides a name. "a.log" precedes
  // "A.txt" because l sorts before t once case is ignored.
  EXPECT_EQ(ListFolder(dir.path(), "*.*"),
            (std::vector<std::string>{"a.log", "A.txt", "b.txt", "c.TXT"}));
}

}  // namespace
}  // namespace ostrel::platform
