// A lost write on a real file system: ext2 on a loop device whose backing file, served by FUSE,
// loses four writes during the run. The run must end with exit 3 and publish nothing; a folder
// run, nothing but whole outputs. Needs
// root, loop devices, FUSE and mkfs.ext2; skipped with the reason where any is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/testutil/temp_dir.h"

extern char** environ;

namespace ostrel {
namespace {

using testutil::Exists;

// Runs a shell command quietly; true when it exits with 0.
bool Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ShellOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    ::pclose(pipe);
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lossy disk, its loop device and the ext2 on it, taken down in reverse order.
class LossyExt2 {
 public:
  // Empty when it could be set up; else why not.
  std::string SetUp() {
    if (std::string(OSTREL_LOSSY_DISK).empty()) return "built without libfuse3";
    if (::geteuid() != 0) return "needs root (loop devices and mounts)";
    if (!Exists("/dev/fuse")) return "no /dev/fuse";
    if (!Exists("/dev/loop-control")) return "no loop devices (/dev/loop-control)";
    if (!Shell("command -v losetup && command -v mkfs.ext2")) return "no losetup or mkfs.ext2";
    const std::string backing = dir_.Path("backing.img");
    if (!Shell("truncate -s 64M " + backing)) return "cannot make the backing file";
    std::filesystem::create_directory(fuse_mount_);
    std::filesystem::create_directory(ext2_mount_);
    server_ = Start({OSTREL_LOSSY_DISK, backing, fuse_mount_});
    if (server_ < 0) return "cannot start the FUSE server";
    // The mount appears once the server has started.
    for (int i = 0; i < 200 && !Exists(fuse_mount_ + "/disk"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!Exists(fuse_mount_ + "/disk")) return "FUSE mount did not appear (no FUSE here?)";
    loop_ = ShellOutput("losetup -f --show " + fuse_mount_ + "/disk");
    if (loop_.empty()) return "losetup failed on the FUSE file";
    if (!Shell("mkfs.ext2 -q " + loop_)) return "mkfs.ext2 failed";
    if (!Shell("mount " + loop_ + " " + ext2_mount_)) return "mount of the loop device failed";
    mounted_ = true;
    Shell("sync");
    return "";
  }

  ~LossyExt2() {
    if (mounted_) Shell("umount -l " + ext2_mount_);
    if (!loop_.empty()) Shell("losetup -d " + loop_);
    if (server_ > 0) {
      Shell("fusermount3 -u " + fuse_mount_ + " || umount -l " + fuse_mount_);
      ::kill(server_, SIGTERM);
      ExitStatus(server_);
    }
  }

  void LoseTheNextWrites() const { ::kill(server_, SIGUSR1); }
  std::string Path(const std::string& name) const { return ext2_mount_ + "/" + name; }

 private:
  testutil::TempDir dir_;
  const std::string fuse_mount_ = dir_.Path("fuse");
  const std::string ext2_mount_ = dir_.Path("ext2");
  pid_t server_ = -1;
  std::string loop_;
  bool mounted_ = false;
};

TEST(LostWrite, ALostWriteFailsTheRunAndPublishesNothing) {
  LossyExt2 disk;
  if (const std::string why = disk.SetUp(); !why.empty()) GTEST_SKIP() << why;
  testutil::TempDir dir;
  {
    std::ofstream input(dir.Path("in.txt"), std::ios::binary);
    input << "Subject: s\r\n\r\n";
    for (int i = 0; i < 1000000; ++i) input << "body line " << i << "\r\n";  // 20 MB
  }
  disk.LoseTheNextWrites();
  const pid_t cli = Start({OSTREL_CLI, "--defaults", "--set", "HonbunSep=---", dir.Path("in.txt"),
                           disk.Path("out.txt")});
  EXPECT_EQ(ExitStatus(cli), 3);
  EXPECT_FALSE(Exists(disk.Path("out.txt"))) << "a damaged output was given its name";
}

// A folder run whose outputs go to a disk that fails them, by losing writes or by filling up:
// the run ends with exit 3, and every output that has its name is whole.
TEST(LostWrite, AFolderRunOnAFailingDiskNamesOnlyWholeOutputs) {
  LossyExt2 disk;
  if (const std::string why = disk.SetUp(); !why.empty()) GTEST_SKIP() << why;
  testutil::TempDir dir;
  const std::string in = dir.Path("in");
  std::filesystem::create_directory(in);
  for (int i = 0; i < 3000; ++i) {
    std::ofstream mail(in + "/mail" + std::to_string(i) + ".txt", std::ios::binary);
    mail << "Received: by example\r\nSubject: " << i << "\r\n\r\n";
    for (int line = 0; line < 200; ++line) mail << "body " << i << " line " << line << "\r\n";
  }
  const auto run = [&](const std::string& out) {
    return ExitStatus(Start(
        {OSTREL_CLI, "--defaults", "--pattern", "folder", "--set", "HonbunSep=---", in, out}));
  };
  ASSERT_EQ(run(dir.Path("expected")), 0);
  const auto whole = [&](const std::string& out) {
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(testutil::ReadFile(entry.path().string()),
                testutil::ReadFile(dir.Path("expected/" + name)))
          << name << " has its name but not its bytes";
    }
  };

  disk.LoseTheNextWrites();
  EXPECT_EQ(run(disk.Path("lost")), 3);
  whole(disk.Path("lost"));

  // A filler leaves room for a part of the outputs only.
  ASSERT_TRUE(Shell("dd if=/dev/zero of=" + disk.Path("filler") + " bs=1M count=56"));
  EXPECT_EQ(run(disk.Path("full")), 3);
  whole(disk.Path("full"));
}

}  // namespace
}  // namespace ostrel
