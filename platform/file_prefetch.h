// platform/file_prefetch.h -- reads the next files of a folder run ahead, on threads of their own.
//
// A folder run over thousands of small mail files spends most of its time in the system calls
// that look up, open, read and close each input, not in its lines. FilePrefetch reads the files
// that come next, each whole, while the pass works on the one before, so that the pass takes
// its bytes from memory. The files are still passed one after the other, in order, so every
// state the pass carries from one file to the next is what it is without read-ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/work_ahead.h"

namespace ostrel::platform {

// FilePrefetch
//
// Reads the files `paths` through `fs` with `threads` threads, in order, a bounded number of
// files and bytes ahead of the one taken last. Only a file that `fs` says is regular and at
// most kMaxFileBytes long is read ahead: a FIFO or a device is never opened before its turn, and
// a long file is read by the pass itself, a block at a time. A file that could not be read whole
// (missing, unreadable, a read error, grown meanwhile) is left to the caller, which opens it as
// it would without read-ahead, so that every such error shows at its file and as it would.
//
// Threads: the constructor, Take(), Stop() and the destructor belong to the thread that made
// the object. The reading threads (see WorkAhead) use `fs` only through RegularFileSize(),
// OpenForReading() and the files it opens (which must be safe to call from several threads).
class FilePrefetch {
 public:
  static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 20;

  FilePrefetch(FileSystem& fs, std::vector<std::string> paths, std::size_t threads);
  // Ends the reading; a read in progress is finished first.
  ~FilePrefetch() = default;
  FilePrefetch(const FilePrefetch&) = delete;
  FilePrefetch& operator=(const FilePrefetch&) = delete;

  // Take()
  //
  // The bytes of `path`, read whole, as a file open for reading, when `path` is the next of the
  // paths and it could be read ahead (waiting until a thread has read it); else null, and the
  // caller opens it. Each path is taken once, in order: a path out of turn gives null and
  // moves nothing on.
  std::unique_ptr<InputFile> Take(const std::string& path);

  // Stop()
  //
  // Reads nothing more; Take() gives null from now on.
  void Stop();

 private:
  static constexpr WorkAhead<std::string>::Limits kLimits = {
      .batch = 16, .most_ahead = 128, .most_bytes = std::uint64_t{8} << 20};

  const std::vector<std::string> paths_;
  std::size_t next_to_take_ = 0;  // the caller's position in paths_
  WorkAhead<std::string> reading_;
};

// ReadWholeIfSmall()
//
// The bytes of `path` read whole through `fs`, where FilePrefetch would read it ahead: a regular
// file of at most FilePrefetch::kMaxFileBytes that could be read to its end. Else nullopt, and
// the caller opens it at its turn, which shows any failure there. Safe on several threads where
// `fs` is.
std::optional<std::string> ReadWholeIfSmall(FileSystem& fs, const std::string& path);

// HeldInputFile()
//
// `bytes` as a file open for reading.
std::unique_ptr<InputFile> HeldInputFile(std::string bytes);

// PrefetchingFileSystem
//
// The file system `base`, except that OpenIfFileExists() gives the file `prefetch` read ahead,
// where it did.
class PrefetchingFileSystem final : public ForwardingFileSystem {
 public:
  PrefetchingFileSystem(FileSystem& base, FilePrefetch& prefetch)
      : ForwardingFileSystem(base), prefetch_(prefetch) {}

  std::unique_ptr<InputFile> OpenIfFileExists(const std::string& path) override {
    if (std::unique_ptr<InputFile> file = prefetch_.Take(path)) return file;
    return inner().OpenIfFileExists(path);
  }

 private:
  FilePrefetch& prefetch_;
};

}  // namespace ostrel::platform
