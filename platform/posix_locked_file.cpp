// LockForAppending() on POSIX: flock on the open file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_messages.h"
#include "platform/interruption.h"
#include "platform/io_error.h"
#include "platform/locked_file.h"
#include "platform/message_text.h"
#include "platform/posix_io.h"

namespace ostrel::platform {
namespace {

constexpr int kLockAttempts = 100;
constexpr std::string_view kNotRegularToAppend = "通常のファイルではないため、追加しません";

class PosixLockedFile final : public LockedFile {
 public:
  PosixLockedFile(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}

  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::pread(fd_.get(), buffer, size, static_cast<off_t>(offset));
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw IoErrorFromErrno(kCannotRead, path_, errno);
    }
  }

 private:
  UniqueFd fd_;
  std::string path_;
};

}  // namespace

// The lock is on the file the name gives once it is held: a run that replaced the file while
// this one waited has left its lock on a file that no longer has the name.
std::unique_ptr<LockedFile> LockForAppending(const std::string& path) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // Without waiting for a writer, should the name be a FIFO's: that is refused below.
    UniqueFd fd(OpenToRead(path.c_str()));
    if (!fd) throw IoErrorFromErrno(kCannotOpen, path, errno);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) {
        throw IoError(Message(kCannotWrite) + ": " + path + "\n" + Message(kAppendingElsewhere));
      }
      throw IoErrorFromErrno(kCannotOpen, path, errno);
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) == 0 && !S_ISREG(held.st_mode)) {
      throw IoError(Message(kCannotWrite) + ": " + path + "\n" + Message(kNotRegularToAppend));
    }
    if (::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      return std::make_unique<PosixLockedFile>(std::move(fd), path);
    }
  }
  throw IoErrorFromErrno(kCannotOpen, path, EBUSY);
}

}  // namespace ostrel::platform
