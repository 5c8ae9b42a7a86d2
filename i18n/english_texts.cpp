/*
 * Finds English texts by binary search in a sorted table built into the program, and lends that
 * lookup to the core's messages while an English MessageLanguage lives.
 */
#include "i18n/english_texts.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/message_text.h"

namespace ostrel {
namespace {

struct EnglishTextRow {
  std::string_view japanese;
  std::string_view english;
};

// By the Japanese text, in byte order.
constexpr std::array kEnglishTexts = std::to_array<EnglishTextRow>({
#include "english_texts.inc"
});

// EnglishText() searches by halves and would miss rows that are out of order, so a badly sorted
// table stops the build.
static_assert(std::ranges::is_sorted(kEnglishTexts, {}, &EnglishTextRow::japanese));

}  // namespace

std::optional<std::string_view> EnglishText(std::string_view japanese) {
  const auto* found =
      std::ranges::lower_bound(kEnglishTexts, japanese, {}, &EnglishTextRow::japanese);
  // lower_bound gives the first row not below the text, which may belong to another text, so the
  // key itself is compared.
  if (found == kEnglishTexts.end() || found->japanese != japanese) return std::nullopt;
  return found->english;
}

MessageLanguage::MessageLanguage(bool english) : english_(english) {
  if (!english_) return;
  InstallMessageTranslation([](std::string_view japanese) -> std::optional<std::string> {
    const std::optional<std::string_view> found = EnglishText(japanese);
    if (!found) return std::nullopt;
    return std::string(*found);
  });
}

MessageLanguage::~MessageLanguage() {
  if (english_) InstallMessageTranslation({});
}

}  // namespace ostrel
