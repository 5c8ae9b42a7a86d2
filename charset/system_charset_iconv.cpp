#include <iconv.h>

#include <cerrno>

#include "charset/system_charset.h"

namespace ostrel::charset {

struct SystemCharsetToCp932::State {
  explicit State(iconv_t opened) : to_utf8(opened) {}
  ~State() { ::iconv_close(to_utf8); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  iconv_t to_utf8;
};

SystemCharsetToCp932::SystemCharsetToCp932(std::string_view name) {
  const iconv_t opened = ::iconv_open("UTF-8", std::string(name).c_str());
  if (opened != reinterpret_cast<iconv_t>(-1)) state_ = std::make_unique<State>(opened);
}

SystemCharsetToCp932::~SystemCharsetToCp932() = default;
SystemCharsetToCp932::SystemCharsetToCp932(SystemCharsetToCp932&&) noexcept = default;
SystemCharsetToCp932& SystemCharsetToCp932::operator=(SystemCharsetToCp932&&) noexcept = default;

bool SystemCharsetToCp932::AppendAsUtf8(std::string_view text, std::string& out) {
  const iconv_t to_utf8 = state_->to_utf8;
  ::iconv(to_utf8, nullptr, nullptr, nullptr, nullptr);
  // UTF-8 takes at most four bytes for each byte of any charset's text; E2BIG grows the room
  // all the same.
  const std::size_t start = out.size();
  std::size_t used = start;
  out.resize(start + 4 * text.size() + 8);
  char* in = const_cast<char*>(text.data());  // iconv() does not write through it
  std::size_t in_left = text.size();
  for (bool flushing = false;;) {
    char* to = out.data() + used;
    std::size_t out_left = out.size() - used;
    const std::size_t done = flushing ? ::iconv(to_utf8, nullptr, nullptr, &to, &out_left)
                                      : ::iconv(to_utf8, &in, &in_left, &to, &out_left);
    used = static_cast<std::size_t>(to - out.data());
    if (done == static_cast<std::size_t>(-1) && errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A malformed text, or one that took a substitute.
    if (done != 0) {
      out.resize(start);
      return false;
    }
    if (flushing) break;
    flushing = true;
  }
  out.resize(used);
  return true;
}

}  // namespace ostrel::charset
