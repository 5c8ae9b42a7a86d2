// codec/internal/words.h -- eight bytes of text at a time, for the scans that pass over runs of
// text that need no work.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bytes/bytes.h"

namespace ostrel::codec::internal {

using bytes::kHighBits;
using bytes::kOnes;
using bytes::kWord;

// The eight bytes at `at`, in whatever order the machine keeps them: the tests on words below
// treat every byte alike.
inline std::uint64_t LoadWord(const void* at) {
  std::uint64_t v;
  std::memcpy(&v, at, kWord);
  return v;
}

// ZeroBytes()
//
// Nonzero when one of the eight bytes is 0. Exact for the word as a whole, not for each byte:
// a borrow can mark a byte after a zero byte too.
constexpr std::uint64_t ZeroBytes(std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; }

// BytesEqual()
//
// Nonzero when one of the eight bytes equals `b`; exact as a whole, as ZeroBytes().
constexpr std::uint64_t BytesEqual(std::uint64_t v, unsigned char b) {
  return ZeroBytes(v ^ (b * kOnes));
}

// FirstMarked()
//
// The place, 0 to 7 in the order of memory, of the first byte whose bit 7 is set in `marks`,
// which is not 0. For the marks of ZeroBytes() and BytesEqual() too it is exact: a borrow marks
// only bytes above a true one, which on a little-endian machine lie after it.
constexpr std::size_t FirstMarked(std::uint64_t marks) {
  static_assert(std::endian::native == std::endian::little, "the words are read little-endian");
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace ostrel::codec::internal
