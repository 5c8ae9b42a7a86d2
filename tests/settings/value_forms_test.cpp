/*
 * Table-driven checks of how settings values are read from and written to their stored text. They
 * start with bare numbers and switches, then move up to whole fields of a FilterSettingsRecord.
 * The field tests parse a text into a fresh record and format that field again, so the formatted
 * text shows what the record holds. A refused text must leave the field at its default.
 */
#include "settings/value_forms.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace ostrel::settings {
namespace {

struct Case {
  const char* why;
  const char* text;
  std::optional<std::int32_t> number;
};

// The limits come in pairs, one value at the edge and one just past it: 2147483647 is read and
// 2147483648 is refused. 0x80000000 is that same 2147483648, so it must be refused too, not
// wrapped round to the smallest number.
const Case kCases[] = {
    {"decimal", "42", 42},
    {"negative", "-17", -17},
    {"plus sign", "+5", 5},
    {"leading zeros", "007", 7},
    {"hex, lower x", "0x1f", 31},
    {"hex, upper X", "0X1F", 31},
    {"hex zero is false for a switch", "0x0", 0},
    {"largest", "2147483647", 2147483647},
    {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"largest hex", "0x7FFFFFFF", 2147483647},
    {"empty", "", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"trailing letter", "12a", std::nullopt},
    {"blank before", " 1", std::nullopt},
    {"blank after", "1 ", std::nullopt},
    {"sign only", "-", std::nullopt},
    {"two signs", "+-1", std::nullopt},
    {"0x alone is two characters, not hex", "0x", std::nullopt},
    {"hex digit missing", "0xg", std::nullopt},
    {"hex takes no sign", "0x-1", std::nullopt},
    {"signed hex", "-0x10", std::nullopt},
    {"beyond 32 bits", "2147483648", std::nullopt},
    {"below 32 bits", "-2147483649", std::nullopt},
    {"hex beyond the signed range", "0x80000000", std::nullopt},
};

TEST(ParseStoredNumber, ReadsDecimalAndHexOnly) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Both sides are optionals, so a refused text (no value) is never taken for a text that reads
    // as 0.
    EXPECT_EQ(ParseStoredNumber(c.text), c.number) << c.text;
  }
}

TEST(FormatStoredNumber, WritesWhatTheParserReadsBack) {
  for (std::int32_t value : {0, 1, -1, 2147483647, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(ParseStoredNumber(FormatStoredNumber(value)), value);
  }
  EXPECT_EQ(FormatStoredNumber(-5), "-5");
  EXPECT_EQ(FormatStoredSwitch(true), "1");
  EXPECT_EQ(FormatStoredSwitch(false), "0");
}

TEST(ParseField, ReadsEachKindFromItsStoredForm) {
  struct FieldCase {
    const char* field;
    std::string text;
    bool accepted;
    std::string formatted;  // FormatField() afterwards
  };
  using namespace std::string_literals;
  const FieldCase cases[] = {
      {"DATE", "0", true, "0"},
      {"DATE", "0x10", true, "1"},  // any nonzero number is on
      {"DATE", "on", false, "1"},   // the default stays
      {"SE1", "-7", true, "-7"},
      {"SE1", "0x1F", true, "31"},
      {"SE1", "", false, "1"},
      {"sonota1", "\x82\xA0\0 "s, true, "\x82\xA0\0 "s},  // bytes as they are, NUL included
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    // A new record per case keeps an accepted value from leaking into a later case that expects
    // the default.
    engine::FilterSettingsRecord record;
    const engine::FilterField& field = *engine::FindFilterField(c.field);
    EXPECT_EQ(ParseField(record, field, c.text), c.accepted);
    EXPECT_EQ(FormatField(record, field), c.formatted);
  }
}

TEST(FormatField, EveryFieldReadsBackWhatItWrites) {
  engine::FilterSettingsRecord changed;
  changed.DATE = false;
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negation would
  // not be an int constant either.
  changed.SE3 = -2147483647 - 1;
  // A two-byte Shift_JIS character whose second byte is the ASCII backslash; it must come back
  // unescaped and whole.
  changed.HonbunSep = "\x81\x5C";
  for (const engine::FilterField& field : engine::FilterFields()) {
    SCOPED_TRACE(field.name);
    engine::FilterSettingsRecord record;
    // Parsed into a default record, so the changed fields must really travel through their text.
    ASSERT_TRUE(ParseField(record, field, FormatField(changed, field)));
    EXPECT_EQ(FormatField(record, field), FormatField(changed, field));
  }
}

}  // namespace
}  // namespace ostrel::settings
