/*
 * Turns text between the table charsets, Unicode code points and UTF-8, one character at a time. A
 * decoder (DecodeTree for the table charsets, DecodeUtf8() for UTF-8) hands each code point to a
 * callback, which appends CP932 or UTF-8 bytes; a false from either side stops the walk.
 * AppendOrRestore() wraps the walk, so a caller gets the whole text or an unchanged output. The
 * trees and the encoder are built from the run tables at first use and only read afterwards.
 */
#include "charset/table_charsets.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "charset/charset_name.h"

namespace ostrel::charset {
namespace {

using namespace std::literals;

// Byte codes first, first + 1, ... (one to three bytes, big-endian) and the code points they
// decode to.
struct CodeRun {
  std::uint32_t first;
  std::u16string_view points;
};

// Sets the CP932 code of `point` over the one the runs give; `point` indexes a table of 0x10000
// entries and has to stay below that.
struct EncodeException {
  char32_t point;
  std::uint16_t cp932;
};

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "charset/charset_tables.inc"

constexpr std::size_t UnitLength(std::uint32_t code) {
  return code < 0x100 ? 1 : code < 0x10000 ? 2 : 3;
}

// Byte sequences to code points. Node 0 reads a character's first byte; an entry holds a code
// point, or the node that reads the next byte, or neither: no character starts so.
class DecodeTree {
 public:
  explicit DecodeTree(std::span<const CodeRun> runs) : nodes_(1) {
    for (const CodeRun& run : runs) {
      for (std::uint32_t k = 0; k < run.points.size(); ++k) Add(run.first + k, run.points[k]);
    }
  }

  // Calls emit(point) for each character of `bytes`; false at the first sequence that is none.
  template <class Emit>
  bool Decode(std::string_view bytes, Emit&& emit) const {
    std::uint32_t node = 0;
    for (const char c : bytes) {
      const std::uint32_t entry = nodes_[node][static_cast<unsigned char>(c)];
      // The flag keeps U+0000 apart from an empty entry, which is 0. In CP932, 0x82 leads to a
      // node and 0xA0 there gives U+3042.
      if ((entry & kPoint) != 0) {
        if (!emit(static_cast<char32_t>(entry & kValue))) return false;
        node = 0;
      } else if ((entry & kNode) != 0) {
        node = entry & kValue;
      } else {
        return false;
      }
    }
    // At any other node the text ended inside a character, as after a lone lead byte; empty text
    // passes.
    return node == 0;
  }

 private:
  static constexpr std::uint32_t kPoint = 1U << 30;
  static constexpr std::uint32_t kNode = 1U << 31;
  static constexpr std::uint32_t kValue = kPoint - 1;

  void Add(std::uint32_t code, char16_t point) {
    std::uint32_t node = 0;
    // Walks the leading bytes, adding nodes as needed: for 0x8FA2AF the shifts 16 and 8 pick 0x8F
    // and 0xA2, which leaves 0xAF for the point.
    for (std::size_t shift = 8 * (UnitLength(code) - 1); shift > 0; shift -= 8) {
      const std::size_t byte = (code >> shift) & 0xFF;
      if (nodes_[node][byte] == 0) {
        // The size before the append is the new node's index. Indexes stay good when the vector
        // moves its nodes; a reference would not.
        nodes_[node][byte] = kNode | static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
      }
      node = nodes_[node][byte] & kValue;
    }
    nodes_[node][code & 0xFF] = kPoint | point;
  }

  std::vector<std::array<std::uint32_t, 256>> nodes_;
};

// Code points to CP932: the first byte code that decodes to each, but for iconv's exceptions.
class Cp932Encoder {
 public:
  Cp932Encoder() {
    codes_.fill(kNoCode);
    for (const CodeRun& run : kCp932Runs) {
      for (std::size_t k = 0; k < run.points.size(); ++k) {
        std::uint16_t& code = codes_[run.points[k]];
        // A character with several codes keeps the one listed first, so the order of the runs
        // decides what is written.
        if (code == kNoCode) code = static_cast<std::uint16_t>(run.first + k);
      }
    }
    // What the decoder makes of each code; a code listed twice takes its last point, as in
    // DecodeTree::Add().
    std::vector<char32_t> point_of_code(0x10000, kNoPoint);
    for (const CodeRun& run : kCp932Runs) {
      for (std::size_t k = 0; k < run.points.size(); ++k)
        point_of_code[run.first + k] = run.points[k];
    }
    for (const EncodeException& exception : kCp932EncodeExceptions) {
      codes_[exception.point] = exception.cp932;
      // An exception that only picks another code of the same character is not marked, as it still
      // decodes to `point`.
      reads_back_as_another_[exception.point] = point_of_code[exception.cp932] != exception.point;
    }
    // Comes last, so that a range wins over a run or an exception. Points past the table are left
    // to EncodesToNothing().
    for (const CodePointRange& range : kCp932EncodesToNothing) {
      for (char32_t point = range.first; point <= range.last && point < codes_.size(); ++point) {
        codes_[point] = kNothing;
      }
    }
  }

  // True can mean that nothing was written: kAsIconv drops the characters of
  // kCp932EncodesToNothing and goes on, where kReadsBack fails.
  bool Append(char32_t point, Cp932Form form, std::string& out) const {
    const bool any_code = form == Cp932Form::kAsIconv;
    if (point >= codes_.size()) return any_code && EncodesToNothing(point);
    const std::uint16_t code = codes_[point];
    if (code == kNoCode) return false;
    if (code == kNothing) return any_code;
    if (!any_code && reads_back_as_another_[point]) return false;
    if (code >= 0x100) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    return true;
  }

 private:
  // Neither is a CP932 code: no trail byte is 0xFE or 0xFF.
  static constexpr std::uint16_t kNoCode = 0xFFFF;
  static constexpr std::uint16_t kNothing = 0xFFFE;
  static constexpr char32_t kNoPoint = 0xFFFFFFFF;

  static bool EncodesToNothing(char32_t point) {
    for (const CodePointRange& range : kCp932EncodesToNothing) {
      if (point >= range.first && point <= range.last) return true;
    }
    return false;
  }

  std::array<std::uint16_t, 0x10000> codes_;
  std::bitset<0x10000> reads_back_as_another_;  // U+00A5 is 0x5C, which reads back as "\\"
};

// Built at the first use, once for all threads.
const DecodeTree& Decoder(TableCharset charset) {
  static const DecodeTree cp932(kCp932Runs);
  static const DecodeTree euc_jp_ms(kEucJpMsRuns);
  return charset == TableCharset::kCp932 ? cp932 : euc_jp_ms;
}

const Cp932Encoder& Encoder() {
  static const Cp932Encoder encoder;
  return encoder;
}

// U+3042 takes the three-byte path and comes out as 0xE3 0x81 0x82.
void AppendUtf8(char32_t point, std::string& out) {
  if (point < 0x80) {
    out += static_cast<char>(point);
    return;
  }
  if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
  } else {
    if (point < 0x10000) {
      out += static_cast<char>(0xE0 | point >> 12);
    } else {
      out += static_cast<char>(0xF0 | point >> 18);
      out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    }
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
  }
  out += static_cast<char>(0x80 | (point & 0x3F));
}

// Calls emit(point) for each character of strict UTF-8 `text`; false at the first sequence
// that is none.
template <class Emit>
bool DecodeUtf8(std::string_view text, Emit&& emit) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;  // below it the form is overlong
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      point = lead & 0x1FU;
      least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      point = lead & 0x0FU;
      least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      point = lead & 0x07U;
      least = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3FU);
    }
    // 0xE0 0x80 0x80 gives 0, below 0x800; 0xED 0xA0 0x80 gives the surrogate U+D800; 0xF4 0x90
    // 0x80 0x80 gives 0x110000, past the last code point.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return false;
    if (!emit(point)) return false;
    i += length;
  }
  return true;
}

// Runs `convert` (which appends to `out`); on failure `out` is put back as it was.
template <class Convert>
bool AppendOrRestore(std::string& out, Convert&& convert) {
  // `convert` may only add to the end: cutting back to the old size undoes nothing else.
  const std::size_t start = out.size();
  if (convert()) return true;
  out.resize(start);
  return false;
}

}  // namespace

std::optional<TableCharset> TableCharsetNamed(std::string_view name) {
  // The names below are compared with this key, so they have to be in upper case: "eucJP-ms"
  // becomes "EUCJP-MS" and matches. Plain "Shift_JIS" and "EUC-JP" are not listed and give
  // nullopt.
  const std::string key = CharsetNameKey(name);
  for (const std::string_view cp932 :
       {"CP932", "MS932", "WINDOWS-31J", "CSWINDOWS31J", "SJIS-OPEN", "SJIS-WIN"}) {
    if (key == cp932) return TableCharset::kCp932;
  }
  for (const std::string_view euc : {"EUC-JP-MS", "EUCJP-MS", "EUCJP-OPEN", "EUCJP-WIN"}) {
    if (key == euc) return TableCharset::kEucJpMs;
  }
  return std::nullopt;
}

bool AppendAsCp932(TableCharset from, std::string_view text, std::string& out, Cp932Form form) {
  const Cp932Encoder& encoder = Encoder();
  return AppendOrRestore(out, [&] {
    return Decoder(from).Decode(text,
                                [&](char32_t point) { return encoder.Append(point, form, out); });
  });
}

bool AppendAsUtf8(TableCharset from, std::string_view text, std::string& out) {
  return AppendOrRestore(out, [&] {
    return Decoder(from).Decode(text, [&](char32_t point) {
      AppendUtf8(point, out);
      return true;
    });
  });
}

bool AppendCp932AsUtf8(std::string_view cp932, std::string& out) {
  return AppendAsUtf8(TableCharset::kCp932, cp932, out);
}

bool AppendUtf8AsCp932(std::string_view utf8, std::string& out, Cp932Form form) {
  const Cp932Encoder& encoder = Encoder();
  // With kReadsBack, "a" followed by U+00A5 writes the "a", fails on the second character and is
  // cut back; kAsIconv writes 0x61 0x5C.
  return AppendOrRestore(out, [&] {
    return DecodeUtf8(utf8, [&](char32_t point) { return encoder.Append(point, form, out); });
  });
}

}  // namespace ostrel::charset
