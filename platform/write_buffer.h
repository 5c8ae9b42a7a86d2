// platform/write_buffer.h -- an output file's small writes gathered into large ones.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel::platform {

// WriteBuffer
//
// Holds the bytes written until the next would overflow a block, then hands the held ones to
// `send` (the system's write) in one call. A write of a whole block or more goes to `send` as
// it is, after the bytes held before it. A failure of `send` is thrown on to the caller.
class WriteBuffer {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  using Send = std::function<void(std::string_view)>;

  explicit WriteBuffer(Send send) : send_(std::move(send)) {}

  void Write(std::string_view bytes);
  // Hands on the bytes held. `send` is called even when none are, so that a file made at its
  // first bytes is made by then.
  void Flush();
  // Flush(), and gives back the block's memory, for a file that waits long.
  void Release();

 private:
  Send send_;
  std::string held_;
};

}  // namespace ostrel::platform
