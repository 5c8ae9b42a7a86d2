/*
 * Collects the offsets of one byte value in a text, by one of two scans chosen at run time.
 * AppendPositions() takes the vector scan where HasAvx2() allows it, else the memchr() one. Both
 * end in AppendRange(), which gives the vector scan its tail of fewer than 32 bytes.
 */
#include "engine/byte_positions.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define OSTREL_HAVE_AVX2_PATH 1
#endif

namespace ostrel::engine {
namespace {

// Positions count from origin, not begin: in a 70-byte text the vector scan's tail starts at 64,
// and a match three bytes into it is stored as 67.
void AppendRange(const char* begin, const char* end, const char* origin, char byte,
                 std::vector<std::uint32_t>& positions) {
  for (const char* at = begin; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, byte, static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    positions.push_back(static_cast<std::uint32_t>(at - origin));
  }
}

#ifdef OSTREL_HAVE_AVX2_PATH
// Compiled for AVX2 alone, so that the rest of the program runs on any x86-64.
__attribute__((target("avx2,bmi"))) void AppendPositionsAvx2(
    std::string_view text, char byte, std::vector<std::uint32_t>& positions) {
  const char* const origin = text.data();
  const std::size_t whole = text.size() - text.size() % 32;
  const __m256i wanted = _mm256_set1_epi8(byte);
  for (std::size_t offset = 0; offset < whole; offset += 32) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(origin + offset));
    // Bit i stands for the byte at offset + i, so at offset 32 a mask of 0b1010 gives positions 33
    // and 35, in rising order.
    auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, wanted)));
    while (mask != 0) {
      positions.push_back(static_cast<std::uint32_t>(offset + _tzcnt_u32(mask)));
      mask &= mask - 1;  // the lowest bit set, cleared
    }
  }
  AppendRange(origin + whole, origin + text.size(), origin, byte, positions);
}

bool HasAvx2() {
  // BMI is asked for too, because the vector scan uses _tzcnt_u32().
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
  return has;
}
#endif

}  // namespace

void AppendPositionsPlain(std::string_view text, char byte, std::vector<std::uint32_t>& positions) {
  AppendRange(text.data(), text.data() + text.size(), text.data(), byte, positions);
}

void AppendPositions(std::string_view text, char byte, std::vector<std::uint32_t>& positions) {
#ifdef OSTREL_HAVE_AVX2_PATH
  if (HasAvx2()) return AppendPositionsAvx2(text, byte, positions);
#endif
  AppendPositionsPlain(text, byte, positions);
}

}  // namespace ostrel::engine
