#include "platform/deferred_commits.h"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

namespace ostrel::platform {
namespace {

// Hands its file to the DeferredCommits on Commit().
class DeferredOutputFile final : public OutputFile {
 public:
  DeferredOutputFile(std::unique_ptr<OutputFile> file, DeferredCommits& commits)
      : file_(std::move(file)), commits_(commits) {}

  void Write(std::string_view bytes) override { file_->Write(bytes); }
  void Commit() override { commits_.Add(std::move(file_)); }

 private:
  std::unique_ptr<OutputFile> file_;
  DeferredCommits& commits_;
};

// A quarter of the descriptors the process may have open, at most 1024.
std::size_t MaxWaitingFiles() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 1, 1024);
}

}  // namespace

DeferredCommits::DeferredCommits() : max_waiting_(MaxWaitingFiles()) {}

DeferredCommits::~DeferredCommits() {
  // Only reached with files left while another error ends the run; that one is what the user
  // sees.
  try {
    WaitForCommitter();
  } catch (...) {
  }
  try {
    CommitBatch(std::move(waiting_));
  } catch (...) {
  }
  if (committer_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    committer_.join();
  }
}

void DeferredCommits::Add(std::unique_ptr<OutputFile> file) {
  file->Park();
  waiting_.push_back(std::move(file));
  if (waiting_.size() >= max_waiting_) HandOver();
}

void DeferredCommits::CommitAll() {
  std::exception_ptr first_failure;
  try {
    WaitForCommitter();
  } catch (...) {
    first_failure = std::current_exception();
  }
  try {
    CommitBatch(std::exchange(waiting_, {}));
  } catch (...) {
    if (!first_failure) first_failure = std::current_exception();
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

void DeferredCommits::HandOver() {
  WaitForCommitter();
  if (!committer_.joinable()) committer_ = std::thread([this] { RunCommitter(); });
  {
    const std::lock_guard lock(mutex_);
    handed_over_ = std::exchange(waiting_, {});
    committing_ = true;
  }
  changed_.notify_all();
}

void DeferredCommits::WaitForCommitter() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !committing_; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void DeferredCommits::RunCommitter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || committing_; });
    if (!committing_) return;  // stopping, with nothing handed over
    Batch files = std::move(handed_over_);
    lock.unlock();
    std::exception_ptr failure;
    try {
      CommitBatch(std::move(files));
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    committing_ = false;
    changed_.notify_all();
  }
}

void DeferredCommits::CommitBatch(Batch files) {
  std::exception_ptr first_failure;
  try {
    if (!files.empty()) files.front()->FlushFileSystem();
  } catch (...) {
    first_failure = std::current_exception();
  }
  for (std::unique_ptr<OutputFile>& file : files) {
    try {
      // After a failed flush of the file system, each file is flushed on its own.
      if (first_failure) {
        file->Commit();
      } else {
        file->CommitFlushed();
      }
    } catch (...) {
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

std::unique_ptr<OutputFile> CommitDeferringFileSystem::ReplaceFile(const std::string& path) {
  return std::make_unique<DeferredOutputFile>(base_.ReplaceFile(path), commits_);
}

}  // namespace ostrel::platform
