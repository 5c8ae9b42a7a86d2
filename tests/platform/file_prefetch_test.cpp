/*
 * Checks that files read ahead on worker threads come back whole, in the order of the path list.
 * Each test writes files to a temporary folder, hands their paths to a prefetch and calls Take()
 * on them from the test's thread. A null result means the prefetch gives no file for that path: it
 * is unsuitable, out of turn, already taken, or asked for after Stop().
 */
#include "platform/file_prefetch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/testutil/temp_dir.h"

namespace ostrel::platform {
namespace {

// What `file` gives, read in small pieces as a reader with a small block would.
std::string ReadAll(InputFile& file) {
  // Read() returning 0 ends the loop. The 20-byte mail below needs at least three reads of up to 7
  // bytes before that.
  std::string all;
  char piece[7];
  while (const std::size_t got = file.Read(piece, sizeof piece)) all.append(piece, got);
  return all;
}

TEST(FilePrefetch, GivesTheSmallRegularFilesWholeAndLeavesTheRest) {
  const testutil::TempDir dir;
  const std::string fifo = dir.Path("fifo");
  // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.Path("folder"));
  struct Case {
    const char* why;
    std::string path;
    std::string bytes;  // what the file holds
    // When false, Take() must give null and `bytes` is never compared, which is why the longer
    // file can list "" there.
    bool read_ahead;
  };
  const std::vector<Case> cases = {
      {"an empty file", dir.Write("empty", ""), "", true},
      {"a mail", dir.Write("mail", "Subject: a\r\n\r\nbody\r\n"), "Subject: a\r\n\r\nbody\r\n",
       true},
      {"a file of the largest size read ahead",
       dir.Write("largest", std::string(FilePrefetch::kMaxFileBytes, 'x')),
       std::string(FilePrefetch::kMaxFileBytes, 'x'), true},
      {"a longer file: the pass reads it a block at a time",
       dir.Write("longer", std::string(FilePrefetch::kMaxFileBytes + 1, 'x')), "", false},
      // Read, it would give no bytes, as if empty.
      {"a FIFO is never opened ahead of its turn", fifo, "", false},
      {"a folder", dir.Path("folder"), "", false},
      {"a missing file", dir.Path("missing"), "", false},
  };
  for (const std::size_t threads : {std::size_t{1}, std::size_t{3}}) {
    std::vector<std::string> paths;
    for (const Case& c : cases) paths.push_back(c.path);
    // Made anew for each thread count, because a prefetch gives each path only once.
    FilePrefetch prefetch(RealFileSystem(), paths, threads);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.why) + ", threads " + std::to_string(threads));
      const std::unique_ptr<InputFile> file = prefetch.Take(c.path);
      ASSERT_EQ(file != nullptr, c.read_ahead);
      if (file) {
        EXPECT_EQ(ReadAll(*file), c.bytes);
      }
    }
  }
}

TEST(FilePrefetch, GivesEachPathOnceInTurnAndNothingOnceStopped) {
  const testutil::TempDir dir;
  const std::vector<std::string> paths = {dir.Write("a", "1"), dir.Write("b", "2"),
                                          dir.Write("c", "3")};
  FilePrefetch prefetch(RealFileSystem(), paths, 2);
  EXPECT_EQ(prefetch.Take(paths[1]), nullptr) << "out of turn";
  ASSERT_NE(prefetch.Take(paths[0]), nullptr) << "an out-of-turn path moves nothing on";
  EXPECT_EQ(prefetch.Take(paths[0]), nullptr) << "taken already";
  ASSERT_NE(prefetch.Take(paths[1]), nullptr);
  // The third path is next in turn and untaken, so only the stop can explain the null that
  // follows.
  prefetch.Stop();
  EXPECT_EQ(prefetch.Take(paths[2]), nullptr);
}

// Many more files than are read ahead at once: the window moves on with every file taken.
TEST(FilePrefetch, ReadsAFolderOfManyFilesInOrder) {
  const testutil::TempDir dir;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < 1000; ++i) {
    // The number makes each file's bytes unique and the prefix varies the length: file 7 holds
    // "aa7", so a mixed-up order shows.
    paths.push_back(
        dir.Write("f" + std::to_string(i), std::string(i % 5, 'a') + std::to_string(i)));
  }
  FilePrefetch prefetch(RealFileSystem(), paths, 3);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::unique_ptr<InputFile> file = prefetch.Take(paths[i]);
    ASSERT_NE(file, nullptr) << i;
    EXPECT_EQ(ReadAll(*file), testutil::ReadFile(paths[i])) << i;
  }
}

}  // namespace
}  // namespace ostrel::platform
