#include "i18n/english_texts.h"

#include <gtest/gtest.h>

#include "platform/message_text.h"

namespace ostrel {
namespace {

// The table holds ostrel_en.ts as Qt reads it: entities decoded, line breaks and the blanks
// before them kept.
TEST(EnglishText, TheTranslationOfEachText) {
  EXPECT_EQ(EnglishText("出力ファイル"), "Output file");
  EXPECT_EQ(EnglishText("参照(&R)"), "B&rowse");
  EXPECT_EQ(EnglishText("mbox の \"From \" 行でメールを区切る"),
            "mbox \"From \" lines separate the mails");
  EXPECT_EQ(
      EnglishText("ファイル \n%1 を開けませんでした。\nこのファイルを開くプログラムがありません。"),
      "The file \n%1 could not be opened.\nNo program to open this file is installed.");
  EXPECT_EQ(EnglishText("出力ファイル "), std::nullopt);
  EXPECT_EQ(EnglishText("Output file"), std::nullopt);
  EXPECT_EQ(EnglishText(""), std::nullopt);
}

TEST(MessageLanguage, EnglishMessagesForItsLifetime) {
  const std::string_view japanese = "処理を中止しました: %1";
  {
    const MessageLanguage language(true);
    EXPECT_TRUE(language.English());
    EXPECT_EQ(Message(japanese, {"x"}), "Stopped: x");
    // A template written with CR LF finds its entry and keeps its line ends.
    EXPECT_EQ(
        Message("保存先ファイル \r\n%1 は既に存在します。\r\n保存先ファイルの最後に追加しますか？",
                {"a.txt"}),
        "The output file \r\na.txt exists already.\r\nAdd to the end of it?");
    EXPECT_EQ(Message("未翻訳の文"), "未翻訳の文");
  }
  EXPECT_EQ(Message(japanese, {"x"}), "処理を中止しました: x");
  const MessageLanguage japanese_language(false);
  EXPECT_FALSE(japanese_language.English());
  EXPECT_EQ(Message(japanese, {"x"}), "処理を中止しました: x");
}

}  // namespace
}  // namespace ostrel
