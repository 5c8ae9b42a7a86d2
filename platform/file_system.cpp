/*
 * Carries out the file-system interface with POSIX calls, through one stateless object that
 * RealFileSystem() hands out. Questions about a path go by stat(), so they follow symbolic links
 * and take a failed look-up as absence. A file opened for reading is first checked not to be a
 * folder, then its descriptor passes to the input object that reads it. Replacing, moving and
 * linking are handed on to helper functions.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/interruption.h"
#include "platform/io_error.h"
#include "platform/move_file.h"
#include "platform/posix_io.h"
#include "platform/posix_output_file.h"

namespace ostrel::platform {
namespace {

// False covers every failure of stat(), so a file in a folder that may not be searched looks
// missing.
bool StatPath(const std::string& path, struct stat& info) {
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Asks the open descriptor, not the path, so the answer holds for the very file opened, even when
// its name goes to another meanwhile.
bool IsFolder(const UniqueFd& fd) {
  struct stat info;
  return ::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode);
}

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      WaitForInput(fd_.get());  // a pipe or a FIFO may send nothing
      const ssize_t got = ::read(fd_.get(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      // A read broken off by a signal took nothing, so the loop waits for input and reads again.
      if (errno != EINTR) throw IoErrorFromErrno(kCannotRead, path_, errno);
    }
  }

 private:
  UniqueFd fd_;
  std::string path_;
};

class PosixFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override {
    struct stat info;
    return StatPath(path, info) && !S_ISDIR(info.st_mode);
  }

  bool FolderExists(const std::string& path) override {
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    struct stat info_a;
    struct stat info_b;
    // An inode number is unique only within its device, so both must agree.
    return StatPath(a, info_a) && StatPath(b, info_b) && info_a.st_dev == info_b.st_dev &&
           info_a.st_ino == info_b.st_ino;
  }

  void MoveFile(const std::string& from, const std::string& to) override {
    MoveFileOnDisk(from, to);
  }

  void LinkFile(const std::string& from, const std::string& to) override {
    LinkFileOnDisk(from, to);
  }

  void RemoveFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) throw IoErrorFromErrno(kCannotWrite, path, errno);
  }

  void FlushFolder(const std::string& folder) override { FlushFolderOnDisk(folder); }

  void CreateFolders(const std::string& path) override {
    // Without this check the loop would find no level to make and report success for an empty
    // path.
    if (path.empty()) throw IoErrorFromErrno(kCannotCreateFolder, path, ENOENT);
    std::size_t pos = 0;
    while (pos != std::string::npos) {
      // Searching from one past the last slash skips a leading one: "/a/b" gives "/a", then, at
      // npos, the whole "/a/b".
      pos = path.find('/', pos + 1);
      const std::string level = path.substr(0, pos);
      if (level.empty() || FolderExists(level)) continue;
      // Another process may make the level between the look-up and mkdir(), so EEXIST is accepted,
      // but only when a folder is there.
      if (::mkdir(level.c_str(), 0777) != 0 && !(errno == EEXIST && FolderExists(level))) {
        throw IoErrorFromErrno(kCannotCreateFolder, path, errno);
      }
    }
  }

  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    UniqueFd fd(OpenToRead(path.c_str()));
    if (!fd) throw IoErrorFromErrno(kCannotOpen, path, errno);
    if (IsFolder(fd)) throw IoErrorFromErrno(kCannotOpen, path, EISDIR);
    return std::make_unique<PosixInputFile>(std::move(fd), path);
  }

  // The open itself tells that the file exists: a folder run's inputs cost one look-up each,
  // not two. Only a failed open looks the path up, to tell a missing file from one that
  // cannot be opened.
  std::unique_ptr<InputFile> OpenIfFileExists(const std::string& path) override {
    UniqueFd fd(OpenToRead(path.c_str()));
    if (!fd) {
      // Kept before FileExists() runs, since its stat() may overwrite errno.
      const int error = errno;
      if (!FileExists(path)) return nullptr;
      throw IoErrorFromErrno(kCannotOpen, path, error);
    }
    // A folder can be opened for reading without an error; null agrees with FileExists(), which is
    // false for it.
    if (IsFolder(fd)) return nullptr;
    return std::make_unique<PosixInputFile>(std::move(fd), path);
  }

  std::optional<std::uint64_t> RegularFileSize(const std::string& path) override {
    struct stat info;
    if (!StatPath(path, info) || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
  }

  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override {
    return ReplaceFileOnDisk(path);
  }

  std::unique_ptr<OutputFile> ReplaceFileWhenWritten(const std::string& path) override {
    return ReplaceFileOnDisk(path, SystemFlushSteps(), WhenMade::kWhenWritten);
  }

  std::vector<std::string> ListFiles(const std::string& folder) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) throw IoErrorFromErrno(kCannotList, folder, errno);
    std::vector<std::string> names;
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    // readdir() returns null both at the end and on an error, and only errno tells them apart, so
    // it must be zero beforehand.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.starts_with('.')) continue;
      // The entry's type saves a stat per file; links and file systems that give no type
      // are asked (a link counts by what it points to).
      bool regular = entry->d_type == DT_REG;
      if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        struct stat info;
        regular = ::stat((prefix + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
      }
      if (regular) names.push_back(name);
      // The stat() of a dangling link sets errno, which would otherwise pass for a read error once
      // the entries end.
      errno = 0;
    }
    const int read_error = errno;
    ::closedir(dir);
    if (read_error != 0) throw IoErrorFromErrno(kCannotList, folder, read_error);
    return names;
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem real;
  return real;
}

const std::string_view kFolderSeparators = "/";

}  // namespace ostrel::platform
