#include "codec/internal/cp932_utf8.h"

#include <algorithm>
#include <memory>
#include <string>

#include "bytes/bytes.h"
#include "charset/table_charsets.h"
#include "codec/internal/words.h"

namespace ostrel::codec::internal {
namespace {

Utf8Bytes Converted(std::string_view code) {
  std::string utf8;
  Utf8Bytes result;
  if (!charset::AppendCp932AsUtf8(code, utf8) || utf8.empty() ||
      utf8.size() > result.bytes.size()) {
    return result;
  }
  std::ranges::copy(utf8, result.bytes.begin());
  result.size = static_cast<std::uint8_t>(utf8.size());
  return result;
}

// A byte in 0x81..0xFC that is no character alone leads a pair.
std::unique_ptr<Cp932Utf8Table> MakeTable() {
  auto table = std::make_unique<Cp932Utf8Table>();
  for (std::size_t lead = 0; lead < 256; ++lead) {
    const char byte = static_cast<char>(lead);
    table->single[lead] = Converted({&byte, 1});
    if (lead < kFirstLead || lead > kLastLead || table->single[lead].size != 0) continue;
    table->single[lead].size = kLeadByte;
    for (std::size_t trail = 0; trail < 256; ++trail) {
      const std::array<char, 2> code = {byte, static_cast<char>(trail)};
      table->pair[(lead - kFirstLead) * 256 + trail] = Converted({code.data(), 2});
    }
  }
  return table;
}

// One character at `in`, whose next byte may be read whatever the character's length. The
// branch on its length is taken the same way character after character in most text, so the
// next character's bytes are read before this one's are looked up.
inline void PutCharacter(const Cp932Utf8Table& table, const unsigned char*& in, char*& out,
                         bool& unmapped) {
  if (__builtin_expect(table.LeadsAPair(in[0]), 1)) {
    PutUtf8(table.Pair(in[0], in[1]), out, unmapped);
    in += 2;
  } else {
    PutUtf8(table.Single(in[0]), out, unmapped);
    in += 1;
  }
}

// Writes four characters that each take three bytes, the bulk of Japanese text, at fixed
// places, so that no character's place waits on the look-up of the one before it as it does
// with PutUtf8(); each as a word of four, the next one over its fourth byte. False, with
// nothing written, when one of them is another length or no character.
inline bool PutFourWide(const Utf8Bytes& a, const Utf8Bytes& b, const Utf8Bytes& c,
                        const Utf8Bytes& d, char*& out) {
  constexpr std::size_t kWide = 3;
  if (((a.size ^ kWide) | (b.size ^ kWide) | (c.size ^ kWide) | (d.size ^ kWide)) != 0) {
    return false;
  }
  std::memcpy(out, &a, sizeof a);
  std::memcpy(out + kWide, &b, sizeof b);
  std::memcpy(out + 2 * kWide, &c, sizeof c);
  std::memcpy(out + 3 * kWide, &d, sizeof d);
  out += 4 * kWide;
  return true;
}

// Four pairs at `in`, which has eight bytes, when each takes three bytes of UTF-8. The lead
// bytes are tested together, in one branch: kLeadByte has every bit set, so the sizes of four
// bytes share it only when each of them leads a pair.
inline bool PutFourWidePairs(const Cp932Utf8Table& table, const unsigned char*& in, char*& out) {
  const auto size = [&table, in](std::size_t k) { return table.Single(in[k]).size; };
  const bool four_pairs = (size(0) & size(2) & size(4) & size(6)) == kLeadByte;
  if (!four_pairs || !PutFourWide(table.Pair(in[0], in[1]), table.Pair(in[2], in[3]),
                                  table.Pair(in[4], in[5]), table.Pair(in[6], in[7]), out)) {
    return false;
  }
  in += 8;
  return true;
}

}  // namespace

const Cp932Utf8Table& Cp932Utf8() {
  static const std::unique_ptr<Cp932Utf8Table> table = MakeTable();
  return *table;
}

char* WriteSjisAsUtf8(std::string_view sjis, char* out) {
  const Cp932Utf8Table& table = Cp932Utf8();
  const auto* in = reinterpret_cast<const unsigned char*>(sjis.data());
  const auto* const end = in + sjis.size();
  bool unmapped = false;
  while (end - in >= static_cast<std::ptrdiff_t>(kWord)) {
    const std::uint64_t word = LoadWord(in);
    if ((word & kHighBits) == 0) {  // a run of ASCII, eight bytes at a time
      std::memcpy(out, &word, kWord);
      in += kWord;
      out += kWord;
      continue;
    }
    if (PutFourWidePairs(table, in, out)) continue;
    // Four characters take at most the eight bytes there are.
    for (int k = 0; k < 4; ++k) PutCharacter(table, in, out, unmapped);
  }
  // The last few: a lead byte at the very end forms no character.
  while (end - in >= 2) PutCharacter(table, in, out, unmapped);
  if (in < end) {
    if (table.LeadsAPair(*in)) return nullptr;
    PutUtf8(table.Single(*in), out, unmapped);
  }
  return unmapped ? nullptr : out;
}

}  // namespace ostrel::codec::internal
