/*
 * Converts settings between the typed fields of a record and their stored text. Both field
 * functions visit the member pointer that the field holds and choose the form by the member's type
 * at compile time. Numbers and switches share one strict parser, so what their formatters write
 * reads back as the same value.
 */
#include "settings/value_forms.h"

#include <charconv>
#include <type_traits>

namespace ostrel::settings {

std::optional<std::int32_t> ParseStoredNumber(std::string_view text) {
  int base = 10;
  // A bare "0x" stays decimal, where parsing stops at the "x" and the text is refused.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    // from_chars takes a "-" itself but would also take a second sign after "+".
    if (!text.empty() && text[0] == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // Stopping early means characters are left over, so "12a" yields 12 and is still refused; an
  // empty text or "2147483648" sets the error. Past this check the text is not empty, which makes
  // text[0] below valid.
  if (error != std::errc() || stop != end) return std::nullopt;
  // from_chars takes a "-" in hexadecimal too; a hexadecimal value is unsigned.
  if (base == 16 && text[0] == '-') return std::nullopt;
  return value;
}

std::string FormatStoredNumber(std::int32_t value) { return std::to_string(value); }

std::string FormatField(const engine::FilterSettingsRecord& record,
                        const engine::FilterField& field) {
  return std::visit(
      [&record](auto member) -> std::string {
        const auto& value = record.*member;
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<Value, bool>) {
          return FormatStoredSwitch(value);
        } else {
          return FormatStoredNumber(value);
        }
      },
      field.member);
}

bool ParseField(engine::FilterSettingsRecord& record, const engine::FilterField& field,
                std::string_view text) {
  return std::visit(
      [&record, text](auto member) {
        auto& value = record.*member;
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          value = text;
          return true;
        } else {
          const std::optional<std::int32_t> number = ParseStoredNumber(text);
          // Leaves before anything is assigned, so the field keeps its old value.
          if (!number) return false;
          if constexpr (std::is_same_v<Value, bool>) {
            value = *number != 0;
          } else {
            value = *number;
          }
          return true;
        }
      },
      field.member);
}

}  // namespace ostrel::settings
