#include "codec/rfc2047.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>

#include "bytes/bytes.h"
#include "codec/internal/line_break.h"
#include "codec/knjfnc.h"
#include "codec/mime.h"
#include "codec/utf8_text.h"

namespace ostrel::codec {
namespace {

constexpr std::uint8_t kPadding = 64;  // Base64Value("=")
// Far more charsets than a mail archive names; a file that names more converts them again.
constexpr std::size_t kMostConverters = 64;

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

bool IsEncodedTextByte(char c) { return c > 0x20 && c < 0x7F && c != '?'; }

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

// The text ends at its first byte that encoded text cannot hold, and only a "?=" there ends a
// word: no candidate reads past the next "?", so the candidates of a line together read it
// about once, however many fail.
std::optional<Word> WordAt(std::string_view line, std::size_t at) {
  const std::size_t charset_end = line.find('?', at + 2);
  if (charset_end == std::string_view::npos || charset_end + 2 >= line.size()) return std::nullopt;
  if (line[charset_end + 2] != '?') return std::nullopt;
  const std::size_t text_begin = charset_end + 3;
  const std::size_t text_end = static_cast<std::size_t>(
      std::find_if_not(line.begin() + static_cast<std::ptrdiff_t>(text_begin), line.end(),
                       IsEncodedTextByte) -
      line.begin());
  if (!line.substr(text_end).starts_with("?=")) return std::nullopt;
  Word word{line.substr(at + 2, charset_end - at - 2), line[charset_end + 1],
            line.substr(text_begin, text_end - text_begin), text_end + 2};
  if (!IsToken(word.charset)) return std::nullopt;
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

// Q text appended to `bytes`; false for an "=" without two hex digits after it.
bool DecodeQ(std::string_view text, std::string& bytes) {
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

bool Rfc2047Decoder::DecodeInPlace(std::string& line) {
  std::size_t at = NextWordStart(line, 0);
  if (at == std::string_view::npos) return true;
  result_.clear();
  std::size_t copied = 0;  // line[0, copied) is in result_ (or dropped)
  ask_at_ = kStopInterval;
  std::size_t alone_until = 0;  // the words before it decode one by one: their run did not
  bool after_decoded_word = false;
  bool any_decoded = false;
  while (at != std::string_view::npos) {
    if (Stopped(at)) return false;
    const std::optional<Word> word = WordAt(line, at);
    if (!word) {
      at = NextWordStart(line, at + 1);
      continue;
    }
    const std::string_view gap(line.data() + copied, at - copied);
    const bool gap_dropped = after_decoded_word && IsLinearWhiteSpace(gap);
    if (!gap_dropped) result_.append(gap);
    std::size_t end = word->end;
    if (at < alone_until) {
      after_decoded_word = AppendDecoded(word->charset, word->encoding, word->text);
    } else {
      const Run run = DecodeRun(line, at);
      if (run.stopped) return false;
      after_decoded_word = run.decoded;
      if (run.decoded) {
        end = run.end;
      } else if (run.words > 1) {
        alone_until = run.end;
        after_decoded_word = AppendDecoded(word->charset, word->encoding, word->text);
      }
    }
    if (after_decoded_word) {
      any_decoded = true;
    } else {
      if (gap_dropped) result_.append(gap);
      result_.append(line, at, word->end - at);
    }
    copied = end;
    at = NextWordStart(line, copied);
  }
  if (!any_decoded) return true;
  result_.append(line, copied);
  line.swap(result_);  // both keep their storage for the next lines
  return true;
}

// Mailers split a long text into words without regard to its characters, so a character's
// bytes may lie in two words: the bytes of adjacent words of one charset are one text, as
// Python's email package reads them. When the text of a run of words does not decode, its
// words go one by one.
Rfc2047Decoder::Run Rfc2047Decoder::DecodeRun(std::string_view line, std::size_t at) {
  const Word first = *WordAt(line, at);
  Run run{first.end, 1, false, false};
  bytes_.clear();
  if (!AppendBytes(first.encoding, first.text, bytes_)) return run;
  const std::string_view charset = first.charset.substr(0, first.charset.find('*'));
  for (std::size_t next = NextWordStart(line, run.end);
       next != std::string_view::npos && IsLinearWhiteSpace(line.substr(run.end, next - run.end));
       next = NextWordStart(line, run.end)) {
    if (Stopped(next)) {
      run.stopped = true;
      return run;
    }
    const std::optional<Word> word = WordAt(line, next);
    if (!word ||
        !EqualIgnoringAsciiCase(word->charset.substr(0, word->charset.find('*')), charset) ||
        !AppendBytes(word->encoding, word->text, bytes_)) {
      break;
    }
    run.end = word->end;
    ++run.words;
  }
  run.decoded = AppendText(charset);
  return run;
}

bool Rfc2047Decoder::Stopped(std::size_t at) {
  if (at < ask_at_) return false;
  ask_at_ = at + kStopInterval;
  return stop_ && stop_();
}

bool Rfc2047Decoder::AppendBytes(char encoding, std::string_view text, std::string& bytes) {
  const std::size_t start = bytes.size();
  switch (encoding) {
    case 'B':
    case 'b':
      if (!IsStrictBase64(text)) return false;
      bytes.append(text);
      bytes.resize(start + Base64DecodeInPlace(std::span(bytes).subspan(start)));
      return true;
    case 'Q':
    case 'q':
      if (DecodeQ(text, bytes)) return true;
      bytes.resize(start);
      return false;
    default:
      return false;
  }
}

bool Rfc2047Decoder::AppendDecoded(std::string_view charset, char encoding, std::string_view text) {
  bytes_.clear();
  return AppendBytes(encoding, text, bytes_) && AppendText(charset.substr(0, charset.find('*')));
}

bool Rfc2047Decoder::AppendText(std::string_view charset) {
  const std::size_t start = result_.size();
  if (!AppendConverted(charset)) return false;
  if (internal::HoldsALineBreak(std::string_view(result_).substr(start))) {
    result_.resize(start);
    return false;
  }
  return true;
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
  charset::CharsetToCp932& converter = ConverterFor(charset);
  if (!converter.Known()) return false;
  return output_ == Output::kUtf8 ? converter.AppendAsUtf8(bytes_, result_)
                                  : converter.AppendAsCp932(bytes_, result_);
}

// When a new charset finds every place taken, the converter used longest ago goes: so a
// file's charsets stay open however they alternate, as long as it names no more than
// kMostConverters.
charset::CharsetToCp932& Rfc2047Decoder::ConverterFor(std::string_view charset) {
  lowered_.assign(charset);
  std::ranges::transform(lowered_, lowered_.begin(), bytes::AsciiLower);
  ++uses_;
  if (const auto found = converters_.find(lowered_); found != converters_.end()) {
    found->second.last_use = uses_;
    return found->second.to_cp932;
  }
  if (converters_.size() == kMostConverters) {
    converters_.erase(std::ranges::min_element(
        converters_, {}, [](const auto& entry) { return entry.second.last_use; }));
  }
  const std::string name(IconvName(lowered_));
  const auto added = converters_.emplace(lowered_, Converter{charset::CharsetToCp932(name), uses_});
  return added.first->second.to_cp932;
}

}  // namespace ostrel::codec
