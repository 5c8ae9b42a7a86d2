#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/io_error.h"

namespace ostrel::platform {
namespace {

constexpr std::string_view kCannotOpen = "ファイルを開けません";
constexpr std::string_view kCannotRead = "ファイルを読み込めません";
constexpr std::string_view kCannotWrite = "ファイルを書き込めません";
constexpr std::string_view kCannotMove = "ファイルを移動できません";
constexpr std::string_view kCannotCreateFolder = "フォルダを作成できません";
constexpr std::string_view kCannotList = "フォルダを読み込めません";

bool StatPath(const std::string& path, struct stat& info) {
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string MoveDescription(const std::string& from, const std::string& to) {
  return from + " → " + to;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw IoErrorFromErrno(kCannotWrite, path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixInputFile() override { ::close(fd_); }

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw IoErrorFromErrno(kCannotRead, path_, errno);
    }
  }

 private:
  int fd_;
  std::string path_;
};

// A new target is written to an unnamed file in its folder, which gets the target's name only
// once it is complete: the folder changes once per file, and a crash leaves nothing behind. A
// target that exists already, or a file system without unnamed files, is written under a
// hidden temporary name that is then renamed over the target.
class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(std::string path) : path_(std::move(path)) {
    // A new file gets the mode the user's umask gives; a replaced one keeps its own.
    struct stat old_info;
    const bool replacing = ::stat(path_.c_str(), &old_info) == 0;
    if (!replacing) OpenUnnamed();
    if (fd_ >= 0) return;
    OpenNamed(kTempAttempts);
    if (replacing && ::fchmod(fd_, old_info.st_mode & 07777) != 0) {
      const int error = errno;
      ::close(fd_);
      ::unlink(temp_path_.c_str());
      throw IoErrorFromErrno(kCannotWrite, path_, error);
    }
  }

  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);  // an unnamed file goes with its descriptor
    if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
  }

  void Write(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    if (bytes.size() >= kBufferSize) {
      Send(bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  // A parked file holds no memory, and a named one no descriptor either, so that many can
  // wait. (An unnamed file lives only as long as its descriptor.)
  void Park() override {
    if (unnamed_) {
      Flush();
    } else {
      CloseFile();
    }
    std::string().swap(buffer_);
  }

  void FlushFileSystem() override {
    WithOpenFile([this](int fd) { return ::syncfs(fd); });
  }

  void Commit() override {
    WithOpenFile([](int fd) { return ::fsync(fd); });
    CommitFlushed();
  }

  void CommitFlushed() override {
    if (unnamed_) {
      Flush();
      const bool linked = LinkUnnamed(path_);
      // Else the target has appeared since: it is replaced as any existing target is.
      if (!linked) LinkToTempName();
      CloseFile();
      if (!linked) Rename();
    } else {
      CloseFile();
      Rename();
    }
    // The folder is not flushed: until it is, a crash can only bring back the old file whole.
    committed_ = true;
  }

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  static constexpr std::uint64_t kWritebackStep = std::uint64_t{8} << 20;
  static constexpr int kTempAttempts = 100;

  std::string Folder() const {
    const std::string_view folder = FolderPart(path_);
    return folder.empty() ? std::string(".") : std::string(folder);
  }

  // An unnamed file is named through its entry in /proc, which a sandbox may lack.
  static bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
  }

  void OpenUnnamed() {
    if (!CanNameUnnamedFiles()) return;
    fd_ = ::open(Folder().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    // Any failure leaves the way through a named file, which reports what is really wrong.
  }

  // A hidden name, so that a folder listing made meanwhile does not pick the file up.
  std::string NextTempPath() const {
    const std::string_view folder = FolderPart(path_);
    const std::string_view name = std::string_view(path_).substr(folder.size());
    return std::string(folder) + "." + std::string(name) + ".ostrel-" + ProcessId() + "-" +
           std::to_string(next_temp_++);
  }

  void OpenNamed(int attempts) {
    for (int attempt = 0; fd_ < 0; ++attempt) {
      temp_path_ = NextTempPath();
      fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && (errno != EEXIST || attempt == attempts)) {
        const int error = errno;
        temp_path_.clear();
        throw IoErrorFromErrno(kCannotWrite, path_, error);
      }
    }
  }

  // Gives the unnamed file the name `target`; false when `target` exists.
  bool LinkUnnamed(const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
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
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
      throw IoErrorFromErrno(kCannotWrite, path_, errno);
    }
  }

  void CloseFile() {
    if (fd_ < 0) return;
    Flush();
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) throw IoErrorFromErrno(kCannotWrite, path_, errno);
  }

  // Runs a flush call on the file, opening a parked one again for it.
  template <typename FlushCall>
  void WithOpenFile(FlushCall flush) {
    if (fd_ >= 0) Flush();
    const bool parked = fd_ < 0;
    const int fd = parked ? ::open(temp_path_.c_str(), O_RDONLY | O_CLOEXEC) : fd_;
    if (fd < 0) throw IoErrorFromErrno(kCannotWrite, path_, errno);
    const int result = flush(fd);
    const int error = errno;
    if (parked) ::close(fd);
    if (result != 0) throw IoErrorFromErrno(kCannotWrite, path_, error);
  }

  static inline std::atomic<unsigned long> next_temp_ = 0;  // committing threads use it too

  static const std::string& ProcessId() {
    static const std::string id = std::to_string(::getpid());
    return id;
  }

  void Flush() {
    Send(buffer_);
    buffer_.clear();
  }

  // A long file goes to the disk while it is being written, a step at a time: each step is
  // started once written, and the step before it waited for, so that little is left for the
  // flush at the end. Only a hint: a failure shows in that flush.
  void Send(std::string_view bytes) {
    WriteAll(fd_, bytes, path_);
    sent_ += bytes.size();
    if (sent_ - writeback_started_ < kWritebackStep) return;
    if (writeback_started_ > 0) {
      ::sync_file_range(
          fd_, 0, static_cast<off_t>(writeback_started_),
          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    }
    ::sync_file_range(fd_, static_cast<off_t>(writeback_started_),
                      static_cast<off_t>(sent_ - writeback_started_), SYNC_FILE_RANGE_WRITE);
    writeback_started_ = sent_;
  }

  std::string path_;
  std::string temp_path_;  // the hidden name the bytes are under, if any
  bool unnamed_ = false;   // the bytes are in an unnamed file, reached through fd_ alone
  std::string buffer_;
  std::uint64_t sent_ = 0;               // bytes handed to the system
  std::uint64_t writeback_started_ = 0;  // of these, the ones already on their way to the disk
  int fd_ = -1;
  bool committed_ = false;
};

// Copies a file to `to`, which must not exist, for a move across file systems.
void CopyWithoutReplacing(FileSystem& fs, const std::string& from, const std::string& to) {
  std::unique_ptr<InputFile> in = fs.OpenForReading(from);
  const std::string temp = std::string(FolderPart(to)) + ".ostrel-move-XXXXXX";
  std::string temp_path = temp;
  const int fd = ::mkostemp(temp_path.data(), O_CLOEXEC);
  if (fd < 0) throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  try {
    std::string block(1 << 20, '\0');
    while (const std::size_t got = in->Read(block.data(), block.size())) {
      WriteAll(fd, std::string_view(block.data(), got), to);
    }
    struct stat info;
    if (::stat(from.c_str(), &info) == 0) ::fchmod(fd, info.st_mode & 07777);
    if (::fsync(fd) != 0) throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
    ::close(fd);
    if (::renameat2(AT_FDCWD, temp_path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
      throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
    }
  } catch (...) {
    ::close(fd);
    ::unlink(temp_path.c_str());
    throw;
  }
}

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

  void MoveFile(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno == EXDEV) {
      CopyWithoutReplacing(*this, from, to);
      if (::unlink(from.c_str()) != 0) {
        throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
      }
      return;
    }
    throw IoErrorFromErrno(kCannotMove, MoveDescription(from, to), errno);
  }

  void CreateFolders(const std::string& path) override {
    if (path.empty()) throw IoErrorFromErrno(kCannotCreateFolder, path, ENOENT);
    std::size_t pos = 0;
    while (pos != std::string::npos) {
      pos = path.find('/', pos + 1);
      const std::string level = path.substr(0, pos);
      if (level.empty() || FolderExists(level)) continue;
      if (::mkdir(level.c_str(), 0777) != 0 && !(errno == EEXIST && FolderExists(level))) {
        throw IoErrorFromErrno(kCannotCreateFolder, path, errno);
      }
    }
  }

  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoErrorFromErrno(kCannotOpen, path, errno);
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      ::close(fd);
      throw IoErrorFromErrno(kCannotOpen, path, EISDIR);
    }
    return std::make_unique<PosixInputFile>(fd, path);
  }

  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override {
    return std::make_unique<PosixOutputFile>(path);
  }

  std::vector<std::string> ListFiles(const std::string& folder) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) throw IoErrorFromErrno(kCannotList, folder, errno);
    std::vector<std::string> names;
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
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
      errno = 0;
    }
    const int read_error = errno;
    ::closedir(dir);
    if (read_error != 0) throw IoErrorFromErrno(kCannotList, folder, read_error);
    return names;
  }
};

FileSystem* current_file_system = nullptr;
DeferredCommits* current_deferred_commits = nullptr;

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem real;
  return real;
}

FileSystem& CurrentFileSystem() {
  return current_file_system != nullptr ? *current_file_system : RealFileSystem();
}

ScopedFileSystemOverride::ScopedFileSystemOverride(FileSystem& replacement)
    : previous_(current_file_system) {
  current_file_system = &replacement;
}

ScopedFileSystemOverride::~ScopedFileSystemOverride() { current_file_system = previous_; }

void CommitOutput(std::unique_ptr<OutputFile> file) {
  if (current_deferred_commits != nullptr) {
    current_deferred_commits->Add(std::move(file));
  } else {
    file->Commit();
  }
}

namespace {

// A quarter of the descriptors the process may have open, at most 1024.
std::size_t MaxWaitingFiles() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 1, 1024);
}

}  // namespace

DeferredCommits::DeferredCommits()
    : max_waiting_(MaxWaitingFiles()), previous_(current_deferred_commits) {
  current_deferred_commits = this;
}

DeferredCommits::~DeferredCommits() {
  current_deferred_commits = previous_;
  // Only reached with files left while another error ends the run; that one is what the user
  // sees.
  try {
    WaitForCommitter();
  } catch (const IoError&) {
  }
  try {
    CommitBatch(std::move(waiting_));
  } catch (const IoError&) {
  }
  if (committer_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    committer_.join();
  }
}

void DeferredCommits::Add(std::unique_ptr<OutputFile> file) {
  file->Park();
  waiting_.push_back(std::move(file));
  if (waiting_.size() >= max_waiting_) HandOver();
}

void DeferredCommits::CommitAll() {
  std::exception_ptr first_failure;
  try {
    WaitForCommitter();
  } catch (const IoError&) {
    first_failure = std::current_exception();
  }
  try {
    CommitBatch(std::exchange(waiting_, {}));
  } catch (const IoError&) {
    if (!first_failure) first_failure = std::current_exception();
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

void DeferredCommits::HandOver() {
  WaitForCommitter();
  if (!committer_.joinable()) committer_ = std::thread([this] { RunCommitter(); });
  {
    const std::lock_guard lock(mutex_);
    handed_over_ = std::exchange(waiting_, {});
    committing_ = true;
  }
  changed_.notify_all();
}

void DeferredCommits::WaitForCommitter() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !committing_; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void DeferredCommits::RunCommitter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || committing_; });
    if (!committing_) return;  // stopping, with nothing handed over
    Batch files = std::move(handed_over_);
    lock.unlock();
    std::exception_ptr failure;
    try {
      CommitBatch(std::move(files));
    } catch (const IoError&) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    committing_ = false;
    changed_.notify_all();
  }
}

void DeferredCommits::CommitBatch(Batch files) {
  std::exception_ptr first_failure;
  try {
    if (!files.empty()) files.front()->FlushFileSystem();
  } catch (const IoError&) {
    first_failure = std::current_exception();
  }
  for (std::unique_ptr<OutputFile>& file : files) {
    try {
      // After a failed flush of the file system, each file is flushed on its own.
      if (first_failure) {
        file->Commit();
      } else {
        file->CommitFlushed();
      }
    } catch (const IoError&) {
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

std::string ReadWholeFile(const std::string& path) {
  std::unique_ptr<InputFile> in = CurrentFileSystem().OpenForReading(path);
  std::string content;
  std::string block(64 * 1024, '\0');
  while (const std::size_t got = in->Read(block.data(), block.size())) {
    content.append(block.data(), got);
  }
  return content;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::unique_ptr<OutputFile> out = CurrentFileSystem().ReplaceFile(path);
  out->Write(bytes);
  out->Commit();
}

std::string_view FolderPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

}  // namespace ostrel::platform
