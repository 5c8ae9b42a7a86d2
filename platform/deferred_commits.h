// platform/deferred_commits.h -- commits many outputs with one flush of the disk.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"

namespace ostrel::platform {

// DeferredCommits
//
// Takes written files and names them later, in order, up to a thousand at a time (fewer when the
// process may open few files, since a waiting file holds a descriptor): one flush of the file
// system for them all costs one wait for the disk instead of one per file; where it cannot
// report every file's errors, each file's own flush vouches for it. Threads of its own
// do the work while the caller goes on with the next files: one parks each file handed in (makes
// it on the disk and hands it its bytes; see FileSystem::ReplaceFileWhenWritten()), one flushes
// the file system for a full batch, one names the files of the batch flushed before. A file
// handed in and not parked yet may hold its bytes in memory, so Add() waits while such files
// hold more than a few MiB.
//
// A failure ends the committing: the files after the one that failed, and those still waiting,
// are dropped unnamed, and the files before it are named, so the outputs that reach their names
// are those before it, as when a run stops at a file. The failure is thrown by a later Add() or
// by CommitAll(). Nothing is lost by the delay, since a file replaces its target only once it is
// wholly on the disk. Meant for the outputs of one folder: the flush covers the file system of
// the first file of a batch. CommitAll() commits what waits and must be called before the files
// are reported written; the destructor drops anything left unnamed, so that no output gets its
// name without its owner learning whether that worked.
//
// Threads: every public method, the constructor and the destructor belong to the thread that
// made the object. The parking thread runs RunParker() alone; it alone uses batches_, and it
// touches the members below mutex_ only while holding it.
class DeferredCommits {
 public:
  DeferredCommits();
  ~DeferredCommits();
  DeferredCommits(const DeferredCommits&) = delete;
  DeferredCommits& operator=(const DeferredCommits&) = delete;

  // Hands in a file to be parked and committed; `unparked_bytes` is what it may hold in memory
  // until parked (what was written to it).
  void Add(std::unique_ptr<OutputFile> file, std::uint64_t unparked_bytes);
  // Commits every file handed in, in order, up to the first failure, which it throws. Once a
  // failure is known, Add() and CommitAll() commit nothing more and throw it again.
  void CommitAll();

 private:
  class Batches;
  struct HandedIn {
    std::unique_ptr<OutputFile> file;
    std::uint64_t unparked_bytes;
  };
  static constexpr std::uint64_t kMaxUnparkedBytes = std::uint64_t{4} << 20;

  void RunParker();
  // Parks the file and adds it to its batch; returns the failure that ends the committing, if
  // any.
  std::exception_ptr Park(std::unique_ptr<OutputFile> file);
  // Records the failure that ends the committing, unless one came before; drops what was handed
  // in after it. Called with mutex_ held.
  void Fail(std::exception_ptr failure);

  const std::size_t max_waiting_;
  std::unique_ptr<Batches> batches_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<HandedIn> handed_in_;  // not parked yet, in order
  std::uint64_t unparked_bytes_ = 0;
  bool commit_all_ = false;  // the owner waits for everything handed in to be named
  bool stopping_ = false;
  std::exception_ptr failure_;  // the failure that ended the committing
  std::thread parker_;          // started with the first file
};

// CommitDeferringFileSystem
//
// The file system `base`, except that Commit() of the files it replaces hands them to
// `commits`, which names them later. The run of a folder is given one of these.
class CommitDeferringFileSystem final : public ForwardingFileSystem {
 public:
  CommitDeferringFileSystem(FileSystem& base, DeferredCommits& commits)
      : ForwardingFileSystem(base), commits_(commits) {}

  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override;
  std::unique_ptr<OutputFile> ReplaceFileWhenWritten(const std::string& path) override {
    return ReplaceFile(path);
  }

 private:
  DeferredCommits& commits_;
};

}  // namespace ostrel::platform
