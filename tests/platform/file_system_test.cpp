#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/io_error.h"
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

TEST(FileSystem, ATargetThatAppearsWhileWritingIsReplacedWhole) {
  TempDir dir;
  std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(dir.Path("new.txt"));
  out->Write("ours");
  dir.Write("new.txt", "made meanwhile");
  out->Commit();
  EXPECT_EQ(dir.Read("new.txt"), "ours");
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"new.txt"});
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
