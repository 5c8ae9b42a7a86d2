// platform/forwarding_file_system.h -- a file system that passes its calls on to another.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// ForwardingFileSystem
//
// Passes every call on to `inner` (the real file system unless told), so that a file system
// made from another (the deferral of commits, the tests' failing disks) overrides only the
// calls it changes. OpenIfFileExists() and ReplaceFileWhenWritten() keep the interface's own
// forms, which call this object's FileExists(), OpenForReading() and ReplaceFile(): an override
// of those is met by every way in. A new FileSystem method gets its forwarding line here.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner = RealFileSystem()) : inner_(inner) {}

  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return inner_.FolderExists(path); }
  bool SameFile(const std::string& a, const std::string& b) override {
    return inner_.SameFile(a, b);
  }
  void MoveFile(const std::string& from, const std::string& to) override {
    inner_.MoveFile(from, to);
  }
  void LinkFile(const std::string& from, const std::string& to) override {
    inner_.LinkFile(from, to);
  }
  void RemoveFile(const std::string& path) override { inner_.RemoveFile(path); }
  void FlushFolder(const std::string& folder) override { inner_.FlushFolder(folder); }
  void CreateFolders(const std::string& path) override { inner_.CreateFolders(path); }
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    return inner_.OpenForReading(path);
  }
  std::optional<std::uint64_t> RegularFileSize(const std::string& path) override {
    return inner_.RegularFileSize(path);
  }
  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override {
    return inner_.ReplaceFile(path);
  }
  std::vector<std::string> ListFiles(const std::string& folder) override {
    return inner_.ListFiles(folder);
  }

 protected:
  // The file system the calls go on to, for an override that changes what it gives back.
  FileSystem& inner() const { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace ostrel::platform
