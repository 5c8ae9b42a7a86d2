#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/deferred_commits.h"
#include "platform/io_error.h"
#include "platform/posix_output_file.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

using testutil::TempDir;

TEST(FileSystem, ExistenceTellsFilesFromFolders) {
  TempDir dir;
  dir.Write("a.txt", "x");
  FileSystem& fs = RealFileSystem();
  EXPECT_TRUE(fs.FileExists(dir.Path("a.txt")));
  EXPECT_FALSE(fs.FolderExists(dir.Path("a.txt")));
  EXPECT_TRUE(fs.FolderExists(dir.path()));
  EXPECT_FALSE(fs.FileExists(dir.path()));
  EXPECT_FALSE(fs.FileExists(dir.Path("missing")));
  EXPECT_FALSE(fs.FileExists(""));
}

TEST(FileSystem, MoveNeverReplacesAnExistingTarget) {
  TempDir dir;
  dir.Write("a", "old a");
  dir.Write("b", "old b");
  FileSystem& fs = RealFileSystem();
  EXPECT_THROW(fs.MoveFile(dir.Path("a"), dir.Path("b")), IoError);
  EXPECT_EQ(dir.Read("a"), "old a");
  EXPECT_EQ(dir.Read("b"), "old b");
  EXPECT_THROW(fs.MoveFile(dir.Path("a"), dir.Path("no/such/folder/a")), IoError);

  fs.MoveFile(dir.Path("a"), dir.Path("c"));
  EXPECT_FALSE(testutil::Exists(dir.Path("a")));
  EXPECT_EQ(dir.Read("c"), "old a");
}

// A move to another file system is a copy: it keeps the mode and the modification time, and
// nothing but the target appears in the target's folder.
TEST(FileSystem, AMoveAcrossFileSystemsKeepsModeAndTime) {
  TempDir dir;
  const std::string other = "/dev/shm/ostrel-move-test-" + std::to_string(::getpid());
  struct stat here {};
  struct stat there {};
  if (::mkdir(other.c_str(), 0700) != 0 || ::stat(dir.path().c_str(), &here) != 0 ||
      ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
    ::rmdir(other.c_str());
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const std::string from = dir.Write("mail.txt", "a mail");
  ASSERT_EQ(::chmod(from.c_str(), 0640), 0);
  const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
  RealFileSystem().MoveFile(from, other + "/mail.txt");
  struct stat moved {};
  ASSERT_EQ(::stat((other + "/mail.txt").c_str(), &moved), 0);
  EXPECT_EQ(moved.st_mode & 07777, 0640u);
  EXPECT_EQ(moved.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(testutil::ReadFile(other + "/mail.txt"), "a mail");
  EXPECT_FALSE(testutil::Exists(from));
  const auto entries = std::distance(std::filesystem::directory_iterator(other), {});
  EXPECT_EQ(entries, 1) << "hidden names included";
  std::filesystem::remove_all(other);
}

TEST(FileSystem, CreateFoldersMakesEveryLevel) {
  TempDir dir;
  FileSystem& fs = RealFileSystem();
  fs.CreateFolders(dir.Path("x/y/z"));
  EXPECT_TRUE(fs.FolderExists(dir.Path("x/y/z")));
  fs.CreateFolders(dir.Path("x/y/z/"));  // existing, trailing slash: no error
  dir.Write("file", "");
  EXPECT_THROW(fs.CreateFolders(dir.Path("file/sub")), IoError);
}

TEST(FileSystem, ReplaceShowsNothingUntilCommitted) {
  TempDir dir;
  dir.Write("out.txt", "old");
  {
    std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(dir.Path("out.txt"));
    out->Write("new, never committed");
  }
  EXPECT_EQ(dir.Read("out.txt"), "old");
  EXPECT_EQ(RealFileSystem().ListFiles(dir.path()), std::vector<std::string>{"out.txt"});

  WriteWholeFile(dir.Path("out.txt"), std::string(3 << 20, 'n'));
  EXPECT_EQ(ReadWholeFile(dir.Path("out.txt")), std::string(3 << 20, 'n'));
}

// Two runs to one new output: the later commit replaces nothing, and leaves no trace.
TEST(FileSystem, ATargetThatAppearsWhileWritingIsNeverReplaced) {
  TempDir dir;
  std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(dir.Path("new.txt"));
  out->Write("ours");
  dir.Write("new.txt", "made meanwhile");
  EXPECT_THROW(out->Commit(), OutputTaken);
  out.reset();
  EXPECT_EQ(dir.Read("new.txt"), "made meanwhile");
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"new.txt"});
}

// The system's flush calls, with the one chosen made to fail as a lost write does.
class FailingFlushSteps final : public FlushSteps {
 public:
  enum Step { kStartWriteback, kWaitForWriteback, kSyncFile, kSyncFileSystem };
  explicit FailingFlushSteps(Step failing) : failing_(failing) {}

  int SyncRange(int fd, off_t offset, off_t length, unsigned flags) override {
    const bool waits = (flags & SYNC_FILE_RANGE_WAIT_AFTER) != 0;
    if (failing_ == (waits ? kWaitForWriteback : kStartWriteback)) return Fail();
    return SystemFlushSteps().SyncRange(fd, offset, length, flags);
  }
  int SyncFile(int fd) override {
    return failing_ == kSyncFile ? Fail() : SystemFlushSteps().SyncFile(fd);
  }
  int SyncFileSystem(int fd) override {
    return failing_ == kSyncFileSystem ? Fail() : SystemFlushSteps().SyncFileSystem(fd);
  }

 private:
  static int Fail() {
    errno = EIO;
    return -1;
  }
  Step failing_;
};

// Every flush step that fails fails the file: its target keeps its old bytes and nothing else
// is left in the folder, whether the target existed or not.
TEST(FileSystem, EveryFailedFlushStepFailsTheFile) {
  const std::string piece(1 << 20, 'n');  // twenty of them: long enough for two writeback steps
  for (const auto step : {FailingFlushSteps::kStartWriteback, FailingFlushSteps::kWaitForWriteback,
                          FailingFlushSteps::kSyncFile}) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", existing " << existing);
      TempDir dir;
      if (existing) dir.Write("out.txt", "old");
      FailingFlushSteps steps(step);
      EXPECT_THROW(
          {
            std::unique_ptr<OutputFile> out = ReplaceFileOnDisk(dir.Path("out.txt"), steps);
            for (int i = 0; i < 20; ++i) out->Write(piece);
            out->Commit();
          },
          IoError);
      EXPECT_EQ(dir.AllNames(),
                existing ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
      if (existing) {
        EXPECT_TRUE(dir.Read("out.txt") == "old") << "the old bytes are kept";
      }
    }
  }
}

TEST(FileSystem, AFailedFlushOfTheFileSystemFailsTheCommits) {
  TempDir dir;
  FailingFlushSteps steps(FailingFlushSteps::kSyncFileSystem);
  DeferredCommits commits;
  std::unique_ptr<OutputFile> out = ReplaceFileOnDisk(dir.Path("out.txt"), steps);
  out->Write("new");
  commits.Add(std::move(out), 3);
  EXPECT_THROW(commits.CommitAll(), IoError);
}

// A file made when written is made when its first bytes go to the system: nothing is looked
// up or opened before, the target's mode is the one it has then, and what cannot be made (a
// missing folder, a device) fails there.
TEST(FileSystem, AFileMadeWhenWrittenIsMadeWithItsFirstBytes) {
  TempDir dir;
  dir.Write("out.txt", "old");
  std::unique_ptr<OutputFile> out =
      ReplaceFileOnDisk(dir.Path("out.txt"), SystemFlushSteps(), WhenMade::kWhenWritten);
  out->Write("new");
  ASSERT_EQ(::chmod(dir.Path("out.txt").c_str(), 0640), 0);
  out->Park();
  ASSERT_EQ(::chmod(dir.Path("out.txt").c_str(), 0600), 0);
  out->Commit();
  EXPECT_EQ(dir.Read("out.txt"), "new");
  struct stat info;
  ASSERT_EQ(::stat(dir.Path("out.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  for (const std::string& path : {dir.Path("no/folder/out.txt"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    std::unique_ptr<OutputFile> unmade =
        ReplaceFileOnDisk(path, SystemFlushSteps(), WhenMade::kWhenWritten);
    unmade->Write("bytes");
    EXPECT_THROW(unmade->Commit(), IoError);
  }
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
}

// A replacement keeps the mode of the file it replaces, and nothing with a name exists while it
// is written: a kill then leaves no file behind.
TEST(FileSystem, AReplacementKeepsTheModeAndIsUnnamedWhileWritten) {
  TempDir dir;
  dir.Write("out.txt", "old");
  ASSERT_EQ(::chmod(dir.Path("out.txt").c_str(), 0600), 0);
  std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(dir.Path("out.txt"));
  out->Write("new");
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
  out->Commit();
  EXPECT_EQ(dir.Read("out.txt"), "new");
  struct stat info;
  ASSERT_EQ(::stat(dir.Path("out.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The longest name a file may have, for the output and for its hidden name while replacing.
TEST(FileSystem, TheLongestNameCanBeReplaced) {
  TempDir dir;
  const std::string name(NAME_MAX, 'a');
  dir.Write(name, "old");
  WriteWholeFile(dir.Path(name), "new");
  EXPECT_EQ(dir.Read(name), "new");
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{name});
}

// A FIFO, a socket or a device named as the output is refused, never replaced by a file.
TEST(FileSystem, AnOutputThatIsNoRegularFileIsRefused) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.Path("socket");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const std::string& path : {dir.Path("fifo"), socket_path, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(WriteWholeFile(path, "bytes"), IoError);
  }
  ::close(sock);
  struct stat info;
  ASSERT_EQ(::stat(dir.Path("fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(FileSystem, FailuresNameTheFile) {
  TempDir dir;
  try {
    RealFileSystem().OpenForReading(dir.Path("missing.txt"));
    FAIL() << "no error";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find(dir.Path("missing.txt")), std::string::npos);
  }
  EXPECT_THROW(RealFileSystem().OpenForReading(dir.path()), IoError);
  EXPECT_THROW(RealFileSystem().ReplaceFile(dir.Path("no/folder/out.txt")), IoError);
}

// The one open that replaces a check and an open agrees with FileExists(): what that calls
// missing gives no file, what it calls a file is read.
TEST(FileSystem, OpenIfFileExistsAgreesWithFileExists) {
  TempDir dir;
  dir.Write("mail.txt", "bytes");
  std::filesystem::create_directory(dir.Path("folder"));
  std::filesystem::create_symlink(dir.Path("mail.txt"), dir.Path("link"));
  std::filesystem::create_symlink(dir.Path("gone"), dir.Path("dangling"));
  FileSystem& fs = RealFileSystem();
  for (const std::string& path :
       {dir.Path("mail.txt"), dir.Path("link"), dir.Path("missing"), dir.Path("folder"),
        dir.Path("dangling"), dir.Path("mail.txt/below"), std::string()}) {
    SCOPED_TRACE(path);
    std::unique_ptr<InputFile> in = fs.OpenIfFileExists(path);
    ASSERT_EQ(in != nullptr, fs.FileExists(path));
    if (!in) continue;
    std::string block(16, '\0');
    EXPECT_EQ(block.substr(0, in->Read(block.data(), block.size())), "bytes");
  }
}

TEST(FileSystem, ListFilesLeavesOutFoldersAndHiddenNames) {
  TempDir dir;
  dir.Write("b.txt", "");
  dir.Write(".hidden", "");
  dir.Write("sub/c.txt", "");
  std::filesystem::create_symlink(dir.Path("b.txt"), dir.Path("link-to-file"));
  std::filesystem::create_directory_symlink(dir.Path("sub"), dir.Path("link-to-folder"));
  std::vector<std::string> names = RealFileSystem().ListFiles(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "link-to-file"}));
  EXPECT_THROW(RealFileSystem().ListFiles(dir.Path("missing")), IoError);
}

TEST(FolderPart, UpToTheLastSlash) {
  EXPECT_EQ(FolderPart("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(FolderPart("/a/b/"), "/a/b/");
  EXPECT_EQ(FolderPart("c.txt"), "");
}

}  // namespace
}  // namespace ostrel::platform
