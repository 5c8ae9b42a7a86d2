#include "platform/move_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/posix_io.h"

namespace ostrel::platform {
namespace {

std::string MoveDescription(const std::string& from, const std::string& to) {
  return from + " → " + to;
}

// Copies the open file `in` (of `from`) to the descriptor `out` (of `to`).
void CopyBytes(const UniqueFd& in, const std::string& from, const UniqueFd& out,
               const std::string& to) {
  std::string block(1 << 20, '\0');
  for (;;) {
    const ssize_t got = ::read(in.get(), block.data(), block.size());
    if (got == 0) return;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno(kCannotRead, from, errno);
    }
    WriteAll(out.get(), std::string_view(block.data(), static_cast<std::size_t>(got)), to);
  }
}

}  // namespace

// A file system without RENAME_NOREPLACE (many FUSE ones) gets a hard link and an unlink, which
// cannot replace either; one without hard links a check before a plain rename.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str());
  if (errno == EEXIST || errno == EXDEV) return -1;
  struct stat info;
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

namespace {

// The copy's own mode and modification time are those of the original.
void CopyModeAndTimes(const UniqueFd& in, const UniqueFd& out, const std::string& what) {
  struct stat info;
  if (::fstat(in.get(), &info) != 0) throw IoErrorFromErrno(kCannotMove, what, errno);
  const timespec times[2] = {info.st_atim, info.st_mtim};
  if (::fchmod(out.get(), info.st_mode & 07777) != 0 || ::futimens(out.get(), times) != 0) {
    throw IoErrorFromErrno(kCannotMove, what, errno);
  }
}

// Copies a file to `to`, which must not exist, for a move across file systems. The copy is an
// unnamed file until it is complete, so a kill leaves nothing behind; where unnamed files are
// missing, it is written under a hidden name.
void CopyWithoutReplacing(const std::string& from, const std::string& to) {
  const std::string what = MoveDescription(from, to);
  const UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) throw IoErrorFromErrno(kCannotOpen, from, errno);
  const std::string folder = FolderPart(to).empty() ? "." : std::string(FolderPart(to));
  std::string temp_path;
  UniqueFd out(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!out || ::access("/proc/self/fd", X_OK) != 0) {
    temp_path = std::string(FolderPart(to)) + ".ostrel-move-XXXXXX";
    out = UniqueFd(::mkostemp(temp_path.data(), O_CLOEXEC));
    if (!out) throw IoErrorFromErrno(kCannotMove, what, errno);
  }
  try {
    CopyBytes(in, from, out, to);
    CopyModeAndTimes(in, out, what);
    if (::fsync(out.get()) != 0) throw IoErrorFromErrno(kCannotMove, what, errno);
    if (temp_path.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(out.get());
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        throw IoErrorFromErrno(kCannotMove, what, errno);
      }
      out.Close(kCannotMove, what);
    } else {
      out.Close(kCannotMove, what);
      if (RenameWithoutReplacing(temp_path, to) != 0) {
        throw IoErrorFromErrno(kCannotMove, what, errno);
      }
    }
  } catch (...) {
    if (!temp_path.empty()) ::unlink(temp_path.c_str());
    throw;
  }
}

}  // namespace

void LinkFileOnDisk(const std::string& from, const std::string& to) {
  if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    // EPERM: a file system without hard links (vfat, many FUSE ones).
    if (errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
      throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
    }
    CopyWithoutReplacing(from, to);
  }
  const std::string_view folder = FolderPart(to);
  FlushFolderOnDisk(folder.empty() ? std::string(".") : std::string(folder));
}

void FlushFolderOnDisk(const std::string& folder) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) throw IoErrorFromErrno(kCannotWrite, folder, errno);
  // A file system that cannot flush a folder (EINVAL) keeps its names as it keeps them.
  if (::fsync(fd.get()) != 0 && errno != EINVAL)
    throw IoErrorFromErrno(kCannotWrite, folder, errno);
}

void MoveFileOnDisk(const std::string& from, const std::string& to) {
  if (RenameWithoutReplacing(from, to) == 0) return;
  if (errno != EXDEV) throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  CopyWithoutReplacing(from, to);
  if (::unlink(from.c_str()) != 0) {
    throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  }
}

}  // namespace ostrel::platform
