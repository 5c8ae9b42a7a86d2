// engine/chunk_read_ahead.h -- a file's chunks read and cut on a thread of their own.
//
// Reading a file costs a copy out of the system's cache for every byte, and cutting it into
// chunks a search of the bytes; with ChunkReadAhead both run beside the thread that joins the
// chunks, which then only waits for them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/chunk_reader.h"
#include "engine/line_reader.h"
#include "platform/file_system.h"
#include "platform/line_end.h"

namespace ostrel::engine {

// Threads: the constructor, every public method and the destructor belong to the one thread
// that made the object. The reading thread runs ReadChunks() alone: it alone uses reader_,
// and it touches the members below the mutex only while holding it.
class ChunkReadAhead {
 public:
  // Starts reading `file`, which only this object reads from now on, into the chunks of a
  // ChunkReader(file, rule, chunk_size).
  ChunkReadAhead(platform::InputFile& file, LineEndRule rule, std::size_t chunk_size);
  // Ends a read in progress (one that waits for input at once); the file is read no further.
  ~ChunkReadAhead();
  ChunkReadAhead(const ChunkReadAhead&) = delete;
  ChunkReadAhead& operator=(const ChunkReadAhead&) = delete;

  // Next()
  //
  // Sets `chunk` to the next chunk and returns true; false when the input has ended, or when
  // `stop` said true (Stopped()). `stop` is asked on this thread at each call and every tenth
  // of a second while the chunk is waited for, so that a cancel is seen while the input sends
  // nothing. What ended the reading thread other than a read error (an interruption of a wait
  // for input) is thrown here, after the chunks read before it.
  bool Next(ChunkBytes& chunk, const std::function<bool()>& stop);

  // Recycle()
  //
  // Storage of a chunk no longer needed, for the chunks to come (see ChunkReader::Recycle()).
  void Recycle(ChunkBytes bytes);

  bool Stopped() const { return stopped_; }
  // The read error that ended the input, once Next() has said so.
  std::exception_ptr ReadError() const;
  // As ChunkReader says once the chunks handed out were cut.
  std::optional<platform::LineEnd> LineEnd() const;
  LineEndRule ChunkRule() const;

 private:
  // Chunks read while the one before waits to be taken.
  static constexpr std::size_t kReadAhead = 2;
  static constexpr std::chrono::milliseconds kStopInterval{100};

  void ReadChunks();

  ChunkReader reader_;
  bool stopped_ = false;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ChunkBytes> ready_;
  std::vector<ChunkBytes> recycled_;
  bool ended_ = false;          // the reader said the input ended, or threw
  std::exception_ptr failure_;  // what it threw
  std::exception_ptr read_error_;
  std::optional<platform::LineEnd> line_end_;
  LineEndRule chunk_rule_ = LineEndRule::kLf;
  bool stopping_ = false;
  std::atomic<bool> stop_waiting_ = false;  // ends the reading thread's waits for input
  std::thread thread_;                      // last, so that it starts once everything above is made
};

}  // namespace ostrel::engine
