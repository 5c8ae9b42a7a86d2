// settings/value_forms.h -- how switches and numbers are written as text values and read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/filter_settings.h"

namespace ostrel::settings {

// ParseStoredNumber()
//
// A stored number or switch: decimal with an optional "+" or "-", or hexadecimal after "0x" or
// "0X" when the text is longer than two characters. Nothing for anything else, blanks included,
// and for a value outside the signed 32-bit range. Examples: "-12" -> -12, "0x1F" -> 31,
// "0x" -> nothing, "12a" -> nothing.
std::optional<std::int32_t> ParseStoredNumber(std::string_view text);

// FormatStoredNumber()
//
// Decimal, with a leading "-" when negative.
std::string FormatStoredNumber(std::int32_t value);

// FormatStoredSwitch()
//
// "1" for true, "0" for false.
inline std::string FormatStoredSwitch(bool value) { return value ? "1" : "0"; }

// FormatField()
//
// The value of `field` in `record` as it is stored: a switch by FormatStoredSwitch(), a number
// by FormatStoredNumber(), a text as its bytes.
std::string FormatField(const engine::FilterSettingsRecord& record,
                        const engine::FilterField& field);

// ParseField()
//
// Sets `field` of `record` from its stored form: a switch from any stored number (nonzero is
// on), a number by ParseStoredNumber(), a text as its bytes. False, and `record` as it was,
// when the text is no number for a switch or number field.
bool ParseField(engine::FilterSettingsRecord& record, const engine::FilterField& field,
                std::string_view text);

}  // namespace ostrel::settings
