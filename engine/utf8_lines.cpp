#include "engine/utf8_lines.h"

#include "bytes/bytes.h"
#include "codec/mime.h"
#include "codec/utf8_text.h"
#include "engine/filter_settings.h"

namespace ostrel::engine {
namespace {

bool HoldsHighByte(std::string_view text) { return bytes::FirstHighByte(text) != text.size(); }

}  // namespace

void Utf8Lines::ConvertInPlace(std::string& line, std::string_view read,
                               const codec::TAutoSjisConv& AutoSjisConv1) {
  if (FilterSettings.JisSjis) ToUtf8(line, read, AutoSjisConv1);
  if (FilterSettings.MIME_DECODE) DecodeWords(line);
}

void Utf8Lines::ToUtf8(std::string& line, std::string_view read,
                       const codec::TAutoSjisConv& AutoSjisConv1) {
  // ASCII that the JIS steps leave alone is its own UTF-8: one scan for the lines that come here
  // only for a "=".
  if (AutoSjisConv1.LeavesAsIs(read) || codec::IsUtf8Text(read)) return;
  if (const auto utf8 = AutoSjisConv1.ConvertToUtf8(line, converted_utf8_)) {
    line.assign(*utf8);
  } else {
    line.assign(read);
  }
}

void Utf8Lines::DecodeWords(std::string& line) {
  if (FilterSettings.MIMEALL) {
    any_charset_words_.DecodeInPlace(line);
    return;
  }
  // Every word begins with "=?": a line without one is not copied.
  if (line.find("=?") == std::string::npos || HoldsHighByte(line)) return;
  decoded_.assign(line);
  codec::DecodeEncodedWordsInPlace(decoded_);
  if (decoded_ == line) return;
  if (const auto utf8 = utf8_.Convert(decoded_)) line.assign(*utf8);
}

std::string SeparatorAsWritten() {
  std::string separator = FilterSettings.HonbunSep;
  if (FilterSettings.UTF8OUT && (FilterSettings.JisSjis || FilterSettings.MIME_DECODE)) {
    codec::SjisToUtf8InPlace(separator);  // as stored when it does not convert
  }
  return separator;
}

}  // namespace ostrel::engine
