/*
 * Picks one converter from the charset's name when built and sends each later conversion to the
 * one the variant holds. The tables are asked first, so the system gets only names they do not
 * list.
 */
#include "charset/charset_to_cp932.h"

#include <optional>

namespace ostrel::charset {
namespace {

std::variant<TableCharset, SystemCharsetToCp932> ConverterFor(std::string_view name) {
  if (const std::optional<TableCharset> table = TableCharsetNamed(name)) return *table;
  return SystemCharsetToCp932(name);
}

}  // namespace

CharsetToCp932::CharsetToCp932(std::string_view name) : converter_(ConverterFor(name)) {}

bool CharsetToCp932::Known() const {
  const auto* system = std::get_if<SystemCharsetToCp932>(&converter_);
  // A name found in the tables needs no further check.
  return system == nullptr || system->Known();
}

bool CharsetToCp932::AppendAsCp932(std::string_view text, std::string& out) {
  if (auto* system = std::get_if<SystemCharsetToCp932>(&converter_)) {
    return system->AppendAsCp932(text, out);
  }
  // The qualifier reaches the free function; the bare name would find this member.
  return charset::AppendAsCp932(std::get<TableCharset>(converter_), text, out,
                                Cp932Form::kReadsBack);
}

bool CharsetToCp932::AppendAsUtf8(std::string_view text, std::string& out) {
  if (auto* system = std::get_if<SystemCharsetToCp932>(&converter_)) {
    return system->AppendAsUtf8(text, out);
  }
  return charset::AppendAsUtf8(std::get<TableCharset>(converter_), text, out);
}

}  // namespace ostrel::charset
