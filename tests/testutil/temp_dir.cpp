/*
 * Gives a test its own folder under the system's temporary directory, with helpers to write, read
 * and list files in it. The constructor creates the folder and the destructor removes it with its
 * contents. Path strings are UTF-8 throughout and become filesystem paths only at the calls that
 * need them.
 */
#include "tests/testutil/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace ostrel::testutil {
namespace {

// Paths are UTF-8 on every platform, as in the program.
std::filesystem::path FsPath(std::string_view utf8) {
  // The char8_t string makes the path constructor read the bytes as UTF-8 and not in the
  // platform's narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

TempDir::TempDir() {
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("ostrel-test-" + std::to_string(random()));
    // Returns false when the name is already taken, so the loop draws another number and never
    // shares an existing folder.
    if (std::filesystem::create_directory(candidate)) {
      path_ = Utf8(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them writable so they can be removed.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FsPath(path_), ignored)) {
    // Runs before the iterator steps into the entry, so a locked folder is opened up in time for
    // its contents to be visited.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(FsPath(path_), ignored);
}

std::string TempDir::Path(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  // Lets a name carry folders of its own, as in "sub/file.txt".
  std::filesystem::create_directories(FsPath(path).parent_path());
  std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TempDir::Read(std::string_view name) const {
  const std::string path = Path(name);
  // Does not end the test: a missing file is reported here and then read as an empty string.
  EXPECT_TRUE(Exists(path)) << path;
  return ReadFile(path);
}

std::vector<std::string> TempDir::AllNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(path_))) {
    names.push_back(Utf8(entry.path().filename()));
  }
  // Directory order is unspecified; sorting lets tests compare against a fixed list. Subfolders
  // are named but not entered.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(FsPath(path)); }

}  // namespace ostrel::testutil
