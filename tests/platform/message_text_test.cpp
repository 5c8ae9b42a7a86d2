/*
 * Checks how message texts are looked up and filled in, and how the locale variables decide for
 * English. The fixture installs a table of translations, Message() finds the Japanese template in
 * it and then puts in the arguments, and TearDown() takes the table out again.
 */
#include "platform/message_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace ostrel {
namespace {

class MessageTest : public ::testing::Test {
 protected:
  // The installed translation outlives the fixture object, so a table left in place would reach
  // the tests that run later.
  void TearDown() override { InstallMessageTranslation({}); }

  void Translate(std::map<std::string, std::string> table) {
    // The table is captured by copy, because the parameter is gone when Message() calls this
    // lookup.
    InstallMessageTranslation([table](std::string_view japanese) -> std::optional<std::string> {
      const auto found = table.find(std::string(japanese));
      if (found == table.end()) return std::nullopt;
      return found->second;
    });
  }
};

TEST_F(MessageTest, WithoutATranslationTheJapaneseTextByteForByte) {
  EXPECT_EQ(Message("完了しました"), "完了しました");
  EXPECT_EQ(Message("保存先ファイル\r\n%1\r\nは既に存在します。", {"/a/b.txt"}),
            "保存先ファイル\r\n/a/b.txt\r\nは既に存在します。");
  // An argument is not searched for markers; a marker without its argument stays.
  EXPECT_EQ(Message("%1 と %2", {"100%2", "x"}), "100%2 と x");
  EXPECT_EQ(Message("%1 と %3 と 100%", {"a"}), "a と %3 と 100%");
}

TEST_F(MessageTest, TranslationLooksUpTheTemplateWithPlainLineBreaks) {
  Translate({{"完了しました", "Completed"},
             {"保存先ファイル\n%1\nは既に存在します。", "The output file\n%1\nexists already."}});
  EXPECT_EQ(Message("完了しました"), "Completed");
  // The template has CR LF and the table's key has LF, yet the entry is found; the LF of the
  // translation comes back as CR LF.
  EXPECT_EQ(Message("保存先ファイル\r\n%1\r\nは既に存在します。", {"/x"}),
            "The output file\r\n/x\r\nexists already.");
  EXPECT_EQ(Message("中断しました"), "中断しました") << "no entry: the Japanese text";
}

TEST(WantsEnglish, EnglishLocalesOnlyByTheFirstVariableSet) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    std::optional<bool> english;  // nothing: no variable decides
  };
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, nullptr, "en", true},
      {nullptr, nullptr, "en_GB", true},
      {nullptr, nullptr, "en@quot", true},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "C.UTF-8", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, "ja_JP.UTF-8", false},
      {nullptr, nullptr, "eng", false},
      {nullptr, nullptr, nullptr, std::nullopt},
      {"", "", "", std::nullopt},
      {"", "", "en_US.UTF-8", true},
      {"C", nullptr, "en_US.UTF-8", false},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", false},
      {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " +
                 (c.lc_messages ? c.lc_messages : "-") + " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(LocaleWantsEnglish(c.lc_all, c.lc_messages, c.lang), c.english);
    // Both functions read the variables alike; they differ where no variable decides, and there
    // "nothing" becomes false.
    EXPECT_EQ(WantsEnglish(c.lc_all, c.lc_messages, c.lang), c.english.value_or(false));
  }
}

}  // namespace
}  // namespace ostrel
