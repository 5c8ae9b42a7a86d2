// charset/system_charset.h -- the charsets the program has no table of, converted into UTF-8
// by the system: iconv on Linux (system_charset_iconv.cpp), the Windows code pages on Windows;
// into CP932 from there by the program's own table (system_charset.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ostrel::charset {

class SystemCharsetToCp932 {
 public:
  // The converter from the charset `name`, as a mail names it; Known() is false when the
  // system does not know the charset.
  explicit SystemCharsetToCp932(std::string_view name);
  ~SystemCharsetToCp932();
  SystemCharsetToCp932(SystemCharsetToCp932&&) noexcept;
  SystemCharsetToCp932& operator=(SystemCharsetToCp932&&) noexcept;

  bool Known() const { return state_ != nullptr; }

  // AppendAsCp932()
  //
  // Appends the characters of `text` as CP932; false, with `out` as it was, for a malformed
  // text, a character CP932 cannot hold or holds only as another's bytes (U+00A5 as 0x5C), or
  // one the system would replace. Needs Known().
  [[nodiscard]] bool AppendAsCp932(std::string_view text, std::string& out);

  // AppendAsUtf8()
  //
  // Appends the characters of `text` as UTF-8; false, with `out` as it was, for a malformed
  // text or one the system would replace. Needs Known().
  [[nodiscard]] bool AppendAsUtf8(std::string_view text, std::string& out);

 private:
  struct State;  // the system's converter
  std::unique_ptr<State> state_;
  std::string utf8_;  // the text at hand on its way to CP932, kept for its room
};

}  // namespace ostrel::charset
