// The Windows file system: identity, outputs that leave nothing before their commit, listings,
// folders, moves, links, the append lock and the system's error texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/appended_output.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/windows_api.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

using testutil::TempDir;

// GetFileAttributesW answers a missing path with INVALID_FILE_ATTRIBUTES, which has every bit set,
// so the attribute checks below fail on a missing file rather than pass by accident.
DWORD Attributes(const std::string& path) { return ::GetFileAttributesW(ApiPath(path).c_str()); }

// ASSERT_NE needs a function returning void and leaves only this helper: after a failure here the
// calling test is marked failed but still runs on.
void SetAttributes(const std::string& path, DWORD attributes) {
  ASSERT_NE(::SetFileAttributesW(ApiPath(path).c_str(), attributes), 0) << path;
}

TEST(WindowsFolderPart, EndsAtTheLastBackslashSlashOrColon) {
  struct Case {
    const char* path;
    const char* folder;
  };
  // The separator stays with the folder, so folder plus name gives the path back. With mixed
  // separators the last one of either kind counts, "C:in.txt" is cut after its colon, and a bare
  // name has an empty folder.
  for (const Case& c : {Case{"C:\\mail\\in.txt", "C:\\mail\\"}, Case{"C:/mail/in.txt", "C:/mail/"},
                        Case{"C:\\a/b\\c.txt", "C:\\a/b\\"}, Case{"C:in.txt", "C:"},
                        Case{"\\\\server\\share\\x", "\\\\server\\share\\"}, Case{"in.txt", ""}}) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
  }
}

TEST(WindowsSameFile, OneFileHoweverSpelled) {
  const TempDir dir;
  const std::string file = dir.Write("mail.txt", "x");
  dir.Write("other.txt", "y");
  std::string backslashed = file;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  std::string upper = file;
  // Only ASCII letters are raised, for example 'm' (109) to 'M' (77). The bytes of a non-ASCII
  // character in the temporary path stay as they are, so the path remains valid UTF-8.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  FileSystem& fs = RealFileSystem();
  EXPECT_TRUE(fs.SameFile(file, backslashed));
  // No folder "sub" is created here, so the ".." has to be resolved in the path's text and not by
  // walking through the folder.
  EXPECT_TRUE(fs.SameFile(file, dir.Path("sub/../mail.txt")));
  EXPECT_TRUE(fs.SameFile(file, upper));
  EXPECT_TRUE(fs.SameFile(dir.path(), dir.path() + "\\."));
}

TEST(WindowsSameFile, TwoFilesAreTwoAndHardLinksOne) {
  const TempDir dir;
  const std::string a = dir.Write("a.txt", "same bytes");
  const std::string b = dir.Write("b.txt", "same bytes");
  const std::string link = dir.Path("link.txt");
  ASSERT_NE(::CreateHardLinkW(ApiPath(link).c_str(), ApiPath(a).c_str(), nullptr), 0);
  FileSystem& fs = RealFileSystem();
  // Equal bytes do not make one file: identity is what counts, so the hard link matches and the
  // copy does not.
  EXPECT_FALSE(fs.SameFile(a, b));
  EXPECT_TRUE(fs.SameFile(a, link));
  EXPECT_FALSE(fs.SameFile(a, dir.Path("missing.txt")));
  // A missing file has no identity to compare, so it is not even the same file as itself.
  EXPECT_FALSE(fs.SameFile(dir.Path("missing.txt"), dir.Path("missing.txt")));
}

TEST(WindowsOutputFile, NothingBeforeTheCommitAndNoHiddenAttributeAfter) {
  const TempDir dir;
  const std::string target = dir.Path("out.txt");
  std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(target);
  out->Write("line\n");
  out->FlushToDisk();
  EXPECT_TRUE(RealFileSystem().ListFiles(dir.path()).empty());  // the pending file is hidden
  out->Commit();
  EXPECT_EQ(testutil::ReadFile(target), "line\n");
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
  // Only these two bits are tested, because the system may set others, such as the archive bit, on
  // a new file.
  EXPECT_EQ(Attributes(target) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY), 0U);
}

TEST(WindowsOutputFile, DroppedUncommittedLeavesTheOldFileAndNothingElse) {
  const TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  // One output of 10 bytes and one of 3 << 20 = 3,145,728 bytes, so that dropping is tried with a
  // tiny output and with one of several megabytes.
  for (const bool long_output : {false, true}) {
    std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(target);
    out->Write(std::string(long_output ? std::size_t{3} << 20 : 10, 'n'));
    // Destroying the output without a commit is how a run gives up; the checks must come after it,
    // since the pending file lives as long as the object.
    out.reset();
    EXPECT_EQ(testutil::ReadFile(target), "old");
    EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
  }
}

TEST(WindowsOutputFile, AReplacedFileKeepsItsAttributes) {
  const TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  // New files usually get the archive bit anyway, so it is the system bit that shows the old
  // file's attributes were carried over.
  SetAttributes(target, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
  WriteWholeFile(target, "new");
  EXPECT_EQ(testutil::ReadFile(target), "new");
  EXPECT_EQ(Attributes(target), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
}

TEST(WindowsOutputFile, ParkedFilesAreNamedAtTheirCommit) {
  const TempDir dir;
  std::vector<std::unique_ptr<OutputFile>> outputs;
  for (const char* name : {"a.txt", "b.txt"}) {
    outputs.push_back(RealFileSystem().ReplaceFileWhenWritten(dir.Path(name)));
    // Each file holds its own name, so two outputs committed under each other's names would show
    // up below.
    outputs.back()->Write(name);
    outputs.back()->Park();
  }
  EXPECT_TRUE(RealFileSystem().ListFiles(dir.path()).empty());
  // As DeferredCommits does: one flush of the file system for the batch, then the names.
  outputs.front()->FlushFileSystem();
  // CommitFlushed comes only after the flush, which one output makes on behalf of all. The other
  // way round, a power cut could leave a final name on bytes that never reached the disk.
  for (const auto& out : outputs) out->CommitFlushed();
  EXPECT_EQ(dir.Read("a.txt"), "a.txt");
  EXPECT_EQ(dir.Read("b.txt"), "b.txt");
  EXPECT_EQ(dir.AllNames().size(), 2U);
}

TEST(WindowsOutputFile, ATargetHeldOpenIsAClearErrorAndStaysWhole) {
  const TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  // Another program reading it, as an editor or a mail program would.
  const UniqueHandle reader(::CreateFileW(ApiPath(target).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
  // The handle shares reading but not deletion, so Windows refuses to replace the file while it is
  // open. It is declared after the temporary folder and therefore closed before that folder is
  // removed.
  ASSERT_TRUE(reader);
  // Opened outside the try block: a reader must not hinder starting the output, only its commit
  // may fail.
  std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(target);
  out->Write("new");
  try {
    out->Commit();
    FAIL() << "replaced a file another program holds open";
  } catch (const IoError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find(target), std::string::npos) << text;
    EXPECT_NE(text.find("ほかのプログラム"), std::string::npos) << text;
  }
  // The failed commit leaves the pending file to the output object; only after the reset can the
  // folder be expected to hold the old file alone.
  out.reset();
  EXPECT_EQ(testutil::ReadFile(target), "old");
  EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"out.txt"});
}

// Two runs to one new output: the later commit replaces nothing and leaves no trace, whenever
// its file was made.
TEST(WindowsOutputFile, ATargetThatAppearsWhileWritingIsNeverReplaced) {
  for (const bool when_written : {false, true}) {
    const TempDir dir;
    const std::string target = dir.Path("new.txt");
    std::unique_ptr<OutputFile> out = when_written ? RealFileSystem().ReplaceFileWhenWritten(target)
                                                   : RealFileSystem().ReplaceFile(target);
    out->Write("ours");
    out->Park();
    // The target was absent when the output was opened, and the commit must hold to that. Had the
    // file existed at that point, as in the tests above, replacing it would be right.
    dir.Write("new.txt", "made meanwhile");
    EXPECT_THROW(out->Commit(), OutputTaken) << when_written;
    out.reset();
    EXPECT_EQ(testutil::ReadFile(target), "made meanwhile") << when_written;
    EXPECT_EQ(dir.AllNames(), std::vector<std::string>{"new.txt"}) << when_written;
  }
}

TEST(WindowsOutputFile, AFolderIsNotReplaced) {
  const TempDir dir;
  RealFileSystem().CreateFolders(dir.Path("folder"));
  // The refusal comes on opening, before a caller has spent any work on writing.
  EXPECT_THROW(RealFileSystem().ReplaceFile(dir.Path("folder")), IoError);
  EXPECT_TRUE(RealFileSystem().FolderExists(dir.Path("folder")));
}

TEST(WindowsListFiles, FilesOnlyWithoutHiddenOrSystemOnesAndJapaneseNamesWhole) {
  const TempDir dir;
  dir.Write("メール.txt", "1");
  dir.Write("readonly.txt", "2");
  SetAttributes(dir.Path("readonly.txt"), FILE_ATTRIBUTE_READONLY);
  dir.Write("hidden.txt", "3");
  SetAttributes(dir.Path("hidden.txt"), FILE_ATTRIBUTE_HIDDEN);
  dir.Write("system.txt", "4");
  SetAttributes(dir.Path("system.txt"), FILE_ATTRIBUTE_SYSTEM);
  RealFileSystem().CreateFolders(dir.Path("folder"));
  std::vector<std::string> names = RealFileSystem().ListFiles(dir.path());
  std::sort(names.begin(), names.end());
  // The list is sorted first so that the test does not depend on the listing's order. Strings
  // compare by unsigned bytes, so 'r' (0x72) comes before the first byte of メ (0xE3). A read-only
  // file is listed like a normal one.
  EXPECT_EQ(names, (std::vector<std::string>{"readonly.txt", "メール.txt"}));
  EXPECT_EQ(ReadWholeFile(dir.path() + "\\メール.txt"), "1");
  // DeleteFileW refuses a read-only file, so the attribute is cleared before the temporary folder
  // is removed.
  SetAttributes(dir.Path("readonly.txt"), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsListFiles, AMissingFolderIsAnError) {
  const TempDir dir;
  // A missing folder throws while an empty one gives an empty list, so a caller can tell a
  // mistyped path from a folder with nothing to do.
  EXPECT_THROW(RealFileSystem().ListFiles(dir.Path("missing")), IoError);
  RealFileSystem().CreateFolders(dir.Path("empty"));
  EXPECT_TRUE(RealFileSystem().ListFiles(dir.Path("empty")).empty());
}

TEST(WindowsFolders, CreatedLevelByLevelWithEitherSeparator) {
  const TempDir dir;
  const std::string deep = dir.path() + "\\a/b\\c";
  RealFileSystem().CreateFolders(deep);
  RealFileSystem().CreateFolders(deep);  // existing: no error
  EXPECT_TRUE(RealFileSystem().FolderExists(dir.Path("a/b/c")));
  dir.Write("file", "x");
  // "file" is a file here, so no folder can be made below it, and the error must not be taken for
  // "already exists".
  EXPECT_THROW(RealFileSystem().CreateFolders(dir.Path("file/sub")), IoError);
}

TEST(WindowsPaths, LongerThanMaxPathWork) {
  const TempDir dir;
  std::string folder = dir.path();
  // Each level adds 61 characters, 366 in all, which passes MAX_PATH (260) however short the
  // temporary path is, while each single name stays well below the usual limit of 255.
  for (int level = 0; level < 6; ++level) folder += "\\" + std::string(60, 'f');
  ASSERT_GT(folder.size(), std::size_t{MAX_PATH});
  RealFileSystem().CreateFolders(folder);
  WriteWholeFile(folder + "\\mail.txt", "deep");
  EXPECT_EQ(ReadWholeFile(folder + "\\mail.txt"), "deep");
  EXPECT_TRUE(RealFileSystem().SameFile(folder + "\\mail.txt", folder + "/./mail.txt"));
  // Removed here: the C++ library cannot reach so deep.
  EXPECT_NE(::DeleteFileW(ApiPath(folder + "\\mail.txt").c_str()), 0);
  // Works from the deepest level up, because RemoveDirectoryW takes only empty folders. Each step
  // cuts the path at its last backslash and the loop ends at the temporary folder itself, which is
  // left to its owner.
  for (; folder.size() > dir.path().size(); folder.resize(folder.rfind('\\'))) {
    EXPECT_NE(::RemoveDirectoryW(ApiPath(folder).c_str()), 0) << folder;
  }
}

TEST(WindowsMoveFile, MovesButNeverReplaces) {
  const TempDir dir;
  const std::string from = dir.Write("in.txt", "mail");
  const std::string taken = dir.Write("taken.txt", "keep");
  // The refused move must also leave the source in place: the next move takes the same file.
  EXPECT_THROW(RealFileSystem().MoveFile(from, taken), IoError);
  EXPECT_EQ(testutil::ReadFile(taken), "keep");
  RealFileSystem().MoveFile(from, dir.Path("moved.txt"));
  EXPECT_EQ(dir.Read("moved.txt"), "mail");
  EXPECT_FALSE(RealFileSystem().FileExists(from));
}

// The backup of an in-place run: a second name of the input, which keeps its own name.
TEST(WindowsLinkFile, ABackupIsASecondNameOfTheSameFile) {
  const TempDir dir;
  const std::string input = dir.Write("in.txt", "mail\r\n");
  const std::string backup = dir.Path("in.txt.bak");
  FileSystem& fs = RealFileSystem();
  fs.LinkFile(input, backup);
  fs.FlushFolder(dir.path());
  EXPECT_TRUE(fs.SameFile(input, backup));
  EXPECT_EQ(testutil::ReadFile(backup), "mail\r\n");
  // The output then takes the input's name; the backup keeps the bytes the user had.
  WriteWholeFile(input, "new");
  EXPECT_EQ(testutil::ReadFile(backup), "mail\r\n");
  // Writing into the existing file would have changed the backup too, since both names shared one
  // set of bytes. The names now differ because the output is a new file.
  EXPECT_FALSE(fs.SameFile(input, backup));

  const std::string taken = dir.Write("taken.txt", "keep");
  EXPECT_THROW(fs.LinkFile(input, taken), IoError);
  EXPECT_EQ(testutil::ReadFile(taken), "keep");
  fs.RemoveFile(backup);
  EXPECT_EQ(dir.AllNames(), (std::vector<std::string>{"in.txt", "taken.txt"}));
  // Removing a name that is already gone is an error, not a silent success.
  EXPECT_THROW(fs.RemoveFile(backup), IoError);
}

// The old output of an append: its bytes exactly, lone CR and LF included, locked against a
// second append but readable by other programs and replaceable by the run's own commit.
TEST(WindowsAppendedOutput, ExactBytesUnderALockOnlyAnotherAppendSees) {
  const TempDir dir;
  const std::string path = dir.Write("all.txt", "a\rb\nc\r\nlast");
  {
    const AppendedOutput old(path);
    // The lone CR after "a" and the lone LF after "b" do not count as line ends; the first one is
    // the CRLF after "c". What follows the last CRLF, "last", is the unended line.
    EXPECT_EQ(old.FirstLineEnd(), LineEnd::kCrLf);
    EXPECT_EQ(old.UnendedLine(), "last");
    try {
      const AppendedOutput second(path);
      FAIL() << "two appends to one file at once";
    } catch (const IoError& error) {
      EXPECT_NE(std::string(error.what()).find("追加しています"), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(testutil::ReadFile(path), "a\rb\nc\r\nlast");
    // The replacement starts with the old complete lines, "a\rb\nc\r\n", but without the unended
    // "last". The writer has to supply that line again, here with its CRLF, or it would be lost.
    std::unique_ptr<OutputFile> out = old.StartReplacement(RealFileSystem().ReplaceFile(path));
    out->Write("last\r\n");
    out->Commit();
  }
  EXPECT_EQ(testutil::ReadFile(path), "a\rb\nc\r\nlast\r\n");
  // Opens without a lock error because the first append ended with its scope. The file now ends in
  // CRLF, so no unended line remains.
  EXPECT_EQ(AppendedOutput(path).UnendedLine(), "");
}

TEST(WindowsErrors, TheSystemsOwnTextNamesTheFile) {
  const TempDir dir;
  const std::string missing = dir.Path("missing.txt");
  try {
    RealFileSystem().OpenForReading(missing);
    FAIL() << "opened a missing file";
  } catch (const IoError& error) {
    const std::string text = error.what();
    EXPECT_TRUE(text.starts_with("ファイルを開けません: " + missing + "\n")) << text;
    EXPECT_EQ(text.find("Windows error"), std::string::npos) << text;
    // Something must follow the first line break, namely the system's own text. Without a break,
    // npos + 1 would wrap to 0 and pass, but the check of the beginning already demands one.
    EXPECT_GT(text.size(), text.find('\n') + 1) << text;
  }
  // FormatMessage usually ends its texts with a line break, which must be gone here.
  EXPECT_EQ(WindowsErrorText(ERROR_FILE_NOT_FOUND).back() != '\n', true);
  EXPECT_THROW(RealFileSystem().OpenForReading(dir.path()), IoError);  // a folder
  // Null covers both a folder and a missing path, where OpenForReading throws.
  EXPECT_EQ(RealFileSystem().OpenIfFileExists(dir.path()), nullptr);
  EXPECT_EQ(RealFileSystem().OpenIfFileExists(missing), nullptr);
}

}  // namespace
}  // namespace ostrel::platform
