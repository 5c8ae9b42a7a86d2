#include "platform/read_ahead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/interruption.h"

namespace ostrel::platform {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kBlockSize = 16;

// A pipe whose writing end the test holds: a read of it waits until the test writes.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Pipe() {
    ::close(fds_[0]);
    CloseWriter();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  std::unique_ptr<InputFile> OpenReader() const {
    return RealFileSystem().OpenForReading("/proc/self/fd/" + std::to_string(fds_[0]));
  }
  void Send(std::string_view bytes) const {
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

void NoMarks(FileBlock&) {}

// Waits for `done` within a generous bound; a wait that does not end is released by the
// writer's end, so that the test fails rather than hangs.
void ExpectEndsWithoutInput(std::future<void>& done, Pipe& pipe) {
  const bool ended = done.wait_for(10s) == std::future_status::ready;
  EXPECT_TRUE(ended) << "it waited for input";
  if (!ended) pipe.CloseWriter();
  done.get();
}

// The owner of a ReadAhead whose thread waits for input that never comes (a pipe that sends
// nothing) can still be done with it.
TEST(ReadAhead, ItsEndEndsAReadThatWaitsForInput) {
  Pipe pipe;
  const std::unique_ptr<InputFile> file = pipe.OpenReader();
  pipe.Send(std::string(kBlockSize, 'x'));  // one block, then nothing
  std::future<void> done = std::async(std::launch::async, [&] {
    ReadAhead ahead(*file, kBlockSize, NoMarks);
    FileBlock block{std::make_unique<char[]>(kBlockSize), 0, {}};
    ahead.Next(block);
    EXPECT_EQ(block.size, kBlockSize);
  });  // its thread is in the read of the second block, or about to be
  ExpectEndsWithoutInput(done, pipe);
}

// An interruption (a signal in ostrel-cli) ends the wait of Next() for a block that does not
// come: Interrupted, not an IoError.
TEST(ReadAhead, AnInterruptionEndsTheWaitForABlock) {
  Pipe pipe;
  const std::unique_ptr<InputFile> file = pipe.OpenReader();
  std::future<void> done = std::async(std::launch::async, [&] {
    ReadAhead ahead(*file, kBlockSize, NoMarks);
    FileBlock block{std::make_unique<char[]>(kBlockSize), 0, {}};
    EXPECT_THROW(ahead.Next(block), Interrupted);
  });
  // Set before or during the wait, which comes out the same.
  std::this_thread::sleep_for(20ms);
  InterruptionRequested = true;
  ExpectEndsWithoutInput(done, pipe);
  InterruptionRequested = false;
}

}  // namespace
}  // namespace ostrel::platform
