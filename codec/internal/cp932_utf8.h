// codec/internal/cp932_utf8.h -- the UTF-8 of every code of code page 932, looked up by its
// bytes, and the Shift_JIS to UTF-8 writer that reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ostrel::codec::internal {

// A character's UTF-8 bytes, at most three for code page 932 (all of it lies in the BMP); size
// 0 for a code that is no character, kLeadByte for the first byte of a pair.
struct Utf8Bytes {
  std::array<char, 3> bytes{};
  std::uint8_t size = 0;
};

static_assert(sizeof(Utf8Bytes) == 4, "a character is copied as one word of four bytes");

inline constexpr std::uint8_t kLeadByte = 0xFF;
inline constexpr std::size_t kFirstLead = 0x81;
inline constexpr std::size_t kLastLead = 0xFC;

// Every code of the page, asked of the program's CP932 table (charset/table_charsets.h) once:
// a text then costs a look-up per character, where the table's decoder would cost a call. A
// byte's own entry also says whether it leads a pair, and a pair is looked up by its two bytes
// as they stand, every trail byte included, so that no range is tested per character.
struct Cp932Utf8Table {
  std::array<Utf8Bytes, 256> single;
  std::array<Utf8Bytes, (kLastLead - kFirstLead + 1) * 256> pair;

  bool LeadsAPair(unsigned char b) const { return single[b].size == kLeadByte; }
  const Utf8Bytes& Single(unsigned char b) const { return single[b]; }
  // `lead` is one that LeadsAPair().
  const Utf8Bytes& Pair(unsigned char lead, unsigned char trail) const {
    return pair[(lead - kFirstLead) * 256 + trail];
  }
};

// Made on first use, then shared by every thread.
const Cp932Utf8Table& Cp932Utf8();

// MostUtf8Bytes()
//
// The most bytes that the UTF-8 of `size` bytes of Shift_JIS, JIS or EUC-JP text takes, as
// the writers here write it: a byte gives at most three (half-width katakana one to three, a
// pair two to three), and a character is written as a word of four.
constexpr std::size_t MostUtf8Bytes(std::size_t size) { return size * 3 + 1; }

// PutUtf8()
//
// Writes `c` at `out` as one word and moves `out` past its bytes; `unmapped` is set for a code
// that is no character, without a branch.
inline void PutUtf8(const Utf8Bytes& c, char*& out, bool& unmapped) {
  std::memcpy(out, &c, sizeof c);
  out += c.size;
  unmapped |= c.size == 0;
}

// WriteSjisAsUtf8()
//
// The UTF-8 text of `sjis` at `out`, which has room for MostUtf8Bytes(); one past its end, or
// nullptr when a byte forms no character (also a lead byte at the very end).
char* WriteSjisAsUtf8(std::string_view sjis, char* out);

}  // namespace ostrel::codec::internal
