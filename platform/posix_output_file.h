// platform/posix_output_file.h -- the OutputFile of the real file system.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace ostrel::platform {

// FlushSteps
//
// The calls that take a written file's bytes to the disk, each returning 0 or -1 with errno
// set, as the system calls do. The real ones are the system's; tests put failing ones in place.
// Called on whichever thread writes or commits the file.
class FlushSteps {
 public:
  virtual ~FlushSteps() = default;
  // sync_file_range()
  virtual int SyncRange(int fd, off_t offset, off_t length, unsigned flags) = 0;
  // fsync()
  virtual int SyncFile(int fd) = 0;
  // syncfs()
  virtual int SyncFileSystem(int fd) = 0;
  // True when SyncFileSystem() on `fd` reports the write errors of every file of its file
  // system: a file system on a local disk, on Linux 5.8 or later. Elsewhere (FUSE, network
  // file systems) it may never reach the place where a file's bytes fail.
  virtual bool SyncFileSystemReportsEveryFile(int fd);
};

FlushSteps& SystemFlushSteps();

// When the file that holds the bytes until the commit is made: at once, or when the first
// bytes go to the system (a full buffer, a flush, Park(), the commit), on the thread that does
// that, so that a small output costs the thread that fills it no system call at all.
enum class WhenMade { kNow, kWhenWritten };

// Starts replacing (or creating) the file `path` on the disk; see OutputFile. Every failure of
// a flush step fails the write or the commit, and the target stays as it was. An existing
// `path` that is not a regular file (a device, a FIFO, a socket) is refused, when the file is
// made.
std::unique_ptr<OutputFile> ReplaceFileOnDisk(std::string path,
                                              FlushSteps& steps = SystemFlushSteps(),
                                              WhenMade when = WhenMade::kNow);

}  // namespace ostrel::platform
