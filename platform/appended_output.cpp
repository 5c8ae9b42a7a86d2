#include "platform/appended_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/interruption.h"
#include "platform/io_error.h"
#include "platform/message_text.h"

namespace ostrel::platform {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
constexpr int kLockAttempts = 100;

constexpr std::string_view kLineBreaks = "\r\n";
constexpr std::string_view kNotRegular = "通常のファイルではないため、追加しません";

}  // namespace

AppendedOutput::AppendedOutput(std::string path) : path_(std::move(path)) {
  Lock();
  Scan();
}

// The lock is on the file the name gives once it is held: a run that replaced the file while
// this one waited has left its lock on a file that no longer has the name.
void AppendedOutput::Lock() {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // Without waiting for a writer, should the name be a FIFO's: that is refused below.
    fd_ = UniqueFd(OpenToRead(path_.c_str()));
    if (!fd_) throw IoErrorFromErrno(kCannotOpen, path_, errno);
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) {
        throw IoError(Message(kCannotWrite) + ": " + path_ + "\n" +
                      Message("他の処理がこのファイルに追加しています"));
      }
      throw IoErrorFromErrno(kCannotOpen, path_, errno);
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_.get(), &held) == 0 && !S_ISREG(held.st_mode)) {
      throw IoError(Message(kCannotWrite) + ": " + path_ + "\n" + Message(kNotRegular));
    }
    if (::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      return;
    }
  }
  throw IoErrorFromErrno(kCannotOpen, path_, EBUSY);
}

void AppendedOutput::Scan() {
  std::string block(kBlock, '\0');
  std::uint64_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fd_.get(), block.data(), block.size(), static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno(kCannotRead, path_, errno);
    }
    if (got == 0) return;
    const std::string_view bytes(block.data(), static_cast<std::size_t>(got));
    if (!first_line_end_) {
      const std::size_t first = bytes.find_first_of(kLineBreaks);
      if (first != std::string_view::npos) {
        first_line_end_ = bytes[first] == '\r' ? LineEnd::kCrLf : LineEnd::kLf;
      }
    }
    const std::size_t last = bytes.find_last_of(kLineBreaks);
    if (last == std::string_view::npos) {
      unended_line_.append(bytes);
    } else {
      ended_size_ = offset + last + 1;
      unended_line_.assign(bytes.substr(last + 1));
    }
    offset += static_cast<std::uint64_t>(got);
  }
}

void AppendedOutput::CopyEndedLines(OutputFile& out) const {
  std::string block(kBlock, '\0');
  std::uint64_t offset = 0;
  while (offset < ended_size_) {
    const std::uint64_t left = ended_size_ - offset;
    const std::size_t want = left < kBlock ? static_cast<std::size_t>(left) : kBlock;
    const ssize_t got = ::pread(fd_.get(), block.data(), want, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw IoErrorFromErrno(kCannotRead, path_, got == 0 ? EIO : errno);
    out.Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
    offset += static_cast<std::uint64_t>(got);
  }
}

}  // namespace ostrel::platform
