#include "platform/sjis_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "bytes/bytes.h"

namespace ostrel::platform {
namespace {

// One iconv descriptor per direction, opened once; the conversions run on one thread at a time
// per descriptor, which thread_local guarantees.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { ::iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; false when some byte sequence does not convert.
  bool Convert(std::string_view in, std::string& out) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char buffer[256];
    while (in_left > 0) {
      char* out_ptr = buffer;
      std::size_t out_left = sizeof buffer;
      const std::size_t result = ::iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    if (::iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& ToSjis() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& FromSjis() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

}  // namespace

std::optional<std::string> Utf8ToSjis(std::string_view utf8, std::string* refused) {
  std::string out;
  out.reserve(utf8.size());
  if (ToSjis().Convert(utf8, out)) return out;
  if (refused != nullptr) {
    // Find the first character that does not convert, to name it.
    for (std::size_t i = 0; i < utf8.size();) {
      const std::size_t length = bytes::Utf8SequenceLength(utf8, i);
      std::string ignored;
      if (!ToSjis().Convert(utf8.substr(i, length), ignored)) {
        *refused = std::string(utf8.substr(i, length));
        break;
      }
      i += length;
    }
  }
  return std::nullopt;
}

std::optional<std::string> SjisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  if (FromSjis().Convert(sjis, out)) return out;
  return std::nullopt;
}

std::string SjisToUtf8Escaped(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  std::size_t i = 0;
  while (i < sjis.size()) {
    const bool pair =
        bytes::IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size();
    const std::size_t length = pair ? 2 : 1;
    if (FromSjis().Convert(sjis.substr(i, length), out)) {
      i += length;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(sjis[i]));
    out += escaped;
    ++i;
  }
  return out;
}

}  // namespace ostrel::platform
