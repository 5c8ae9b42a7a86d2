// charset/charset_to_cp932.h -- a mail charset's text into CP932 or UTF-8: CP932 and EUC-JP-MS
// through the program's tables (table_charsets.h), every other charset through the system
// (system_charset.h).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "charset/system_charset.h"
#include "charset/table_charsets.h"

namespace ostrel::charset {

class CharsetToCp932 {
 public:
  // The converter from the charset `name` (any case).
  explicit CharsetToCp932(std::string_view name);

  // False when neither the tables nor the system know the charset.
  bool Known() const;

  // AppendAsCp932()
  //
  // Appends the characters of `text` as CP932; false, with `out` as it was, when the text is
  // malformed or holds a character CP932 cannot hold, or holds only as the bytes of another
  // (U+00A5 would read back as "\"): a mail's text never changes. Needs Known().
  [[nodiscard]] bool AppendAsCp932(std::string_view text, std::string& out);

  // AppendAsUtf8()
  //
  // Appends the characters of `text` as UTF-8; false, with `out` as it was, when the text is
  // malformed. Needs Known().
  [[nodiscard]] bool AppendAsUtf8(std::string_view text, std::string& out);

 private:
  std::variant<TableCharset, SystemCharsetToCp932> converter_;
};

}  // namespace ostrel::charset
