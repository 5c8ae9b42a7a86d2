// tests/testutil/iconv.h -- glibc iconv as the reference the codecs and tables are checked
// against.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::testutil {

// One conversion, opened once, for a test that asks it many times. Fails the test when iconv
// does not know the pair of charsets.
class IconvReference {
 public:
  IconvReference(const char* from, const char* to);
  ~IconvReference();
  IconvReference(const IconvReference&) = delete;
  IconvReference& operator=(const IconvReference&) = delete;

  // The bytes of `text` converted, or nothing when iconv refuses any of it.
  std::optional<std::string> operator()(std::string_view text);

 private:
  iconv_t cd_;
  std::string out_;
};

// IconvReference(from, to)(text), for a single conversion.
std::optional<std::string> Iconv(const char* from, const char* to, std::string_view text);

}  // namespace ostrel::testutil
