#include "platform/posix_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/io_error.h"
#include "platform/message_text.h"
#include "platform/move_file.h"
#include "platform/posix_io.h"
#include "platform/write_buffer.h"

namespace ostrel::platform {
namespace {

constexpr std::string_view kNotRegular = "通常のファイルではないため、置き換えません";

// The bytes go to an unnamed file in the target's folder, which gets a name only once it is
// complete: a crash or a kill while writing leaves nothing behind. A new target is linked
// under its name at once; an existing one is replaced by a rename from a hidden name given
// just before. A file system without unnamed files is written under the hidden name.
class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(std::string path, FlushSteps& steps, WhenMade when)
      : path_(std::move(path)), steps_(steps) {
    if (when == WhenMade::kNow) Make();
  }

  ~PosixOutputFile() override {
    fd_ = UniqueFd();  // an unnamed file goes with its descriptor
    if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
  }

  void Write(std::string_view bytes) override { buffer_.Write(bytes); }

  // A parked file holds no memory, so that many can wait. It keeps its descriptor (an unnamed
  // file lives only as long as it): a file opened again for its flush could miss an error of
  // the writes before.
  void Park() override { buffer_.Release(); }

  void FlushFileSystem() override {
    RunFlushStep([this](int fd) { return steps_.SyncFileSystem(fd); });
  }

  void FlushToDisk() override {
    RunFlushStep([this](int fd) { return steps_.SyncFile(fd); });
  }

  bool FileSystemFlushReportsItsErrors() override {
    return steps_.SyncFileSystemReportsEveryFile(fd_.get());
  }

  void Commit() override {
    FlushToDisk();
    CommitFlushed();
  }

  void CommitFlushed() override {
    EnsureMade();
    if (unnamed_) {
      buffer_.Flush();
      // A new target is linked, which replaces nothing; an existing one is replaced through a
      // hidden name.
      const bool linked = !replacing_ && LinkUnnamed(path_);
      if (!replacing_ && !linked) ThrowTaken();
      if (!linked) LinkToTempName();
      if (linked) {
        // Named: a failed close must not report a commit that has happened; the flush before
        // has reported every error of the writes.
        fd_ = UniqueFd();
      } else {
        CloseFile();
        Rename();
      }
    } else {
      CloseFile();
      Rename();
    }
    // The folder is not flushed: until it is, a crash can only bring back the old file whole.
    committed_ = true;
  }

 private:
  static constexpr std::uint64_t kWritebackStep = std::uint64_t{8} << 20;
  static constexpr int kTempAttempts = 100;
  static constexpr std::size_t kLongestName = NAME_MAX;

  std::string Folder() const {
    const std::string_view folder = FolderPart(path_);
    return folder.empty() ? std::string(".") : std::string(folder);
  }

  // Makes the file that holds the bytes until the commit. A new file gets the mode the user's
  // umask gives; a replaced one keeps its own.
  void Make() {
    struct stat old_info;
    const bool replacing = ::stat(path_.c_str(), &old_info) == 0;
    replacing_ = replacing;
    if (replacing && !S_ISREG(old_info.st_mode)) {
      throw IoError(Message(kCannotWrite) + ": " + path_ + "\n" + Message(kNotRegular));
    }
    OpenUnnamed();
    if (!fd_) OpenNamed(kTempAttempts);
    if (replacing && ::fchmod(fd_.get(), old_info.st_mode & 07777) != 0) {
      const int error = errno;
      fd_ = UniqueFd();
      if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
      throw IoErrorFromErrno(kCannotWrite, path_, error);
    }
    made_ = true;
  }

  void EnsureMade() {
    if (!made_) Make();
  }

  // An unnamed file is named through its entry in /proc, which a sandbox may lack.
  static bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
  }

  void OpenUnnamed() {
    if (!CanNameUnnamedFiles()) return;
    fd_ = UniqueFd(::open(Folder().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    unnamed_ = static_cast<bool>(fd_);
    // Any failure leaves the way through a named file, which reports what is really wrong.
  }

  // A hidden name, so that a folder listing made meanwhile does not pick the file up. The
  // target's name is shortened as far as needed to keep the whole within the longest name.
  std::string NextTempPath() const {
    const std::string_view folder = FolderPart(path_);
    const std::string_view name = std::string_view(path_).substr(folder.size());
    const std::string suffix = ".ostrel-" + ProcessId() + "-" + std::to_string(next_temp_++);
    const std::size_t room = kLongestName - 1 - suffix.size();
    return std::string(folder) + "." + std::string(name.substr(0, room)) + suffix;
  }

  void OpenNamed(int attempts) {
    for (int attempt = 0; !fd_; ++attempt) {
      temp_path_ = NextTempPath();
      fd_ = UniqueFd(::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (!fd_ && (errno != EEXIST || attempt == attempts)) {
        const int error = errno;
        temp_path_.clear();
        throw IoErrorFromErrno(kCannotWrite, path_, error);
      }
    }
  }

  // Gives the unnamed file the name `target`; false when `target` exists.
  bool LinkUnnamed(const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno == EEXIST) return false;
    throw IoErrorFromErrno(kCannotWrite, path_, errno);
  }

  void LinkToTempName() {
    for (int attempt = 0;; ++attempt) {
      temp_path_ = NextTempPath();
      if (LinkUnnamed(temp_path_)) return;
      if (attempt == kTempAttempts) {
        temp_path_.clear();
        throw IoErrorFromErrno(kCannotWrite, path_, EEXIST);
      }
    }
  }

  void Rename() {
    if (!replacing_) {
      if (RenameWithoutReplacing(temp_path_, path_) == 0) return;
      if (errno == EEXIST) ThrowTaken();
      throw IoErrorFromErrno(kCannotWrite, path_, errno);
    }
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
      throw IoErrorFromErrno(kCannotWrite, path_, errno);
    }
  }

  [[noreturn]] void ThrowTaken() const {
    throw OutputTaken(Message(kCannotWrite) + ": " + path_ + "\n" + Message(kOutputTaken));
  }

  void CloseFile() {
    if (!fd_) return;
    buffer_.Flush();
    fd_.Close(kCannotWrite, path_);
  }

  // Runs a flush call on the file's descriptor, with every byte handed to the system first.
  template <typename FlushCall>
  void RunFlushStep(FlushCall flush) {
    buffer_.Flush();
    if (flush(fd_.get()) != 0) throw IoErrorFromErrno(kCannotWrite, path_, errno);
  }

  static inline std::atomic<unsigned long> next_temp_ = 0;  // committing threads use it too

  static const std::string& ProcessId() {
    static const std::string id = std::to_string(::getpid());
    return id;
  }

  // A long file goes to the disk while it is being written, a step at a time: each step is
  // started once written, and the step before it waited for, so that little is left for the
  // flush at the end. A wait reports a lost write once and only to its caller (a later fsync
  // returns 0), so every failure here fails the file.
  void Send(std::string_view bytes) {
    EnsureMade();
    WriteAll(fd_.get(), bytes, path_);
    sent_ += bytes.size();
    if (sent_ - writeback_started_ < kWritebackStep) return;
    if (writeback_started_ > 0) {
      CheckFlushStep(steps_.SyncRange(
          fd_.get(), 0, static_cast<off_t>(writeback_started_),
          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER));
    }
    CheckFlushStep(steps_.SyncRange(fd_.get(), static_cast<off_t>(writeback_started_),
                                    static_cast<off_t>(sent_ - writeback_started_),
                                    SYNC_FILE_RANGE_WRITE));
    writeback_started_ = sent_;
  }

  void CheckFlushStep(int result) const {
    if (result != 0) throw IoErrorFromErrno(kCannotWrite, path_, errno);
  }

  std::string path_;
  FlushSteps& steps_;
  std::string temp_path_;  // the hidden name the bytes are under, if any
  bool unnamed_ = false;   // the bytes are in an unnamed file, reached through fd_ alone
  WriteBuffer buffer_{[this](std::string_view bytes) { Send(bytes); }};
  std::uint64_t sent_ = 0;               // bytes handed to the system
  std::uint64_t writeback_started_ = 0;  // of these, the ones already on their way to the disk
  UniqueFd fd_;
  bool made_ = false;       // Make() has succeeded
  bool replacing_ = false;  // the target existed when the file was made
  bool committed_ = false;
};

class SystemCalls final : public FlushSteps {
 public:
  int SyncRange(int fd, off_t offset, off_t length, unsigned flags) override {
    return ::sync_file_range(fd, offset, length, flags);
  }
  int SyncFile(int fd) override { return ::fsync(fd); }
  int SyncFileSystem(int fd) override { return ::syncfs(fd); }
};

// Linux 5.8 and later: syncfs() reports the write errors of every file of the file system.
bool KernelReportsErrorsInSyncfs() {
  static const bool reports = [] {
    utsname name{};
    unsigned major = 0;
    unsigned minor = 0;
    if (::uname(&name) != 0 || std::sscanf(name.release, "%u.%u", &major, &minor) != 2) {
      return false;
    }
    return major > 5 || (major == 5 && minor >= 8);
  }();
  return reports;
}

}  // namespace

bool FlushSteps::SyncFileSystemReportsEveryFile(int fd) {
  // File systems on a local disk, whose flush writes every file and waits for it. Any other
  // (FUSE, NFS, SMB, 9p, an overlay) gets a flush of each file.
  constexpr std::array<long, 5> kLocalDisk = {
      0xEF53,      // ext2, ext3, ext4
      0x58465342,  // XFS
      0x9123683E,  // Btrfs
      0xF2F52010,  // F2FS
      0x01021994,  // tmpfs
  };
  struct statfs info {};
  if (!KernelReportsErrorsInSyncfs() || ::fstatfs(fd, &info) != 0) return false;
  return std::find(kLocalDisk.begin(), kLocalDisk.end(), static_cast<long>(info.f_type)) !=
         kLocalDisk.end();
}

FlushSteps& SystemFlushSteps() {
  static SystemCalls calls;
  return calls;
}

std::unique_ptr<OutputFile> ReplaceFileOnDisk(std::string path, FlushSteps& steps, WhenMade when) {
  return std::make_unique<PosixOutputFile>(std::move(path), steps, when);
}

}  // namespace ostrel::platform
