// tests/testutil/iconv.h -- glibc iconv as the reference the codecs are checked against.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::testutil {

// The bytes of `text` converted from the charset `from` to `to`, or nothing when iconv
// refuses any of it. Fails the test when iconv does not know the pair of charsets.
std::optional<std::string> Iconv(const char* from, const char* to, std::string_view text);

}  // namespace ostrel::testutil
