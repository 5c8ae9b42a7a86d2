// platform/file_system.h -- the file-system services the core uses, behind one interface.
//
// The program uses the real file system; tests put a FileSystem of their own in place (through
// ScopedFileSystemOverride) to make chosen operations fail. Every failure throws ostrel::IoError.
// Paths are native file-system bytes (UTF-8 on Windows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_error.h"

namespace ostrel::platform {

// OutputTaken
//
// The commit of a new file found its name taken by a file made meanwhile (another run), which
// it leaves as it is.
class OutputTaken : public IoError {
 public:
  using IoError::IoError;
};

// A file open for reading, read in blocks.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes into `buffer`; returns how many were read, 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A file being written. Nothing is visible under the target name until Commit(): the bytes go
// to a temporary file in the target's folder, which Commit() flushes to disk and renames over
// the target. A target that did not exist when the file was made is never replaced: its commit
// throws OutputTaken when a file has taken the name since. A writer destroyed without Commit()
// removes its temporary file and leaves the old target as it was.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Flushes the file to the disk and gives it the target's name.
  virtual void Commit() = 0;
  // Flushes the file to the disk without naming it, so that a failure to store it shows before
  // anything else is changed; CommitFlushed() then names it.
  virtual void FlushToDisk() {}

  // For DeferredCommits (see platform/deferred_commits.h): Park() hands every written byte to the
  // system and keeps the file waiting; FlushFileSystem() waits until every file of this file's file
  // system is on the disk; CommitFlushed() then gives the file its name without a flush of its own.
  virtual void Park() {}
  virtual void FlushFileSystem() {}
  virtual void CommitFlushed() { Commit(); }
  // True when FlushFileSystem() of a file of this file's file system reports this file's
  // write errors too; else it needs FlushToDisk() of its own before CommitFlushed().
  virtual bool FileSystemFlushReportsItsErrors() { return false; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True for an existing entry that is not a folder.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // True when `a` and `b` both name one existing file or folder, however spelled: through
  // "./", "..", doubled slashes, symbolic links or hard links.
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // Renames or moves a file; fails when `to` exists already or its folder is missing.
  virtual void MoveFile(const std::string& from, const std::string& to) = 0;
  // Gives the file `from` names (through symbolic links) the further name `to`, which must not
  // exist, and takes the new name to the disk; `from` keeps its name. A copy where the two
  // cannot share the file.
  virtual void LinkFile(const std::string& from, const std::string& to) = 0;
  // Removes the name `path` (a file's, not a folder's).
  virtual void RemoveFile(const std::string& path) = 0;
  // Takes the names in `folder` (the renames and links done there) to the disk.
  virtual void FlushFolder(const std::string& folder) = 0;
  // Creates the folder with every missing level; an existing folder is not an error.
  virtual void CreateFolders(const std::string& path) = 0;
  virtual std::unique_ptr<InputFile> OpenForReading(const std::string& path) = 0;
  // The file open for reading, or null where FileExists() would be false; any other failure
  // throws as OpenForReading() does.
  virtual std::unique_ptr<InputFile> OpenIfFileExists(const std::string& path) {
    return FileExists(path) ? OpenForReading(path) : nullptr;
  }
  // The size of the regular file that `path` names (through symbolic links); nullopt for
  // anything else (a folder, a FIFO, a device, nothing), and where this file system cannot
  // tell without opening the file. Only a file known to be regular is read ahead of its turn.
  virtual std::optional<std::uint64_t> RegularFileSize(const std::string& /*path*/) {
    return std::nullopt;
  }
  // Starts replacing (or creating) the file `path`; see OutputFile.
  virtual std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) = 0;
  // ReplaceFile() for an output whose file on the disk may be made later, when its first bytes
  // go to the system, by the thread that sends them; a failure to make it shows there.
  virtual std::unique_ptr<OutputFile> ReplaceFileWhenWritten(const std::string& path) {
    return ReplaceFile(path);
  }
  // Names of the regular files directly in `folder`, in no particular order; names that start
  // with "." count as hidden and are left out.
  virtual std::vector<std::string> ListFiles(const std::string& folder) = 0;
};

// The file system in use: the real one unless a test has put another in place.
FileSystem& CurrentFileSystem();

// The real file system.
FileSystem& RealFileSystem();

// Puts `replacement` in place of the current file system for the lifetime of this object.
class ScopedFileSystemOverride {
 public:
  explicit ScopedFileSystemOverride(FileSystem& replacement);
  ~ScopedFileSystemOverride();
  ScopedFileSystemOverride(const ScopedFileSystemOverride&) = delete;
  ScopedFileSystemOverride& operator=(const ScopedFileSystemOverride&) = delete;

 private:
  FileSystem* previous_;
};

// ReadWholeFile()
//
// The whole content of a (small) file: lists, old output files.
std::string ReadWholeFile(const std::string& path);

// WriteWholeFile()
//
// Replaces the file's content with `bytes`, safely (see OutputFile).
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The characters after which a path's file name starts: "/"; on Windows "\", "/" and ":".
extern const std::string_view kFolderSeparators;

// FolderPart()
//
// Everything up to and including the last of kFolderSeparators in `path`; empty when it holds
// none.
std::string_view FolderPart(std::string_view path);

}  // namespace ostrel::platform
