#include "codec/sjisconv.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "bytes/bytes.h"
#include "codec/internal/byte_at.h"
#include "codec/internal/cp932_utf8.h"
#include "codec/internal/words.h"

namespace ostrel::codec {
namespace {

using internal::ByteAt;
using internal::BytesEqual;
using internal::kHighBits;
using internal::kOnes;
using internal::kWord;
using internal::LoadWord;
using internal::ZeroBytes;

constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kSo = 0x0E;
constexpr unsigned char kSi = 0x0F;
constexpr unsigned char kSub = 0x1A;
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kSs2 = 0x8E;

enum class TextClass { kJis, kEuc, kSjis };

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

// Nonzero when a byte lies below 0x20 or above 0x7F; when zero, none of the bytes looked for
// below is there.
constexpr std::uint64_t OutsideText(std::uint64_t v) {
  return ((v - 0x20 * kOnes) | v) & kHighBits;
}

constexpr bool AllBetween20And7F(std::uint64_t v) { return OutsideText(v) == 0; }

// Whether one of the eight bytes is above 0x7F, NUL, SO, SI or ESC: the bytes that make the
// JIS steps do something with both flags off, and NUL, which ends the scanned part.
//
// Two stages: a word of plain text, by far the most common, lies wholly in 0x20..0x7F and is
// let through by the first test, a subtraction and an OR; only a word with a byte outside that
// range pays for the exact test. There, `v | kOnes` sets bit 0 of every byte, which turns SO
// (0x0E) into SI (0x0F) and leaves SI as it is, and no other byte becomes 0x0F: one comparison
// with SI finds both.
constexpr bool HasSpecialByte(std::uint64_t v) {
  if (AllBetween20And7F(v)) return false;
  return ((v & kHighBits) | ZeroBytes(v) | BytesEqual(v | kOnes, kSi) | BytesEqual(v, kEsc)) != 0;
}

// Whether one of the eight bytes is above 0x7F or ends the scanned part (NUL, LF, CR, SUB);
// in two stages, as HasSpecialByte().
constexpr bool HasHighOrEndByte(std::uint64_t v) {
  if (AllBetween20And7F(v)) return false;
  return ((v & kHighBits) | ZeroBytes(v) | BytesEqual(v, kLf) | BytesEqual(v, kCr) |
          BytesEqual(v, kSub)) != 0;
}

// Whether all eight bytes, each below 0x80, lie in 0x21..0x7E: adding 0x5F sets bit 7 of a
// byte of at least 0x21, adding 1 sets none of a byte of at most 0x7E, and no sum carries into
// the next byte.
constexpr bool AllRowCellBytes(std::uint64_t low) {
  return ((low + 0x5F * kOnes) & kHighBits) == kHighBits && ((low + kOnes) & kHighBits) == 0;
}

// Whether all eight bytes lie in 0xA1..0xFE, the bytes of EUC pairs.
constexpr bool AllEucPairBytes(std::uint64_t v) {
  return (v & kHighBits) == kHighBits && AllRowCellBytes(v & ~kHighBits);
}

// Whether all eight bytes lie in 0x21..0x7E, the bytes of JIS pairs.
constexpr bool AllJisPairBytes(std::uint64_t v) {
  return (v & kHighBits) == 0 && AllRowCellBytes(v);
}

// Whether `text` holds one of the bytes that make the steps do something with both flags off
// (above 0x7F, SO, SI, ESC) or NUL, and else whether it holds `also`. Other control bytes
// (TAB, CR, LF) count as plain. The last word overlaps the one before it, or, in a text
// shorter than a word, is filled up with blanks, which are plain.
[[gnu::always_inline]] inline TAutoSjisConv::Scan ScanPlain(std::string_view text,
                                                            unsigned char also) {
  using enum TAutoSjisConv::Scan;
  bool also_seen = false;
  const auto special = [also, &also_seen](std::uint64_t v) {
    if (HasSpecialByte(v)) return true;
    also_seen |= BytesEqual(v, also) != 0;
    return false;
  };
  if (text.size() < kWord) {
    std::uint64_t v = 0x20 * kOnes;
    std::memcpy(&v, text.data(), text.size());
    if (special(v)) return kMayChange;
    return also_seen ? kAsIsWithAlso : kAsIs;
  }
  // Sixteen bytes per round, ruled out together when they are all plain text holding no byte
  // of `match`; the rounds that look for `also` end once it is seen, and the rest look for no
  // byte (the bytes of kHighBits match no plain byte).
  std::size_t i = 0;
  const auto rounds = [&](std::uint64_t match, bool until_also) {
    for (; i + 2 * kWord < text.size(); i += 2 * kWord) {
      const std::uint64_t a = LoadWord(text.data() + i);
      const std::uint64_t b = LoadWord(text.data() + i + kWord);
      if ((OutsideText(a) | OutsideText(b) | ZeroBytes(a ^ match) | ZeroBytes(b ^ match)) == 0) {
        continue;
      }
      if (special(a) || special(b)) return true;
      if (until_also && also_seen) {
        i += 2 * kWord;
        return false;
      }
    }
    return false;
  };
  if (rounds(also * kOnes, true) || (also_seen && rounds(kHighBits, false))) return kMayChange;
  if (i + kWord < text.size() && special(LoadWord(text.data() + i))) return kMayChange;
  if (special(LoadWord(text.data() + text.size() - kWord))) return kMayChange;
  return also_seen ? kAsIsWithAlso : kAsIs;
}

// With both flags off the JIS steps leave a plain text as it is (NUL is never plain). Inline
// where a text is converted next, so that the common plain text costs no call.
[[gnu::always_inline]] inline bool LeftAsIs(std::string_view text) {
  return text.empty() ||
         (!KanjiMode && !KanaMode && ScanPlain(text, 0) == TAutoSjisConv::Scan::kAsIs);
}

bool EndsScannedPart(unsigned char b) { return b == 0 || b == kLf || b == kCr || b == kSub; }

// The position of the first byte above 0x7F or that ends the scanned part, or the size.
std::size_t FirstHighOrEndByte(std::string_view text) {
  std::size_t i = 0;
  while (i + kWord <= text.size() && !HasHighOrEndByte(LoadWord(text.data() + i))) i += kWord;
  while (i < text.size() && ByteAt(text, i) <= 0x7F && !EndsScannedPart(ByteAt(text, i))) ++i;
  return i;
}

// The rules of the class decision that look at each high byte of the scanned part in turn.
class HighByteRules {
 public:
  // False once the class is Shift_JIS, which is final.
  bool Count(unsigned char b) {
    if (kana_pair_ != 2) kana_pair_ = kana_pair_ == 1 && InRange(b, 0xA1, 0xDF) ? 2 : 0;
    if (b == kSs2) {
      kana_pair_ = 1;
      ss2_seen_ = true;
    }
    return !InRange(b, 0x80, 0x9F) || b == kSs2;
  }
  // An SS2 whose next high byte is no katakana byte.
  bool SjisBySs2() const { return ss2_seen_ && kana_pair_ == 0; }

 private:
  int kana_pair_ = 0;  // 1 after SS2, 2 once SS2 was followed by a katakana byte
  bool ss2_seen_ = false;
};

// The class is decided on the scanned part: the text before its first NUL, SUB, CR or LF.
// Only its high bytes count, and an EUC text must hold them in pairs: the one walk over it
// takes a high byte together with the byte after it, and counts both.
TextClass DecideClass(std::string_view text) {
  HighByteRules rules;
  bool high_seen = false;
  std::size_t i = FirstHighOrEndByte(text);
  while (i < text.size()) {
    const unsigned char b = ByteAt(text, i);
    if (b <= 0x7F) {
      if (EndsScannedPart(b)) break;
      ++i;
      continue;
    }
    high_seen = true;
    if (!rules.Count(b)) return TextClass::kSjis;
    // Words of EUC pair bytes, four pairs each: once the first byte is counted, no byte of
    // the run changes the rules' state. None is SS2 or in 0x80..0x9F, and the kana-pair state
    // can leave 1 only at the first.
    if (i + kWord <= text.size() && AllEucPairBytes(LoadWord(text.data() + i))) {
      do {
        i += kWord;
      } while (i + kWord <= text.size() && AllEucPairBytes(LoadWord(text.data() + i)));
      continue;
    }
    const unsigned char next = ByteAt(text, i + 1);
    if (i + 1 == text.size() || EndsScannedPart(next) || (next > 0x7F && !rules.Count(next))) {
      return TextClass::kSjis;
    }
    i += 2;
  }
  if (!high_seen) return TextClass::kJis;
  return rules.SjisBySs2() ? TextClass::kSjis : TextClass::kEuc;
}

// Row and cell (either may lie outside 0x21..0x7E) to a Shift_JIS pair, with a signed offset:
// a cell below 0x21 in the first row gives a negative d, kept as the remainder.
constexpr void PairArithmetic(unsigned char row, unsigned char cell, unsigned char& lead,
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

// The pair arithmetic for a row and a cell in 0x21..0x7E, from two small tables: there d / 188
// is half the row's offset and d % 188 the cell's offset, plus 94 in every second row, so the
// lead byte depends on the row alone and the trail byte on the cell and the row's parity. The
// arithmetic fills the tables, and they are checked against it for every such pair at compile
// time.
struct PairTables {
  std::array<unsigned char, 128> lead_by_row{};
  std::array<std::array<unsigned char, 128>, 2> trail_by_cell{};  // by row % 2
};

constexpr PairTables kPairTables = [] {
  PairTables tables;
  unsigned char unused = 0;
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    PairArithmetic(static_cast<unsigned char>(row), 0x21, tables.lead_by_row[row], unused);
  }
  for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
    for (const unsigned row : {0x21u, 0x22u}) {
      PairArithmetic(static_cast<unsigned char>(row), static_cast<unsigned char>(cell), unused,
                     tables.trail_by_cell[row % 2][cell]);
    }
  }
  return tables;
}();

// For every row in 0x21..0x7E and every cell byte: the tables agree with the arithmetic where
// they apply, and the lead byte leads a Shift_JIS pair, so that the pair is read back as one
// character whatever byte comes after it.
constexpr bool PairTablesMatchTheArithmetic() {
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned cell = 0; cell <= 0xFF; ++cell) {
      unsigned char lead = 0, trail = 0;
      PairArithmetic(static_cast<unsigned char>(row), static_cast<unsigned char>(cell), lead,
                     trail);
      if (!bytes::IsSjisLeadByte(lead)) return false;
      if (cell >= 0x21 && cell <= 0x7E &&
          (lead != kPairTables.lead_by_row[row] ||
           trail != kPairTables.trail_by_cell[row % 2][cell])) {
        return false;
      }
    }
  }
  return true;
}
static_assert(PairTablesMatchTheArithmetic());

// Every caller's row lies in 0x21..0x7E.
void RowCellToSjis(unsigned char row, unsigned char cell, unsigned char& lead,
                   unsigned char& trail) {
  if (!InRange(cell, 0x21, 0x7E)) {
    PairArithmetic(row, cell, lead, trail);
    return;
  }
  lead = kPairTables.lead_by_row[row];
  trail = kPairTables.trail_by_cell[row % 2][cell];
}

// The steps write Shift_JIS over the text itself, at or before the byte they read: a removed
// byte is one that is read and not written, so a removal closes up the whole rest of the text,
// LF bytes included, and no text after a LF is lost.
class SjisOut {
 public:
  explicit SjisOut(std::string& text)
      : begin_(reinterpret_cast<unsigned char*>(text.data())), at_(begin_) {}
  void Byte(unsigned char b) { *at_++ = b; }
  void Pair(unsigned char row, unsigned char cell) {
    RowCellToSjis(row, cell, at_[0], at_[1]);
    at_ += 2;
  }
  // A row and a cell in 0x21..0x7E, which the tables take without a further test.
  void TablePair(unsigned char row, unsigned char cell) {
    at_[0] = kPairTables.lead_by_row[row];
    at_[1] = kPairTables.trail_by_cell[row % 2][cell];
    at_ += 2;
  }
  void Word(std::uint64_t v) {
    std::memcpy(at_, &v, kWord);
    at_ += kWord;
  }
  // The size of the text written.
  std::size_t Size() const { return static_cast<std::size_t>(at_ - begin_); }

 private:
  unsigned char* begin_;
  unsigned char* at_;
};

// The UTF-8 of every pair a row (0x21..0x7E) and any cell byte make: the UTF-8 that the
// Shift_JIS pair SjisOut writes for them reads as, so that the JIS and EUC-JP steps write UTF-8
// with one look-up a character.
constexpr std::size_t kRows = 0x7E - 0x21 + 1;
using RowCellUtf8Table = std::array<internal::Utf8Bytes, kRows * 256>;

std::unique_ptr<RowCellUtf8Table> MakeRowCellUtf8() {
  const internal::Cp932Utf8Table& cp932 = internal::Cp932Utf8();
  auto table = std::make_unique<RowCellUtf8Table>();
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned cell = 0; cell <= 0xFF; ++cell) {
      unsigned char lead = 0, trail = 0;
      RowCellToSjis(static_cast<unsigned char>(row), static_cast<unsigned char>(cell), lead, trail);
      // A lead byte that the page took as a character alone would leave its trail byte to
      // pair with what follows: no entry, and the pair does not convert.
      if (cp932.LeadsAPair(lead)) (*table)[(row - 0x21) * 256 + cell] = cp932.Pair(lead, trail);
    }
  }
  return table;
}

const RowCellUtf8Table& RowCellUtf8() {
  static const std::unique_ptr<RowCellUtf8Table> table = MakeRowCellUtf8();
  return *table;
}

// The steps write UTF-8 into storage of their own, with room for MostUtf8Bytes() of the text:
// the UTF-8 of the Shift_JIS that SjisOut would write, read back one character at a time. The
// text is left as it is (but for the bits the JIS steps clear).
class Utf8Out {
 public:
  explicit Utf8Out(char* at)
      : at_(at), row_cell_(RowCellUtf8().data()), cp932_(&internal::Cp932Utf8()) {}
  void Byte(unsigned char b) {
    if (b < 0x80) {
      *at_++ = static_cast<char>(b);
    } else if (cp932_->LeadsAPair(b)) {
      lead_byte_alone_ = true;  // it pairs with whatever byte comes next
    } else {
      internal::PutUtf8(cp932_->Single(b), at_, unmapped_);
    }
  }
  void Pair(unsigned char row, unsigned char cell) {
    internal::PutUtf8(row_cell_[(row - 0x21) * 256 + cell], at_, unmapped_);
  }
  void TablePair(unsigned char row, unsigned char cell) { Pair(row, cell); }
  void Word(std::uint64_t v) {
    std::memcpy(at_, &v, kWord);
    at_ += kWord;
  }
  // One past the UTF-8, or nullptr when a code formed no character.
  char* End() const { return unmapped_ ? nullptr : at_; }
  // A lead byte was written alone (a high byte in kana mode, or a row at the very end of an
  // EUC-JP text): what the text reads as then depends on the bytes around it, so End() holds
  // nothing.
  bool LeadByteAlone() const { return lead_byte_alone_; }

 private:
  char* at_;
  const internal::Utf8Bytes* row_cell_;
  const internal::Cp932Utf8Table* cp932_;
  bool unmapped_ = false;
  bool lead_byte_alone_ = false;
};

// The steps read the text at `r`, and write what it becomes to `out`. `Byte` is const for the
// steps that only read the text.
template <typename Out, typename Byte = unsigned char>
struct Steps {
  Steps(Byte* text, std::size_t text_size, Out o) : bytes(text), size(text_size), out(o) {}
  Byte* bytes;
  std::size_t size;
  std::size_t r = 0;
  Out out;
  bool HasNext() const { return r + 1 < size; }
  // The byte `k` places after the current one, or 0 past the end.
  unsigned char Ahead(std::size_t k) const {
    return ByteAt(std::string_view(reinterpret_cast<const char*>(bytes), size), r + k);
  }
  void ClearBit7Ahead(std::size_t k) {
    if (r + k < size) bytes[r + k] &= 0x7F;
  }
  void Put(unsigned char b) { out.Byte(b); }
  void PutPair(unsigned char row, unsigned char cell) {
    out.Pair(row, cell);
    r += 2;
  }
  // Converts four pairs at a time while `all_pair_bytes` passes the next eight bytes: with bit 7
  // cleared each of them lies in 0x21..0x7E.
  template <typename WordTest>
  void PutPairWordsWhile(WordTest all_pair_bytes) {
    while (r + kWord <= size) {
      unsigned char pairs[kWord];  // a copy: the writes may reach the word's first bytes
      std::memcpy(pairs, bytes + r, kWord);
      if (!all_pair_bytes(LoadWord(pairs))) return;
      for (std::size_t k = 0; k < kWord; k += 2) {
        out.TablePair(pairs[k] & 0x7F, pairs[k + 1] & 0x7F);
      }
      r += kWord;
    }
  }
  // Writes whole words that `is_plain` passes unchanged.
  template <typename WordTest>
  void CopyWordsWhile(WordTest is_plain) {
    while (r + kWord <= size) {
      const std::uint64_t v = LoadWord(bytes + r);
      if (!is_plain(v)) return;
      out.Word(v);
      r += kWord;
    }
  }
};

// The flags are worked on as locals: writes through the byte pointer could alias them.
template <typename Out>
Out RunJisSteps(std::string& work, Out out) {
  bool kanji = KanjiMode;
  bool kana = KanaMode;
  Steps<Out> s(reinterpret_cast<unsigned char*>(work.data()), work.size(), out);
  while (s.r < s.size) {
    auto t = static_cast<unsigned char>(s.bytes[s.r] & 0x7F);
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
      if (!kana) s.CopyWordsWhile([](std::uint64_t v) { return !HasSpecialByte(v); });
    } else if (!InRange(t, 0x21, 0x7E) || !s.HasNext()) {
      s.Put(t);  // also a row without a cell at the end: it stays
      ++s.r;
    } else {
      // A run of pairs, the bulk of a JIS line; the cell keeps its bit 7.
      do {
        s.PutPair(t, s.bytes[s.r + 1]);
        s.PutPairWordsWhile(AllJisPairBytes);
      } while (s.HasNext() && InRange(t = s.bytes[s.r] & 0x7F, 0x21, 0x7E));
    }
  }
  KanjiMode = kanji;
  KanaMode = kana;
  return s.out;
}

// The EUC-JP steps only read the text: SjisOut writes over it behind them.
template <typename Out>
Out RunEucSteps(std::string_view text, Out out) {
  bool kana = KanaMode;
  Steps<Out, const unsigned char> s(reinterpret_cast<const unsigned char*>(text.data()),
                                    text.size(), out);
  while (s.r < s.size) {
    const unsigned char t = s.bytes[s.r];
    const unsigned char next = s.Ahead(1);
    // The common case first; none of the rules before it applies to such a byte.
    if (!kana && InRange(t, 0xA1, 0xFE) && s.HasNext()) {
      unsigned char row = t;
      do {
        s.PutPair(row & 0x7F, s.bytes[s.r + 1] & 0x7F);
        s.PutPairWordsWhile(AllEucPairBytes);
      } while (s.HasNext() && InRange(row = s.bytes[s.r], 0xA1, 0xFE));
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
  KanaMode = kana;
  return s.out;
}

}  // namespace

std::string TAutoSjisConv::Convert(std::string_view text) const {
  std::string work(text);
  ConvertInPlace(work);
  return work;
}

bool TAutoSjisConv::LeavesAsIs(std::string_view text) const noexcept { return LeftAsIs(text); }

TAutoSjisConv::Scan TAutoSjisConv::ScanFor(std::string_view text, char also) const noexcept {
  if (text.empty()) return Scan::kAsIs;
  if (KanjiMode || KanaMode) return Scan::kMayChange;
  return ScanPlain(text, static_cast<unsigned char>(also));
}

void TAutoSjisConv::ConvertInPlace(std::string& text) const noexcept {
  if (LeftAsIs(text)) return;
  switch (DecideClass(text)) {
    case TextClass::kJis:
      text.resize(RunJisSteps(text, SjisOut(text)).Size());
      break;
    case TextClass::kEuc:
      text.resize(RunEucSteps(text, SjisOut(text)).Size());
      break;
    case TextClass::kSjis:
      break;
  }
}

std::optional<std::string_view> TAutoSjisConv::ConvertToUtf8(std::string_view text,
                                                             std::string& work,
                                                             std::string& storage) const {
  // Grown only: a smaller size would be filled again when a longer text comes.
  if (storage.size() < internal::MostUtf8Bytes(text.size())) {
    storage.resize(internal::MostUtf8Bytes(text.size()));
  }
  char* const begin = storage.data();
  char* end = nullptr;
  switch (DecideClass(text)) {
    case TextClass::kJis:  // the only steps that change the text as they read it
      work.assign(text);
      end = RunJisSteps(work, Utf8Out(begin)).End();
      break;
    case TextClass::kEuc: {
      const bool kana_before = KanaMode;
      const Utf8Out out = RunEucSteps(text, Utf8Out(begin));
      end = out.End();
      if (out.LeadByteAlone()) {  // rare: the two steps, in turn
        KanaMode = kana_before;
        work.assign(text);
        work.resize(RunEucSteps(work, SjisOut(work)).Size());
        end = internal::WriteSjisAsUtf8(work, begin);
      }
      break;
    }
    case TextClass::kSjis:
      end = internal::WriteSjisAsUtf8(text, begin);
      break;
  }
  if (end == nullptr) return std::nullopt;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace ostrel::codec
