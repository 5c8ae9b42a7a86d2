#include "charset/system_charset.h"

#include "charset/table_charsets.h"

namespace ostrel::charset {

// Through UTF-8, so that the program's own table makes the CP932 bytes on every platform.
bool SystemCharsetToCp932::AppendAsCp932(std::string_view text, std::string& out) {
  utf8_.clear();
  return AppendAsUtf8(text, utf8_) && AppendUtf8AsCp932(utf8_, out, Cp932Form::kReadsBack);
}

}  // namespace ostrel::charset
