// What both Settings dialogs take from settings/dialog_tables.h: every text there has its
// English text, and a spin edit's text reads as the number it stands for.
#include "settings/dialog_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "i18n/english_texts.h"

namespace ostrel::settings::dialog {
namespace {

// Gathers the captions and tips into one flat list, so that a single loop can check them. The
// single texts are named by hand, so a new constant of that kind is checked once it is added here;
// new rows in the listed arrays come in through the loops.
std::vector<std::string_view> ShownTexts() {
  std::vector<std::string_view> texts = {
      kCaption,          kHeaderPagesLabel,    kFurtherNamesLabel, kSeparatorLabel,
      kSeparatorNote,    kSoundButtonCaption,  kPresetLabel,       kPresetNameTip,
      kAddPresetCaption, kDeletePresetCaption, kAddPresetTip,
  };
  for (const char* caption : kPageCaptions) texts.emplace_back(caption);
  for (const HeaderSwitch& row : kHeaderSwitches) texts.emplace_back(row.caption);
  for (const Switch& row : kOtherSwitches) texts.emplace_back(row.caption);
  for (const Switch& row : kExtensionSwitches) texts.emplace_back(row.caption);
  for (const RadioGroupTexts* group : {&kRG1, &kRG2, &kRG3}) {
    texts.emplace_back(group->caption);
    for (const char* item : group->items) {
      // A null slot in the item array holds no text, and a string_view must not be built from a
      // null pointer.
      if (item != nullptr) texts.emplace_back(item);
    }
  }
  return texts;
}

TEST(DialogTables, EveryJapaneseTextHasItsEnglishText) {
  for (std::string_view text : ShownTexts()) {
    // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative, so one such
    // byte marks the text as needing a translation.
    const bool ascii = std::ranges::all_of(text, [](char c) { return c >= 0; });
    if (!ascii) {
      EXPECT_TRUE(EnglishText(text).has_value()) << text;
    }
  }
}

TEST(DialogTables, ASpinEditTextIsItsNumberOrNought) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Blanks around a number are accepted, blanks inside it are not. "2147483648" is one above the
  // maximum and gives 0, not the maximum.
  const struct {
    std::string_view text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},           {" -3\t", -3},         {"+7", 7},         {"0", 0},
      {"2147483647", kMax}, {"-2147483648", kMin}, {"2147483648", 0}, {"", 0},
      {"abc", 0},           {"12abc", 0},          {"1 2", 0},        {"+-1", 0},
      {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SpinEditValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace ostrel::settings::dialog
