// ChunkReadAhead against ChunkReader on this thread: the same chunks, line ends and read error;
// and a stop or an interruption while the input sends nothing.
#include "engine/chunk_read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/interruption.h"
#include "platform/io_error.h"

namespace ostrel::engine {
namespace {

// Serves `bytes` in reads of at most `piece` bytes; after `fail_after` bytes a read throws.
class PieceInput final : public platform::InputFile {
 public:
  PieceInput(std::string bytes, std::size_t piece, std::size_t fail_after = std::string::npos)
      : bytes_(std::move(bytes)), piece_(piece), fail_after_(fail_after) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (at_ >= fail_after_) throw IoError("read failed");
    const std::size_t n = std::min({size, piece_, bytes_.size() - at_, fail_after_ - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t fail_after_;
  std::size_t at_ = 0;
};

// What a reader handed out: the chunks, the line ends and whether a read error ended them.
struct Chunks {
  std::vector<std::string> chunks;
  std::optional<platform::LineEnd> line_end;
  LineEndRule rule = LineEndRule::kLf;
  bool read_error = false;

  bool operator==(const Chunks&) const = default;
};

template <typename Next, typename Reader>
Chunks AllChunks(Reader& reader, Next next) {
  Chunks got;
  ChunkBytes chunk;
  while (next(chunk)) {
    got.chunks.emplace_back(chunk.view());
    got.line_end = reader.LineEnd();
    got.rule = reader.ChunkRule();
    reader.Recycle(std::move(chunk));
  }
  got.read_error = reader.ReadError() != nullptr;
  return got;
}

TEST(ChunkReadAhead, GivesTheChunksOfAChunkReader) {
  struct Case {
    const char* why;
    std::string text;
    LineEndRule rule;
    std::size_t fail_after = std::string::npos;
  };
  std::string mails;
  for (int i = 0; i < 300; ++i) mails += "Subject: " + std::to_string(i) + "\r\n\r\nbody\r\n";
  const Case cases[] = {
      {"CR LF lines", mails, LineEndRule::kPerFile},
      {"LF lines", "a\nb\r\nc\n" + std::string(500, 'x') + "\nd", LineEndRule::kPerFile},
      {"a 0x1A ends CR lines",
       "a\r\nb\r\x1A"
       "c\r\n",
       LineEndRule::kCr},
      {"no line end", std::string(700, 'y'), LineEndRule::kPerFile},
      {"a read error", mails, LineEndRule::kCr, 1000},
      {"empty", "", LineEndRule::kPerFile},
  };
  for (const Case& c : cases) {
    for (const std::size_t chunk_size : {std::size_t{1}, std::size_t{64}}) {
      SCOPED_TRACE(testing::Message() << c.why << ", chunks of " << chunk_size);
      PieceInput here_input(c.text, 37, c.fail_after);
      ChunkReader here(here_input, c.rule, chunk_size, {});
      const Chunks expected = AllChunks(here, [&](ChunkBytes& chunk) { return here.Next(chunk); });
      PieceInput ahead_input(c.text, 37, c.fail_after);
      ChunkReadAhead ahead(ahead_input, c.rule, chunk_size);
      EXPECT_EQ(
          AllChunks(ahead,
                    [&](ChunkBytes& chunk) { return ahead.Next(chunk, [] { return false; }); }),
          expected);
      EXPECT_FALSE(ahead.Stopped());
    }
  }
}

// An input that sends nothing: its read waits, as a pipe's does, until the waits end.
class SilentInput final : public platform::InputFile {
 public:
  std::size_t Read(char* /*buffer*/, std::size_t /*size*/) override {
    while (!platform::WaitsEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    throw platform::Interrupted();
  }
};

TEST(ChunkReadAhead, AStopEndsTheWaitForAnInputThatSendsNothing) {
  SilentInput input;
  ChunkReadAhead reader(input, LineEndRule::kPerFile, 64);
  int asked = 0;
  ChunkBytes chunk;
  EXPECT_FALSE(reader.Next(chunk, [&asked] { return ++asked == 3; }));
  EXPECT_TRUE(reader.Stopped());
  EXPECT_EQ(asked, 3) << "asked again while it waited";
  // The destructor ends the reading thread's wait.
}

// A wait for input that an interruption ends reaches the caller after the chunks before it.
class InterruptedInput final : public platform::InputFile {
 public:
  std::size_t Read(char* buffer, std::size_t size) override {
    if (sent_) throw platform::Interrupted();
    sent_ = true;
    const std::string_view line = "line\r\n";
    std::memcpy(buffer, line.data(), std::min(size, line.size()));
    return std::min(size, line.size());
  }

 private:
  bool sent_ = false;
};

TEST(ChunkReadAhead, AnInterruptionReachesTheCallerAfterTheChunksBeforeIt) {
  InterruptedInput input;
  ChunkReadAhead reader(input, LineEndRule::kPerFile, 1);
  ChunkBytes chunk;
  const auto go_on = [] { return false; };
  ASSERT_TRUE(reader.Next(chunk, go_on));
  EXPECT_EQ(chunk.view(), "line\r\n");
  EXPECT_THROW(reader.Next(chunk, go_on), platform::Interrupted);
}

}  // namespace
}  // namespace ostrel::engine
