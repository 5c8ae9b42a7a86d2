#include <iconv.h>

#include <cerrno>

#include "charset/system_charset.h"

namespace ostrel::charset {

struct SystemCharsetToCp932::State {
  explicit State(iconv_t opened) : to_cp932(opened) {}
  ~State() { ::iconv_close(to_cp932); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  iconv_t to_cp932;
};

SystemCharsetToCp932::SystemCharsetToCp932(std::string_view name) {
  const iconv_t opened = ::iconv_open("CP932", std::string(name).c_str());
  if (opened != reinterpret_cast<iconv_t>(-1)) state_ = std::make_unique<State>(opened);
}

SystemCharsetToCp932::~SystemCharsetToCp932() = default;
SystemCharsetToCp932::SystemCharsetToCp932(SystemCharsetToCp932&&) noexcept = default;
SystemCharsetToCp932& SystemCharsetToCp932::operator=(SystemCharsetToCp932&&) noexcept = default;

bool SystemCharsetToCp932::AppendAsCp932(std::string_view text, std::string& out) {
  const iconv_t to_cp932 = state_->to_cp932;
  ::iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
  const std::size_t start = out.size();
  // CP932 takes at most two bytes for each byte of any charset's text, plus a little for a
  // shift state; E2BIG grows the room all the same.
  std::size_t used = start;
  out.resize(start + 2 * text.size() + 8);
  char* in = const_cast<char*>(text.data());  // iconv() does not write through it
  std::size_t in_left = text.size();
  for (bool flushing = false;;) {
    char* to = out.data() + used;
    std::size_t out_left = out.size() - used;
    const std::size_t done = flushing ? ::iconv(to_cp932, nullptr, nullptr, &to, &out_left)
                                      : ::iconv(to_cp932, &in, &in_left, &to, &out_left);
    used = static_cast<std::size_t>(to - out.data());
    if (done == static_cast<std::size_t>(-1) && errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A character CP932 cannot hold, a malformed text, or one that took a substitute.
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
