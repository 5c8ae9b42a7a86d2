// charset/charset_name.h -- charset names compared as iconv compares them.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::charset {

// CharsetNameKey()
//
// `name` in upper case without the bytes glibc's iconv_open() leaves out of a name (all but
// letters, digits and "_-.,:"), so that two names iconv takes for one are one key here.
//
// Example: CharsetNameKey("utf{8}") == "UTF8".
std::string CharsetNameKey(std::string_view name);

}  // namespace ostrel::charset
