#include "codec/sjisconv.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "codec/internal/byte_at.h"

namespace ostrel::codec {
namespace {

using internal::ByteAt;

constexpr unsigned char kNul = 0x00;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kSo = 0x0E;
constexpr unsigned char kSi = 0x0F;
constexpr unsigned char kSub = 0x1A;
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kSs2 = 0x8E;

enum class TextClass { kJis, kEuc, kSjis };

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether one of the eight bytes is 0 (exact as a whole, which is all that is asked here).
constexpr std::uint64_t ZeroBytes(std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; }

// Whether one of the eight bytes is above 0x7F, NUL, SO, SI or ESC. All of them lie below
// 0x20 or above 0x7F, which one subtraction rules out for most words of text.
constexpr bool HasSpecialByte(std::uint64_t v) {
  if ((((v - 0x20 * kOnes) | v) & kHighBits) == 0) return false;
  return ((v & kHighBits) | ZeroBytes(v) | ZeroBytes((v | kOnes) ^ (0x0F * kOnes)) |  // SO, SI
          ZeroBytes(v ^ (kEsc * kOnes))) != 0;
}

// The bytes that make the steps do something in a text of the JIS class: above 0x7F, NUL, SO,
// SI and ESC. Eight bytes at a time: most lines are plain ASCII. The last word overlaps the
// one before it, or, in a text shorter than a word, is filled up with blanks.
bool IsPlainAscii(std::string_view text) {
  std::uint64_t v;
  if (text.size() < 8) {
    v = 0x20 * kOnes;
    std::memcpy(&v, text.data(), text.size());
    return !HasSpecialByte(v);
  }
  for (std::size_t i = 0; i + 8 < text.size(); i += 8) {
    std::memcpy(&v, text.data() + i, 8);
    if (HasSpecialByte(v)) return false;
  }
  std::memcpy(&v, text.data() + text.size() - 8, 8);
  return !HasSpecialByte(v);
}

// The position of the first byte above 0x7F, or the size of the text.
std::size_t FirstHighByte(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, text.data() + i, 8);
    if ((v & kHighBits) != 0) break;
  }
  while (i < text.size() && ByteAt(text, i) <= 0x7F) ++i;
  return i;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

// A high byte as the last byte of the scanned part, taking the bytes in pairs from the start,
// cannot be EUC.
bool EucPairsRunPastEnd(std::string_view scanned) {
  std::size_t i = 0;
  while (i < scanned.size()) {
    if (ByteAt(scanned, i) <= 0x7F) {
      ++i;
    } else if (i + 1 == scanned.size()) {
      return true;
    } else {
      i += 2;
    }
  }
  return false;
}

// How the class decision reads a byte.
enum class ScanKind : std::uint8_t { kOther, kEnd, kHigh };

constexpr std::array<ScanKind, 256> kScanKinds = [] {
  std::array<ScanKind, 256> kinds{};
  for (const unsigned char end : {kNul, kSub, kCr, kLf}) kinds[end] = ScanKind::kEnd;
  for (int b = 0x80; b <= 0xFF; ++b) kinds[b] = ScanKind::kHigh;
  return kinds;
}();

// The class is decided on the scanned part: the text before its first NUL, SUB, CR or LF.
TextClass DecideClass(std::string_view text) {
  TextClass text_class = TextClass::kJis;
  int kana_pair = 0;  // 1 after SS2, 2 once SS2 was followed by a katakana byte
  bool ss2_seen = false;
  // Only high bytes count, and the ones that lie behind the end of the scanned part do not.
  const std::size_t first_high = FirstHighByte(text);
  for (std::size_t i = 0; i < first_high; ++i) {
    if (kScanKinds[ByteAt(text, i)] == ScanKind::kEnd) return TextClass::kJis;
  }
  std::size_t end = first_high;
  for (; end < text.size(); ++end) {
    const unsigned char b = ByteAt(text, end);
    const ScanKind kind = kScanKinds[b];
    if (kind == ScanKind::kOther) continue;
    if (kind == ScanKind::kEnd) break;
    if (kana_pair != 2) kana_pair = kana_pair == 1 && InRange(b, 0xA1, 0xDF) ? 2 : 0;
    if (b == kSs2) {
      kana_pair = 1;
      ss2_seen = true;
    }
    text_class = TextClass::kEuc;
    if (InRange(b, 0x80, 0x9F) && b != kSs2) return TextClass::kSjis;  // final
  }
  if (text_class == TextClass::kEuc &&
      (EucPairsRunPastEnd(text.substr(0, end)) || (ss2_seen && kana_pair == 0))) {
    return TextClass::kSjis;
  }
  return text_class;
}

// Row and cell (either may lie outside 0x21..0x7E) to a Shift_JIS pair, with a signed offset:
// a cell below 0x21 in the first row gives a negative d, kept as the remainder.
void RowCellToSjis(unsigned char row, unsigned char cell, unsigned char& lead,
                   unsigned char& trail) {
  const int d = (row - 0x21) * 94 + (cell - 0x21);
  const int q = d / 188;  // truncates toward zero
  const int r = d % 188;
  int l = q + 0x81;
  if (l > 0x9F) l += 0x40;
  int t = r + 0x40;
  if (t > 0x7E) t += 1;
  lead = static_cast<unsigned char>(l & 0xFF);
  trail = static_cast<unsigned char>(t & 0xFF);
}

// The steps rewrite the working copy in place: bytes are read at `r` and written at `w <= r`,
// and a removed byte is one that is read and not written. So a removal closes up the whole
// rest of the text, LF bytes included: no text after a LF is lost.
struct InPlace {
  explicit InPlace(std::string& s)
      : bytes(reinterpret_cast<unsigned char*>(s.data())), size(s.size()) {}
  unsigned char* bytes;
  std::size_t size;
  std::size_t r = 0;
  std::size_t w = 0;
  bool HasNext() const { return r + 1 < size; }
  // The byte `k` places after the current one, or 0 past the end.
  unsigned char Ahead(std::size_t k) const {
    return ByteAt(std::string_view(reinterpret_cast<const char*>(bytes), size), r + k);
  }
  void ClearBit7Ahead(std::size_t k) {
    if (r + k < size) bytes[r + k] &= 0x7F;
  }
  void Put(unsigned char b) { bytes[w++] = b; }
};

// The flags are worked on as locals: writes through the byte pointer could alias them.
void RunJisSteps(std::string& work) {
  bool kanji = KanjiMode;
  bool kana = KanaMode;
  InPlace s(work);
  while (s.r < s.size) {
    const auto t = static_cast<unsigned char>(s.bytes[s.r] & 0x7F);
    if (t == kSo || t == kSi) {
      kana = t == kSo;
      kanji = false;
      ++s.r;
      continue;
    }
    if (t == kEsc) {
      s.ClearBit7Ahead(1);
      s.ClearBit7Ahead(2);
      const unsigned char next = s.Ahead(1);
      const unsigned char after = s.Ahead(2);
      bool matched = true;
      if (next == 0x24 && (after == 0x40 || after == 0x42)) {
        kanji = true;
        kana = false;
      } else if (next == 0x28 && (after == 0x42 || after == 0x48 || after == 0x4A)) {
        kanji = false;
        kana = false;
      } else if (next == 0x28 && after == 0x49) {
        kana = true;
        kanji = false;
      } else {
        matched = false;  // an ordinary byte from here on
      }
      if (matched) {
        s.r += 3;
        continue;
      }
    }
    if (!kanji) {
      s.Put(kana && InRange(t, 0x21, 0x5F) ? static_cast<unsigned char>(t | 0x80) : t);
      ++s.r;
    } else if (!InRange(t, 0x21, 0x7E) || !s.HasNext()) {
      s.Put(t);  // also a row without a cell at the end: it stays
      ++s.r;
    } else {
      unsigned char lead, trail;
      RowCellToSjis(t, s.Ahead(1), lead, trail);  // the cell keeps its bit 7
      s.Put(lead);
      s.Put(trail);
      s.r += 2;
    }
  }
  work.resize(s.w);
  KanjiMode = kanji;
  KanaMode = kana;
}

void RunEucSteps(std::string& work) {
  bool kana = KanaMode;
  InPlace s(work);
  while (s.r < s.size) {
    const unsigned char t = s.bytes[s.r];
    const unsigned char next = s.Ahead(1);
    // The common case first; none of the rules before it applies to such a byte.
    if (!kana && InRange(t, 0xA1, 0xFE) && s.HasNext()) {
      unsigned char lead, trail;
      RowCellToSjis(t & 0x7F, next & 0x7F, lead, trail);
      s.Put(lead);
      s.Put(trail);
      s.r += 2;
      continue;
    }
    const unsigned char after = s.Ahead(2);
    if (t == kEsc && next == 0x28 && (after == 0x49 || after == 0x4A)) {
      kana = after == 0x49;
      s.r += 3;
    } else if (t == kSo || t == kSi) {
      kana = t == kSo;
      ++s.r;
    } else if (kana) {
      s.Put(InRange(t, 0x21, 0x5F) ? static_cast<unsigned char>(t | 0x80) : t);
      ++s.r;
    } else if (t == kSs2 && InRange(next, 0xA1, 0xDF)) {
      s.Put(next);  // the katakana byte stands alone
      s.r += 2;
    } else if (InRange(t, 0xA1, 0xFE)) {
      s.Put(t);  // a row without a cell at the end stays as it is
      ++s.r;
    } else {
      s.Put(t & 0x7F);
      ++s.r;
    }
  }
  work.resize(s.w);
  KanaMode = kana;
}

}  // namespace

std::string TAutoSjisConv::Convert(std::string_view text) const {
  std::string work(text);
  ConvertInPlace(work);
  return work;
}

void TAutoSjisConv::ConvertInPlace(std::string& text) const {
  if (text.empty()) return;
  // With both flags off the JIS steps leave such a text as it is.
  if (!KanjiMode && !KanaMode && IsPlainAscii(text)) return;
  const TextClass text_class = DecideClass(text);
  text.resize(std::min(text.find('\0'), text.size()));
  switch (text_class) {
    case TextClass::kJis:
      RunJisSteps(text);
      break;
    case TextClass::kEuc:
      RunEucSteps(text);
      break;
    case TextClass::kSjis:
      break;
  }
}

}  // namespace ostrel::codec
