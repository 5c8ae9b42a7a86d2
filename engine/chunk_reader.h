// engine/chunk_reader.h -- a file cut into chunks of whole lines, for a parallel pass.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/line_reader.h"
#include "platform/file_system.h"
#include "platform/line_end.h"

namespace ostrel::engine {

// Bytes in storage that is not cleared when made: a chunk is written once, by a read.
struct ChunkBytes {
  std::unique_ptr<char[]> storage;
  std::size_t size = 0;
  std::size_t capacity = 0;

  std::string_view view() const { return {storage.get(), size}; }
};

// ChunkReader
//
// Reads a file in blocks of LineReader::kDefaultBlockSize and hands it out in chunks of at
// least `chunk_size` bytes (less only at the end) that end after a line end, so that a
// LineReader over each chunk, with the chunk's rule, gives the file's lines in turn, as a
// LineReader over the whole file does: a CR LF is never cut, the input ends at the first 0x1A
// where lines end at CR, and the line ends of the file are decided as LineReader decides
// them. A read error ends the input after the last line end read; the error is kept.
class ChunkReader {
 public:
  ChunkReader(platform::InputFile& file, LineEndRule rule, std::size_t chunk_size,
              std::function<bool()> stop);

  // Next()
  //
  // Sets `chunk` to the next chunk and returns true; false when the input has ended, or when
  // `stop`, asked before each block read, said true (Stopped()).
  bool Next(ChunkBytes& chunk);

  // Recycle()
  //
  // Storage of a chunk no longer needed, for the chunks to come: so a long file costs the
  // allocations (and the page faults) of a few chunks, not of each.
  void Recycle(ChunkBytes bytes);

  bool Stopped() const { return end_ == End::kStopped; }
  // The read error that ended the input, if one did.
  std::exception_ptr ReadError() const { return read_error_; }

  // How the file's lines end, as LineReader::LineEnd() says once a line is read: empty while
  // undecided, and for a file without a line end.
  std::optional<platform::LineEnd> LineEnd() const { return line_end_; }

  // The rule to read a chunk with: kCr or kLf (kLf for a file without any line end).
  LineEndRule ChunkRule() const {
    return reading_with_ == platform::LineEnd::kCrLf ? LineEndRule::kCr : LineEndRule::kLf;
  }

 private:
  enum class End { kNot, kInput, kReadError, kStopped };

  void ReadBlock();
  // Storage for at least `size` bytes and a block more: recycled, or new.
  ChunkBytes Storage(std::size_t size);
  // Decides the line ends from the bytes from `from` on where the rule left them to the file,
  // and ends the input at a 0x1A where lines end at CR.
  void Inspect(std::size_t from);
  // Where pending_ may be cut: after its last whole line end; 0 when it holds none.
  std::size_t LastCut();

  platform::InputFile& file_;
  const std::size_t chunk_size_;
  const std::function<bool()> stop_;
  ChunkBytes pending_;  // bytes read and not handed out
  std::vector<ChunkBytes> spare_;
  std::size_t searched_ = 0;  // the bytes of pending_ that LastCut() found no line end in
  End end_ = End::kNot;
  std::exception_ptr read_error_;
  std::optional<platform::LineEnd> reading_with_;
  std::optional<platform::LineEnd> line_end_;
};

}  // namespace ostrel::engine
