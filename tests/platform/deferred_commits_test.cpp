#include "platform/deferred_commits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/io_error.h"
#include "platform/posix_output_file.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

using testutil::TempDir;

// Writes `bytes` to the file `path` through `fs` and commits it.
void WriteThrough(FileSystem& fs, const std::string& path, std::string_view bytes) {
  std::unique_ptr<OutputFile> out = fs.ReplaceFile(path);
  out->Write(bytes);
  out->Commit();
}

TEST(DeferredCommits, FilesTakeTheirNamesWhenCommitted) {
  TempDir dir;
  dir.Write("a", "old a");
  {
    DeferredCommits commits;
    CommitDeferringFileSystem deferring(RealFileSystem(), commits);
    WriteThrough(deferring, dir.Path("a"), "new a");
    WriteThrough(deferring, dir.Path("b"), "new b");
    EXPECT_EQ(dir.Read("a"), "old a");
    EXPECT_FALSE(testutil::Exists(dir.Path("b")));
    commits.CommitAll();
    EXPECT_EQ(dir.Read("a"), "new a");
    EXPECT_EQ(dir.Read("b"), "new b");

    WriteThrough(deferring, dir.Path("c"), "left for the destructor");
  }
  EXPECT_FALSE(testutil::Exists(dir.Path("c"))) << "its owner never learnt whether it worked";
  EXPECT_EQ(dir.AllNames(), (std::vector<std::string>{"a", "b"})) << "and no trace of it";
}

// Lowers the number of files the process may have open, for the lifetime of this object.
class ScopedOpenFileLimit {
 public:
  explicit ScopedOpenFileLimit(rlim_t files) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = files;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  }
  ~ScopedOpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(DeferredCommits, BatchesFitTheLimitOfOpenFiles) {
  TempDir dir;
  const ScopedOpenFileLimit limit(64);  // far fewer than the files
  {
    DeferredCommits commits;
    CommitDeferringFileSystem deferring(RealFileSystem(), commits);
    for (int i = 0; i < 300; ++i)
      WriteThrough(deferring, dir.Path(std::to_string(i)), std::to_string(i));
    commits.CommitAll();
  }
  EXPECT_EQ(dir.AllNames().size(), 300u);
  for (int i = 0; i < 300; i += 23) EXPECT_EQ(dir.Read(std::to_string(i)), std::to_string(i));
}

// Fails to commit, as a full disk would.
class UncommittableFile final : public OutputFile {
 public:
  void Write(std::string_view) override {}
  void Commit() override {
    throw IoError("ファイルを書き込めません: out.txt\nNo space left on device");
  }
};

TEST(DeferredCommits, AFailureOfABatchCommittedMeanwhileIsThrownLater) {
  const ScopedOpenFileLimit limit(64);
  DeferredCommits commits;
  // Several full batches, each of which goes to the committing thread: their failures come out
  // of later calls, never lost.
  int failures = 0;
  for (int i = 0; i < 64; ++i) {
    try {
      commits.Add(std::make_unique<UncommittableFile>(), 0);
    } catch (const IoError&) {
      ++failures;
    }
  }
  EXPECT_THROW(commits.CommitAll(), IoError);
  EXPECT_THROW(commits.CommitAll(), IoError) << "nothing is committed after a failure";
  EXPECT_GE(failures, 1) << "the batches before the last";
}

// A file its owner flushes (an output that replaces its input) is named at once, but only after
// the files handed in before it: a failure of theirs shows before it is named, or its input
// touched.
TEST(DeferredCommits, AFlushedFileWaitsForTheFilesBeforeIt) {
  for (const bool earlier_fails : {false, true}) {
    SCOPED_TRACE(earlier_fails ? "an earlier file fails" : "every file is named");
    TempDir dir;
    DeferredCommits commits;
    CommitDeferringFileSystem deferring(RealFileSystem(), commits);
    WriteThrough(deferring, dir.Path("0"), "0");
    if (earlier_fails) {
      commits.Add(std::make_unique<UncommittableFile>(), 0);
    } else {
      WriteThrough(deferring, dir.Path("1"), "1");
    }
    std::unique_ptr<OutputFile> in_place = deferring.ReplaceFile(dir.Path("2"));
    in_place->Write("2");
    if (earlier_fails) {
      EXPECT_THROW(in_place->FlushToDisk(), IoError);
      EXPECT_EQ(dir.AllNames(), (std::vector<std::string>{"0"}));
      continue;
    }
    in_place->FlushToDisk();
    EXPECT_EQ(dir.AllNames(), (std::vector<std::string>{"0", "1"})) << "named before it";
    in_place->CommitFlushed();
    EXPECT_EQ(dir.Read("2"), "2");
  }
}

// Fails to be made on the disk, as a file in a folder without room does.
class UnmakeableFile final : public OutputFile {
 public:
  void Write(std::string_view) override {}
  void Commit() override {}
  void Park() override {
    throw IoError("ファイルを書き込めません: out.txt\nNo space left on device");
  }
};

std::unique_ptr<OutputFile> FailingFile(bool at_park) {
  if (at_park) return std::make_unique<UnmakeableFile>();
  return std::make_unique<UncommittableFile>();
}

// A file that fails to be made or committed ends the committing where it happens, as a run that
// stops at a file: the files before it have their names, none after it gets one, in its batch
// or in any later.
TEST(DeferredCommits, NothingAfterAFailedFileIsNamed) {
  for (const bool at_park : {false, true}) {
    for (const int batches : {1, 4}) {
      SCOPED_TRACE(batches == 1 ? "one batch, committed by CommitAll" : "batches on their thread");
      SCOPED_TRACE(at_park ? "failed when made" : "failed when committed");
      TempDir dir;
      const ScopedOpenFileLimit limit(64);  // 10 files a batch
      const int files = batches == 1 ? 8 : 10 * batches;
      {
        DeferredCommits commits;
        const auto add = [&](int i) {
          if (i == 5) return commits.Add(FailingFile(at_park), 0);
          std::unique_ptr<OutputFile> out =
              RealFileSystem().ReplaceFile(dir.Path(std::to_string(i)));
          out->Write("x");
          commits.Add(std::move(out), 1);
        };
        bool failed = false;
        for (int i = 0; i < files && !failed; ++i) {
          try {
            add(i);
          } catch (const IoError&) {
            failed = true;
          }
        }
        if (!failed) {
          EXPECT_THROW(commits.CommitAll(), IoError);
        }
      }
      EXPECT_EQ(dir.AllNames(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    }
  }
}

// Fails to flush the file system, as a disk that lost a write does.
class UnflushableFile final : public OutputFile {
 public:
  void Write(std::string_view) override {}
  void Commit() override {}
  void FlushFileSystem() override {
    throw IoError("ファイルを書き込めません: out.txt\nInput/output error");
  }
};

// A batch is flushed while the one before is named: a failed flush leaves the batches before it
// named and names nothing of its own or after it.
TEST(DeferredCommits, AFailedFlushNamesTheBatchesBeforeAndNothingAfter) {
  TempDir dir;
  const ScopedOpenFileLimit limit(64);  // 10 files a batch
  {
    DeferredCommits commits;
    try {
      for (int i = 0; i < 60; ++i) {
        if (i == 20) {  // the first of the third batch, whose flush it makes
          commits.Add(std::make_unique<UnflushableFile>(), 0);
          continue;
        }
        std::unique_ptr<OutputFile> out = RealFileSystem().ReplaceFile(dir.Path(std::to_string(i)));
        out->Write("x");
        commits.Add(std::move(out), 1);
      }
      commits.CommitAll();
      ADD_FAILURE() << "no failure";
    } catch (const IoError& error) {
      EXPECT_NE(std::string(error.what()).find("Input/output error"), std::string::npos);
    }
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(std::to_string(i));
  std::vector<std::string> names = dir.AllNames();
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// The system's flush steps, except that the fsync() of the file `failing` (from 0, in the order
// of the calls) fails, and that syncfs() reports the errors of every file or of none, as on a
// FUSE file system whose server cannot store that file: its flush of the whole file system
// reaches no server and reports nothing.
class OneFailingFileFlush final : public FlushSteps {
 public:
  OneFailingFileFlush(int failing, bool syncfs_reports_every_file)
      : failing_(failing), syncfs_reports_every_file_(syncfs_reports_every_file) {}
  int SyncRange(int fd, off_t offset, off_t length, unsigned flags) override {
    return SystemFlushSteps().SyncRange(fd, offset, length, flags);
  }
  int SyncFile(int fd) override {
    if (calls_++ != failing_) return SystemFlushSteps().SyncFile(fd);
    errno = EIO;
    return -1;
  }
  int SyncFileSystem(int fd) override { return SystemFlushSteps().SyncFileSystem(fd); }
  bool SyncFileSystemReportsEveryFile(int) override { return syncfs_reports_every_file_; }

 private:
  const int failing_;
  const bool syncfs_reports_every_file_;
  std::atomic<int> calls_ = 0;
};

// No file is named unless a flush that reports its own errors succeeded. Where the flush of the
// file system cannot vouch for a file, its own flush does: the files before the one that failed
// have their names, in its batch too, and none after it. Where it can, no file needs one.
TEST(DeferredCommits, EachFileIsNamedOnlyOnceAFlushThatReportsItsErrorsSucceeded) {
  for (const bool syncfs_reports_every_file : {false, true}) {
    SCOPED_TRACE(syncfs_reports_every_file ? "a local disk" : "FUSE");
    TempDir dir;
    const ScopedOpenFileLimit limit(64);  // 10 files a batch
    OneFailingFileFlush steps(syncfs_reports_every_file ? 0 : 25, syncfs_reports_every_file);
    std::vector<std::string> expected;
    {
      DeferredCommits commits;
      try {
        for (int i = 0; i < 40; ++i) {
          std::unique_ptr<OutputFile> out =
              ReplaceFileOnDisk(dir.Path(std::to_string(100 + i)), steps, WhenMade::kWhenWritten);
          out->Write("x");
          commits.Add(std::move(out), 1);
        }
        commits.CommitAll();
        EXPECT_TRUE(syncfs_reports_every_file) << "no failure";
      } catch (const IoError& error) {
        EXPECT_FALSE(syncfs_reports_every_file) << error.what();
        EXPECT_NE(std::string(error.what()).find("125"), std::string::npos) << error.what();
      }
    }
    const int named = syncfs_reports_every_file ? 40 : 25;
    for (int i = 0; i < named; ++i) expected.push_back(std::to_string(100 + i));
    EXPECT_EQ(dir.AllNames(), expected);
  }
}

}  // namespace
}  // namespace ostrel::platform
