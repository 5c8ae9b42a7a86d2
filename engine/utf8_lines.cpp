#include "engine/utf8_lines.h"

#include <algorithm>

#include "codec/mime.h"
#include "codec/utf8_text.h"
#include "engine/filter_settings.h"

namespace ostrel::engine {
namespace {

bool HoldsHighByte(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return (c & 0x80) != 0; });
}

}  // namespace

void Utf8Lines::ConvertInPlace(std::string& line, std::string_view read,
                               const codec::TAutoSjisConv& AutoSjisConv1) {
  if (FilterSettings.JisSjis) ToUtf8(line, read, AutoSjisConv1);
  if (FilterSettings.MIME_DECODE) DecodeWords(line);
}

void Utf8Lines::ToUtf8(std::string& line, std::string_view read,
                       const codec::TAutoSjisConv& AutoSjisConv1) {
  // Valid UTF-8 with 8-bit bytes is UTF-8 text, not JIS, EUC-JP or Shift_JIS.
  if (HoldsHighByte(read) && read.find('\x1B') == std::string_view::npos &&
      codec::IsValidUtf8(read)) {
    return;
  }
  AutoSjisConv1.ConvertInPlace(line);
  if (codec::SjisToUtf8(line, utf8_)) {
    line.swap(utf8_);
  } else {
    line.assign(read);
  }
}

void Utf8Lines::DecodeWords(std::string& line) {
  if (FilterSettings.MIMEALL) {
    any_charset_words_.DecodeInPlace(line);
    return;
  }
  if (HoldsHighByte(line)) return;
  decoded_.assign(line);
  codec::DecodeEncodedWordsInPlace(decoded_);
  if (decoded_ != line && codec::SjisToUtf8InPlace(decoded_)) line.swap(decoded_);
}

}  // namespace ostrel::engine
