// lossy_disk BACKING MOUNTPOINT: a FUSE file system holding one file, "disk", whose bytes are
// those of the file BACKING. After SIGUSR1 the next four writes to it fail with EIO, as a
// failing disk loses writes; SIGUSR2 makes every read fail with EIO until the next SIGUSR2, as
// a disk that stops reading. A loop device on "disk" puts a real file system on top of it.
#define FUSE_USE_VERSION 31

#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

int backing_fd = -1;
volatile std::sig_atomic_t writes_to_lose = 0;
volatile std::sig_atomic_t reads_fail = 0;

void ToggleReads(int signal_number) {
  (void)signal_number;
  reads_fail = !reads_fail;
}

void LoseWrites(int signal_number) {
  (void)signal_number;
  writes_to_lose = 4;
}

int IsDisk(const char* path) { return strcmp(path, "/disk") == 0; }

int GetAttr(const char* path, struct stat* info, fuse_file_info* file) {
  (void)file;
  memset(info, 0, sizeof *info);
  if (strcmp(path, "/") == 0) {
    info->st_mode = S_IFDIR | 0755;
    info->st_nlink = 2;
    return 0;
  }
  if (!IsDisk(path)) return -ENOENT;
  struct stat backing;
  if (fstat(backing_fd, &backing) != 0) return -errno;
  info->st_mode = S_IFREG | 0600;
  info->st_nlink = 1;
  info->st_size = backing.st_size;
  return 0;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
            fuse_file_info* file, fuse_readdir_flags flags) {
  (void)offset;
  (void)file;
  (void)flags;
  if (strcmp(path, "/") != 0) return -ENOENT;
  fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  fill(buffer, "disk", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  return 0;
}

int Open(const char* path, fuse_file_info* file) {
  (void)file;
  return IsDisk(path) ? 0 : -ENOENT;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
  (void)path;
  (void)file;
  if (reads_fail) return -EIO;
  const ssize_t got = pread(backing_fd, buffer, size, offset);
  return got < 0 ? -errno : static_cast<int>(got);
}

int Write(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
  (void)path;
  (void)file;
  if (writes_to_lose > 0) {
    writes_to_lose = writes_to_lose - 1;
    return -EIO;
  }
  const ssize_t written = pwrite(backing_fd, buffer, size, offset);
  return written < 0 ? -errno : static_cast<int>(written);
}

int Fsync(const char* path, int data_only, fuse_file_info* file) {
  (void)path;
  (void)file;
  return (data_only ? fdatasync(backing_fd) : fsync(backing_fd)) != 0 ? -errno : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  backing_fd = open(argv[1], O_RDWR | O_CLOEXEC);
  if (backing_fd < 0) return 1;
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = LoseWrites;
  sigaction(SIGUSR1, &action, nullptr);
  action.sa_handler = ToggleReads;
  sigaction(SIGUSR2, &action, nullptr);
  fuse_operations operations{};  // the others stay null: not offered
  operations.getattr = GetAttr;
  operations.open = Open;
  operations.read = Read;
  operations.write = Write;
  operations.fsync = Fsync;
  operations.readdir = ReadDir;
  char foreground[] = "-f";
  char single_thread[] = "-s";
  char* fuse_argv[] = {argv[0], foreground, single_thread, argv[2], nullptr};
  return fuse_main(4, fuse_argv, &operations, nullptr);
}
