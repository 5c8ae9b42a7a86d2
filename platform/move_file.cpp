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

// Copies a file to `to`, which must not exist, for a move across file systems.
void CopyWithoutReplacing(const std::string& from, const std::string& to) {
  const UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) throw IoErrorFromErrno(kCannotOpen, from, errno);
  std::string temp_path = std::string(FolderPart(to)) + ".ostrel-move-XXXXXX";
  UniqueFd out(::mkostemp(temp_path.data(), O_CLOEXEC));
  if (!out) throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  try {
    CopyBytes(in, from, out, to);
    struct stat info;
    if (::fstat(in.get(), &info) == 0) ::fchmod(out.get(), info.st_mode & 07777);
    if (::fsync(out.get()) != 0) {
      throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
    }
    out.Close(kCannotMove, MoveDescription(from, to));
    if (::renameat2(AT_FDCWD, temp_path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
      throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
    }
  } catch (...) {
    ::unlink(temp_path.c_str());
    throw;
  }
}

}  // namespace

void MoveFileOnDisk(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EXDEV) throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  CopyWithoutReplacing(from, to);
  if (::unlink(from.c_str()) != 0) {
    throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  }
}

}  // namespace ostrel::platform
