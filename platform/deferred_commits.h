// platform/deferred_commits.h -- commits many outputs with one flush of the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// DeferredCommits
//
// Takes written files, parks them and commits them later, in order, up to a thousand at a time
// (fewer when the process may open few files, since a waiting file can hold a descriptor): one
// flush of the file system for them all costs one wait for the disk instead of one per file.
// A full batch is committed by a thread of its own while the next one fills; a failure in it
// is thrown by the next Add() or by CommitAll(). A failure ends the committing: the files after
// the one that failed, and those still waiting, are dropped unnamed, so the outputs that reach
// their names are those before it, as when a run stops at a file. Nothing is lost by the delay,
// since a file replaces its target only once it is wholly on the disk. Meant for the outputs of one
// folder: the flush covers the file system of the first waiting file. CommitAll() commits what
// waits and must be called before the files are reported written; the destructor commits anything
// left (after an error that is already being reported).
//
// Threads: every public method, the constructor and the destructor belong to the thread that
// made the object. The committing thread runs RunCommitter() alone and touches only what
// mutex_ guards, and the files of the batch handed to it.
class DeferredCommits {
 public:
  DeferredCommits();
  ~DeferredCommits();
  DeferredCommits(const DeferredCommits&) = delete;
  DeferredCommits& operator=(const DeferredCommits&) = delete;

  void Add(std::unique_ptr<OutputFile> file);
  // Commits every waiting file, in order, up to the first failure, which it throws. Once a
  // failure is known, Add() and CommitAll() commit nothing more and throw it again.
  void CommitAll();

 private:
  using Batch = std::vector<std::unique_ptr<OutputFile>>;

  // Commits the files in order up to the first failure, which it throws.
  static void CommitBatch(Batch files);
  // Gives the waiting files to the committing thread once it is done with the batch before.
  void HandOver();
  // Waits until the committing thread is idle; throws the failure of its last batch, or the one
  // known before, dropping the waiting files.
  void WaitForCommitter();
  void RunCommitter();

  Batch waiting_;
  std::size_t max_waiting_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Batch handed_over_;  // the batch the committing thread is to commit or is committing
  bool committing_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;             // of the last batch committed, until thrown
  std::atomic<bool> batch_failed_{false};  // failure_ is set: Add() need not wait to learn it
  std::exception_ptr failed_with_;         // the failure that ended the committing
  std::thread committer_;                  // started with the first full batch
};

// CommitDeferringFileSystem
//
// The file system `base`, except that Commit() of the files it replaces hands them to
// `commits`, which names them later. The run of a folder is given one of these.
class CommitDeferringFileSystem final : public FileSystem {
 public:
  CommitDeferringFileSystem(FileSystem& base, DeferredCommits& commits)
      : base_(base), commits_(commits) {}

  bool FileExists(const std::string& path) override { return base_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return base_.FolderExists(path); }
  bool SameFile(const std::string& a, const std::string& b) override {
    return base_.SameFile(a, b);
  }
  void MoveFile(const std::string& from, const std::string& to) override {
    base_.MoveFile(from, to);
  }
  void CreateFolders(const std::string& path) override { base_.CreateFolders(path); }
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    return base_.OpenForReading(path);
  }
  std::unique_ptr<InputFile> OpenIfFileExists(const std::string& path) override {
    return base_.OpenIfFileExists(path);
  }
  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder) override {
    return base_.ListFiles(folder);
  }

 private:
  FileSystem& base_;
  DeferredCommits& commits_;
};

}  // namespace ostrel::platform
