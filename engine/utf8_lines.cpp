#include "engine/utf8_lines.h"

#include "bytes/bytes.h"
#include "codec/mime.h"
#include "codec/utf8_text.h"
#include "engine/filter_settings.h"

namespace ostrel::engine {
namespace {

bool HoldsHighByte(std::string_view text) { return bytes::FirstHighByte(text) != text.size(); }

}  // namespace

std::optional<std::string_view> Utf8Lines::Converted(std::string_view read, bool ascii,
                                                     const codec::TAutoSjisConv& AutoSjisConv1) {
  // ASCII that the JIS steps leave alone is its own UTF-8, and a UTF-8 line stays as it is; so
  // does a line that does not convert.
  std::optional<std::string_view> line;
  if (FilterSettings.JisSjis && !ascii && !codec::IsUtf8Text(read)) {
    line = AutoSjisConv1.ConvertToUtf8(read, jis_steps_, converted_utf8_);
  }
  if (!FilterSettings.MIME_DECODE) return line;
  // Without MIMEALL a line with 8-bit bytes keeps its words, and a converted line tells so at
  // its first character: most converted lines go no further.
  const std::string_view text = line.value_or(read);
  if (!FilterSettings.MIMEALL && !ascii && HoldsHighByte(text)) return line;
  if (const auto decoded = DecodeWords(text)) return decoded;
  return line;
}

std::optional<std::string_view> Utf8Lines::DecodeWords(std::string_view line) {
  // Every word begins with "=?": a line without one is not copied.
  if (line.find("=?") == std::string_view::npos) return std::nullopt;
  decoded_.assign(line);
  if (FilterSettings.MIMEALL) {
    any_charset_words_.DecodeInPlace(decoded_);
    return decoded_;
  }
  codec::DecodeEncodedWordsInPlace(decoded_);
  if (decoded_ == line) return std::nullopt;
  return utf8_.Convert(decoded_);  // words UTF-8 cannot hold stay encoded
}

std::string SeparatorAsWritten() {
  std::string separator = FilterSettings.HonbunSep;
  if (FilterSettings.UTF8OUT && (FilterSettings.JisSjis || FilterSettings.MIME_DECODE)) {
    codec::SjisToUtf8InPlace(separator);  // as stored when it does not convert
  }
  return separator;
}

}  // namespace ostrel::engine
