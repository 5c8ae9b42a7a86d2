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
  // ASCII that the JIS steps leave alone is its own UTF-8.
  std::optional<std::string_view> line;
  if (FilterSettings.JisSjis && !ascii) line = ToUtf8(read, AutoSjisConv1);
  if (FilterSettings.MIME_DECODE) {
    if (const auto decoded = DecodeWords(line.value_or(read), ascii)) line = decoded;
  }
  return line;
}

std::optional<std::string_view> Utf8Lines::ToUtf8(std::string_view read,
                                                  const codec::TAutoSjisConv& AutoSjisConv1) {
  // A line that does not convert stays as it was read.
  if (!codec::RefusedAsUtf8Early(read) && codec::IsUtf8Text(read)) return std::nullopt;
  return AutoSjisConv1.ConvertToUtf8(read, jis_steps_, converted_utf8_);
}

std::optional<std::string_view> Utf8Lines::DecodeWords(std::string_view line, bool ascii) {
  // Every word begins with "=?": a line without one is not copied. Without MIMEALL a line with
  // 8-bit bytes keeps its words, and a converted line tells so at its first character.
  if (!FilterSettings.MIMEALL && !ascii && HoldsHighByte(line)) return std::nullopt;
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
