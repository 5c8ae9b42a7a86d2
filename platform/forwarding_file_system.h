// platform/forwarding_file_system.h -- a file system that passes every call on to another.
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
// The file system `base`, call for call: the base of a file system that changes a few of its
// calls (it overrides those, and may call these to reach `base`).
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& base) : base_(base) {}

  bool FileExists(const std::string& path) override { return base_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return base_.FolderExists(path); }
  bool SameFile(const std::string& a, const std::string& b) override {
    return base_.SameFile(a, b);
  }
  void MoveFile(const std::string& from, const std::string& to) override {
    base_.MoveFile(from, to);
  }
  void LinkFile(const std::string& from, const std::string& to) override {
    base_.LinkFile(from, to);
  }
  void RemoveFile(const std::string& path) override { base_.RemoveFile(path); }
  void FlushFolder(const std::string& folder) override { base_.FlushFolder(folder); }
  void CreateFolders(const std::string& path) override { base_.CreateFolders(path); }
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    return base_.OpenForReading(path);
  }
  std::unique_ptr<InputFile> OpenIfFileExists(const std::string& path) override {
    return base_.OpenIfFileExists(path);
  }
  std::optional<std::uint64_t> RegularFileSize(const std::string& path) override {
    return base_.RegularFileSize(path);
  }
  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override {
    return base_.ReplaceFile(path);
  }
  std::unique_ptr<OutputFile> ReplaceFileWhenWritten(const std::string& path) override {
    return base_.ReplaceFileWhenWritten(path);
  }
  std::vector<std::string> ListFiles(const std::string& folder) override {
    return base_.ListFiles(folder);
  }

 protected:
  FileSystem& base() { return base_; }

 private:
  FileSystem& base_;
};

}  // namespace ostrel::platform
