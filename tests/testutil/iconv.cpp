/*
 * Wraps an iconv descriptor so that one opened conversion can serve many texts. Each call first
 * resets the shift state, so a text that failed halfway does not affect the next one.
 */
#include "tests/testutil/iconv.h"

#include <gtest/gtest.h>

namespace ostrel::testutil {
namespace {

const iconv_t kNotOpened = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

}  // namespace

// iconv_open takes the target charset first, the reverse of this constructor's order.
IconvReference::IconvReference(const char* from, const char* to) : cd_(::iconv_open(to, from)) {
  if (cd_ == kNotOpened) ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
}

IconvReference::~IconvReference() {
  if (cd_ != kNotOpened) ::iconv_close(cd_);
}

std::optional<std::string> IconvReference::operator()(std::string_view text) {
  if (cd_ == kNotOpened) return std::nullopt;
  ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  out_.resize(text.size() * 4 + 16);  // room for escapes and any expansion
  char* in_ptr = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out_ptr = out_.data();
  std::size_t out_left = out_.size();
  // The second call, without input, writes any closing shift sequence, such as ISO-2022-JP's
  // return to ASCII.
  if (::iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == kFailed ||
      ::iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == kFailed) {
    return std::nullopt;
  }
  return out_.substr(0, out_.size() - out_left);
}

std::optional<std::string> Iconv(const char* from, const char* to, std::string_view text) {
  return IconvReference(from, to)(text);
}

}  // namespace ostrel::testutil
