/*
 * Checks in which portions a WriteBuffer hands its bytes on, and that their order is kept. A
 * callback stands in for the destination and records the size and content of each send, which are
 * compared after the flush.
 */
#include "platform/write_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace ostrel::platform {
namespace {

constexpr std::size_t kBlock = WriteBuffer::kBlockSize;

// Each row writes pieces of these sizes, then flushes; `sends` are the sizes handed on.
struct Case {
  const char* why;
  std::vector<std::size_t> writes;
  std::vector<std::size_t> sends;
};

TEST(WriteBuffer, HandsOnWholeBlocksAndLongWritesInOrder) {
  // Held bytes go out when the next write would pass kBlock: kBlock - 1 held and 2 more make
  // kBlock + 1, so kBlock - 1 is sent and the 2 wait for the flush.
  const Case cases[] = {
      {"nothing written: the flush still sends", {}, {0}},
      {"small writes wait for the flush", {3, 4}, {7}},
      {"exactly a block is held until the flush", {kBlock - 1, 1}, {kBlock}},
      {"a write that would overflow sends what is held first", {kBlock - 1, 2}, {kBlock - 1, 2}},
      {"a long write goes on as it is, after what is held", {5, kBlock, 6}, {5, kBlock, 6}},
      {"a long write with nothing held: an empty send before it", {kBlock + 1}, {0, kBlock + 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string sent;
    std::vector<std::size_t> sends;
    WriteBuffer buffer([&](std::string_view bytes) {
      sends.push_back(bytes.size());
      sent += bytes;
    });
    std::string written;
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      // Successive writes use the letters a, b, c, so pieces sent in the wrong order show up in
      // the comparison.
      const std::string piece(c.writes[i], static_cast<char>('a' + i));
      buffer.Write(piece);
      written += piece;
    }
    buffer.Flush();
    EXPECT_EQ(sends, c.sends);
    EXPECT_TRUE(sent == written) << "the bytes changed on the way";
  }
}

// Release() keeps no bytes back, and the buffer takes writes again after it.
TEST(WriteBuffer, ReleaseSendsWhatIsHeld) {
  std::string sent;
  WriteBuffer buffer([&](std::string_view bytes) { sent += bytes; });
  buffer.Write("abc");
  buffer.Release();
  EXPECT_EQ(sent, "abc");
  buffer.Write("de");
  buffer.Flush();
  EXPECT_EQ(sent, "abcde");
}

}  // namespace
}  // namespace ostrel::platform
