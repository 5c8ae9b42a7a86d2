#include "engine/byte_positions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ostrel::engine {
namespace {

std::vector<std::uint32_t> EachByte(std::string_view text, char byte) {
  std::vector<std::uint32_t> positions;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == byte) positions.push_back(static_cast<std::uint32_t>(i));
  }
  return positions;
}

// Texts of every length around the 32-byte steps, from none of the byte to nothing else, at
// every alignment: both ways find what a byte-by-byte look finds, after what was there.
TEST(AppendPositions, FindsWhatEachByteLookFinds) {
  std::mt19937 random(14);
  const std::string buffer_bytes =
      "\r\n\x1A"
      "a\x82\xFF";
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    const std::size_t length = random() % 130;
    const std::size_t alignment = random() % 32;
    const std::size_t density = random() % 5;  // 0: no line ends, 4: only line ends
    std::string buffer(alignment + length, 'x');
    for (std::size_t i = alignment; i < buffer.size(); ++i) {
      buffer[i] = random() % 4 < density ? (random() % 2 ? '\r' : '\n')
                                         : buffer_bytes[random() % buffer_bytes.size()];
    }
    const std::string_view text = std::string_view(buffer).substr(alignment);
    for (const char byte : {'\r', '\n'}) {
      std::vector<std::uint32_t> expected = {7};
      for (const std::uint32_t at : EachByte(text, byte)) expected.push_back(at);
      std::vector<std::uint32_t> fast = {7};
      std::vector<std::uint32_t> plain = {7};
      AppendPositions(text, byte, fast);
      AppendPositionsPlain(text, byte, plain);
      EXPECT_EQ(fast, expected);
      EXPECT_EQ(plain, expected);
    }
  }
}

TEST(AppendPositions, AWholeBlockOfLineEnds) {
  const std::string text(1 << 16, '\n');
  std::vector<std::uint32_t> positions;
  AppendPositions(text, '\n', positions);
  EXPECT_EQ(positions, EachByte(text, '\n'));
}

}  // namespace
}  // namespace ostrel::engine
