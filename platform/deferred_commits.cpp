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
  void FlushToDisk() override { file_->FlushToDisk(); }
  // A file its owner has flushed is named at once: an output that replaces its input is, so
  // that a failure shows at that file while the input can still get its name back.
  void CommitFlushed() override { file_->CommitFlushed(); }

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
  // A failure of the batch being committed stops the run now, not a whole batch later.
  if (failed_with_ || batch_failed_.load(std::memory_order_acquire)) WaitForCommitter();
  file->Park();
  waiting_.push_back(std::move(file));
  if (waiting_.size() >= max_waiting_) HandOver();
}

void DeferredCommits::CommitAll() {
  WaitForCommitter();
  try {
    CommitBatch(std::exchange(waiting_, {}));
  } catch (...) {
    failed_with_ = std::current_exception();
    throw;
  }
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
  if (failed_with_) {
    waiting_.clear();  // dropped unnamed: they come after the file that failed
    std::rethrow_exception(failed_with_);
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !committing_; });
  if (failure_) {
    failed_with_ = std::exchange(failure_, nullptr);
    waiting_.clear();
    std::rethrow_exception(failed_with_);
  }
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
    if (failure) batch_failed_.store(true, std::memory_order_release);
    committing_ = false;
    changed_.notify_all();
  }
}

void DeferredCommits::CommitBatch(Batch files) {
  if (files.empty()) return;
  // A failure stops the batch where it happens; the files not named yet are dropped when
  // `files` goes, so no output after the failing one reaches its name.
  files.front()->FlushFileSystem();
  for (std::unique_ptr<OutputFile>& file : files) file->CommitFlushed();
}

std::unique_ptr<OutputFile> CommitDeferringFileSystem::ReplaceFile(const std::string& path) {
  return std::make_unique<DeferredOutputFile>(base_.ReplaceFile(path), commits_);
}

}  // namespace ostrel::platform
