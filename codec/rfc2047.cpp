#include "codec/rfc2047.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "bytes/bytes.h"
#include "codec/knjfnc.h"
#include "codec/mime.h"
#include "codec/utf8_text.h"

namespace ostrel::codec {
namespace {

constexpr std::uint8_t kPadding = 64;                    // Base64Value("=")
const iconv_t kUnknown = reinterpret_cast<iconv_t>(-1);  // iconv_open()'s failure
constexpr std::size_t kMostConverters = 32;

using bytes::EqualIgnoringAsciiCase;
using bytes::HexDigitValue;

// A byte of an RFC 2047 token: printable ASCII but for the space and the especials. "*" is one
// too; it starts an RFC 2231 language.
constexpr std::array<bool, 256> kTokenBytes = [] {
  std::array<bool, 256> token{};
  for (unsigned c = 0x21; c < 0x7F; ++c) token[c] = true;
  for (const char c : std::string_view("()<>@,;:\"/[]?.="))
    token[static_cast<unsigned char>(c)] = false;
  return token;
}();

bool IsToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    return kTokenBytes[static_cast<unsigned char>(c)];
  });
}

bool IsEncodedText(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c > 0x20 && c < 0x7F && c != '?'; });
}

bool IsLinearWhiteSpace(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t'; });
}

// The parts of the encoded word that starts at `at`.
struct Word {
  std::string_view charset;
  char encoding;
  std::string_view text;
  std::size_t end;  // one past its "?="
};

std::optional<Word> WordAt(std::string_view line, std::size_t at) {
  const std::size_t charset_end = line.find('?', at + 2);
  if (charset_end == std::string_view::npos || charset_end + 2 >= line.size()) return std::nullopt;
  if (line[charset_end + 2] != '?') return std::nullopt;
  const std::size_t text_end = line.find("?=", charset_end + 3);
  if (text_end == std::string_view::npos) return std::nullopt;
  Word word{line.substr(at + 2, charset_end - at - 2), line[charset_end + 1],
            line.substr(charset_end + 3, text_end - charset_end - 3), text_end + 2};
  if (!IsToken(word.charset) || !IsEncodedText(word.text)) return std::nullopt;
  return word;
}

std::size_t NextWordStart(std::string_view line, std::size_t from) {
  while (from + 1 < line.size()) {
    const void* hit = std::memchr(line.data() + from, '=', line.size() - 1 - from);
    if (hit == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
    if (line[at + 1] == '?') return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

// Strict Base64: whole groups of four, "=" only as the last one or two bytes.
bool IsStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  return std::ranges::all_of(text.substr(0, text.size() - padding), [](char c) {
    return Base64Value(static_cast<unsigned char>(c)) < kPadding;
  });
}

// Q text into `bytes`; false for an "=" without two hex digits after it.
bool DecodeQ(std::string_view text, std::string& bytes) {
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      bytes += ' ';
    } else if (text[i] != '=') {
      bytes += text[i];
    } else {
      if (i + 2 >= text.size()) return false;
      const int high = HexDigitValue(text[i + 1]);
      const int low = HexDigitValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      bytes += static_cast<char>(high << 4 | low);
      i += 2;
    }
  }
  return true;
}

// The name iconv is asked for: Shift_JIS labels as CP932 and EUC-JP as its CP932 superset,
// since that is what Japanese mailers write under those names.
std::string_view IconvName(std::string_view lowered) {
  for (const std::string_view sjis : {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji",
                                      "csshiftjis", "windows-31j", "cp932", "ms932"}) {
    if (lowered == sjis) return "CP932";
  }
  for (const std::string_view euc : {"euc-jp", "eucjp", "x-euc-jp", "cseucpkdfmtjapanese"}) {
    if (lowered == euc) return "EUC-JP-MS";
  }
  return lowered;
}

}  // namespace

Rfc2047Decoder::~Rfc2047Decoder() {
  for (const Converter& converter : converters_) {
    if (converter.to_cp932 != kUnknown) iconv_close(converter.to_cp932);
  }
}

void Rfc2047Decoder::DecodeInPlace(std::string& line) {
  std::size_t at = NextWordStart(line, 0);
  if (at == std::string_view::npos) return;
  result_.clear();
  std::size_t copied = 0;  // line[0, copied) is in result_ (or dropped)
  bool after_decoded_word = false;
  bool any_decoded = false;
  while (at != std::string_view::npos) {
    const std::optional<Word> word = WordAt(line, at);
    if (!word) {
      at = NextWordStart(line, at + 1);
      continue;
    }
    const std::string_view gap(line.data() + copied, at - copied);
    const bool gap_dropped = after_decoded_word && IsLinearWhiteSpace(gap);
    if (!gap_dropped) result_.append(gap);
    after_decoded_word = AppendDecoded(word->charset, word->encoding, word->text);
    if (after_decoded_word) {
      any_decoded = true;
    } else {
      if (gap_dropped) result_.append(gap);
      result_.append(line, at, word->end - at);
    }
    copied = word->end;
    at = NextWordStart(line, copied);
  }
  if (!any_decoded) return;
  result_.append(line, copied);
  line.swap(result_);  // both keep their storage for the next lines
}

bool Rfc2047Decoder::AppendDecoded(std::string_view charset, char encoding, std::string_view text) {
  switch (encoding) {
    case 'B':
    case 'b':
      if (!IsStrictBase64(text)) return false;
      bytes_.assign(text);
      bytes_.resize(Base64DecodeInPlace(bytes_));
      break;
    case 'Q':
    case 'q':
      if (!DecodeQ(text, bytes_)) return false;
      break;
    default:
      return false;
  }
  return AppendConverted(charset.substr(0, charset.find('*')));
}

bool Rfc2047Decoder::AppendConverted(std::string_view charset) {
  if (EqualIgnoringAsciiCase("iso-2022-jp", charset)) {
    bytes_.resize(JisToSjisInPlace(bytes_));
    if (output_ == Output::kCp932) {
      result_.append(bytes_);
    } else {
      if (!SjisToUtf8(bytes_, utf8_)) return false;
      result_.append(utf8_);
    }
    return true;
  }
  const iconv_t to_cp932 = ConverterFor(charset);
  if (to_cp932 == kUnknown) return false;
  iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
  const std::size_t start = result_.size();
  // CP932 takes at most two bytes for each byte of any charset's text, plus a little for a
  // shift state; E2BIG grows the room all the same.
  std::size_t used = start;
  result_.resize(start + 2 * bytes_.size() + 8);
  char* in = bytes_.data();
  std::size_t in_left = bytes_.size();
  for (bool flushing = false;;) {
    char* out = result_.data() + used;
    std::size_t out_left = result_.size() - used;
    const std::size_t done = flushing ? iconv(to_cp932, nullptr, nullptr, &out, &out_left)
                                      : iconv(to_cp932, &in, &in_left, &out, &out_left);
    used = static_cast<std::size_t>(out - result_.data());
    if (done == static_cast<std::size_t>(-1) && errno == E2BIG) {
      result_.resize(result_.size() * 2);
      continue;
    }
    // A character CP932 cannot hold, a malformed text, or one that took a substitute.
    if (done != 0) {
      result_.resize(start);
      return false;
    }
    if (flushing) break;
    flushing = true;
  }
  result_.resize(used);
  return true;
}

iconv_t Rfc2047Decoder::ConverterFor(std::string_view charset) {
  for (const Converter& converter : converters_) {
    if (EqualIgnoringAsciiCase(converter.charset, charset)) return converter.to_cp932;
  }
  std::string lowered(charset);
  std::ranges::transform(lowered, lowered.begin(), bytes::AsciiLower);
  const std::string name(IconvName(lowered));
  // A mail may name any number of charsets; beyond a few the last one is reused.
  if (converters_.size() == kMostConverters) {
    if (converters_.back().to_cp932 != kUnknown) iconv_close(converters_.back().to_cp932);
    converters_.pop_back();
  }
  const char* output = output_ == Output::kUtf8 ? "UTF-8" : "CP932";
  converters_.push_back({std::move(lowered), iconv_open(output, name.c_str())});
  return converters_.back().to_cp932;
}

}  // namespace ostrel::codec
