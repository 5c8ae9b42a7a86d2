#include "codec/internal/iconv_converter.h"

#include <cerrno>
#include <utility>

namespace ostrel::codec::internal {
namespace {

const iconv_t kUnknown = reinterpret_cast<iconv_t>(-1);  // iconv_open()'s failure

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
  if (handle_ != kUnknown) iconv_close(handle_);
}

IconvConverter::IconvConverter(IconvConverter&& other) noexcept
    : handle_(std::exchange(other.handle_, kUnknown)) {}

IconvConverter& IconvConverter::operator=(IconvConverter&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

bool IconvConverter::Known() const { return handle_ != kUnknown; }

bool IconvConverter::AppendConverted(std::string_view text, std::string& out) {
  if (!Known()) return false;
  iconv(handle_, nullptr, nullptr, nullptr, nullptr);
  const std::size_t start = out.size();
  // Room for four bytes for each byte of the text, plus a little for a shift state, suits
  // every charset a mail names; E2BIG grows the room all the same.
  std::size_t used = start;
  out.resize(start + 4 * text.size() + 8);
  // iconv does not write through its input pointer.
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  for (bool flushing = false;;) {
    char* at = out.data() + used;
    std::size_t out_left = out.size() - used;
    const std::size_t done = flushing ? iconv(handle_, nullptr, nullptr, &at, &out_left)
                                      : iconv(handle_, &in, &in_left, &at, &out_left);
    used = static_cast<std::size_t>(at - out.data());
    if (done == static_cast<std::size_t>(-1) && errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A character the target cannot hold, a malformed text, or one that took a substitute.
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

}  // namespace ostrel::codec::internal
