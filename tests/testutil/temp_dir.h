// tests/testutil/temp_dir.h -- a fresh folder per test, removed with everything in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testutil {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string Path(std::string_view name) const;
  // Writes `bytes` to the file `name` (folders of `name` created), returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The content of the file `name`; fails the test when it cannot be read.
  std::string Read(std::string_view name) const;
  // Every name in the folder, hidden ones (such as temporary files) included, sorted.
  std::vector<std::string> AllNames() const;

 private:
  std::string path_;
};

// The content of the file at `path` (empty when it cannot be read).
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

}  // namespace ostrel::testutil
