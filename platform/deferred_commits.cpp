#include "platform/deferred_commits.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace ostrel::platform {
namespace {

// Hands its file to the DeferredCommits on Commit().
class DeferredOutputFile final : public OutputFile {
 public:
  DeferredOutputFile(std::unique_ptr<OutputFile> file, DeferredCommits& commits)
      : file_(std::move(file)), commits_(commits) {}

  void Write(std::string_view bytes) override {
    file_->Write(bytes);
    written_ += bytes.size();
  }
  void Commit() override { commits_.Add(std::move(file_), written_); }
  void FlushToDisk() override { file_->FlushToDisk(); }
  // A file its owner has flushed is named at once: an output that replaces its input is, so
  // that a failure shows at that file while the input can still get its name back.
  void CommitFlushed() override { file_->CommitFlushed(); }

 private:
  std::unique_ptr<OutputFile> file_;
  DeferredCommits& commits_;
  std::uint64_t written_ = 0;
};

// A quarter of the descriptors the process may have open, at most 1024.
std::size_t MaxWaitingFiles() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 1, 1024);
}

}  // namespace

// DeferredCommits::Batches
//
// Parked files, committed in order a batch at a time: a full batch by a thread of its own while
// the next one fills, the rest by CommitAll(). A failure in the committing thread is thrown by
// the next Add() or by CommitAll(), and ends the committing as DeferredCommits says.
//
// Threads: the constructor, the destructor and every public method belong to one thread (the
// parking thread, or the owner of the DeferredCommits before that starts and after it ends). The
// committing thread runs RunCommitter() alone and touches only what mutex_ guards, and the files
// of the batch handed to it.
class DeferredCommits::Batches {
 public:
  explicit Batches(std::size_t max_waiting) : max_waiting_(max_waiting) {}

  // Files still waiting are dropped unnamed: DeferredCommits commits them before.
  ~Batches() {
    if (!committer_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    committer_.join();
  }

  Batches(const Batches&) = delete;
  Batches& operator=(const Batches&) = delete;

  void Add(std::unique_ptr<OutputFile> parked) {
    // A failure of the batch being committed stops the run now, not a whole batch later.
    if (failed_with_ || batch_failed_.load(std::memory_order_acquire)) WaitForCommitter();
    waiting_.push_back(std::move(parked));
    if (waiting_.size() >= max_waiting_) HandOver();
  }

  // Commits every waiting file, in order, up to the first failure, which it throws.
  void CommitAll() {
    WaitForCommitter();
    try {
      CommitBatch(std::exchange(waiting_, {}));
    } catch (...) {
      failed_with_ = std::current_exception();
      throw;
    }
  }

 private:
  using Batch = std::vector<std::unique_ptr<OutputFile>>;

  // Commits the files in order up to the first failure, which it throws.
  static void CommitBatch(Batch files) {
    if (files.empty()) return;
    // A failure stops the batch where it happens; the files not named yet are dropped when
    // `files` goes, so no output after the failing one reaches its name.
    files.front()->FlushFileSystem();
    for (std::unique_ptr<OutputFile>& file : files) file->CommitFlushed();
  }

  // Gives the waiting files to the committing thread once it is done with the batch before.
  void HandOver() {
    WaitForCommitter();
    if (!committer_.joinable()) committer_ = std::thread([this] { RunCommitter(); });
    {
      const std::lock_guard lock(mutex_);
      handed_over_ = std::exchange(waiting_, {});
      committing_ = true;
    }
    changed_.notify_all();
  }

  // Waits until the committing thread is idle; throws the failure of its last batch, or the one
  // known before, dropping the waiting files.
  void WaitForCommitter() {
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

  void RunCommitter() {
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

  const std::size_t max_waiting_;
  Batch waiting_;
  std::exception_ptr failed_with_;  // the failure that ended the committing
  std::mutex mutex_;
  std::condition_variable changed_;
  Batch handed_over_;  // the batch the committing thread is to commit or is committing
  bool committing_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;             // of the last batch committed, until thrown
  std::atomic<bool> batch_failed_{false};  // failure_ is set: Add() need not wait to learn it
  std::thread committer_;                  // started with the first full batch
};

DeferredCommits::DeferredCommits()
    : max_waiting_(MaxWaitingFiles()), batches_(std::make_unique<Batches>(max_waiting_)) {}

DeferredCommits::~DeferredCommits() {
  // Only reached with files left while another error ends the run; that one is what the user
  // sees.
  try {
    CommitAll();
  } catch (...) {
  }
  if (parker_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    parker_.join();
  }
}

void DeferredCommits::Add(std::unique_ptr<OutputFile> file, std::uint64_t unparked_bytes) {
  std::unique_lock lock(mutex_);
  // The files waiting to be parked are bounded in memory and in descriptors (a long output was
  // made on the disk while it was written); one alone is always taken.
  changed_.wait(lock, [&] {
    return failure_ || handed_in_.empty() ||
           (handed_in_.size() < max_waiting_ &&
            unparked_bytes_ + unparked_bytes <= kMaxUnparkedBytes);
  });
  if (failure_) std::rethrow_exception(failure_);  // the file is dropped unnamed
  handed_in_.push_back({std::move(file), unparked_bytes});
  unparked_bytes_ += unparked_bytes;
  if (!parker_.joinable()) parker_ = std::thread([this] { RunParker(); });
  lock.unlock();
  changed_.notify_all();
}

void DeferredCommits::CommitAll() {
  std::unique_lock lock(mutex_);
  if (parker_.joinable()) {
    commit_all_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !commit_all_; });
  }
  if (failure_) std::rethrow_exception(failure_);
}

void DeferredCommits::RunParker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || commit_all_ || !handed_in_.empty(); });
    if (!handed_in_.empty()) {
      HandedIn next = std::move(handed_in_.front());
      handed_in_.pop_front();
      lock.unlock();
      const std::exception_ptr failure = Park(std::move(next.file));
      lock.lock();
      unparked_bytes_ -= next.unparked_bytes;
      if (failure) Fail(failure);
    } else if (commit_all_) {
      lock.unlock();
      std::exception_ptr failure;
      try {
        batches_->CommitAll();
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure) Fail(failure);
      commit_all_ = false;
    } else {
      return;  // stopping
    }
    changed_.notify_all();
  }
}

std::exception_ptr DeferredCommits::Park(std::unique_ptr<OutputFile> file) {
  try {
    file->Park();
  } catch (...) {
    std::exception_ptr failure = std::current_exception();
    file.reset();  // unnamed
    // The files before it get their names, as when a run stops at this file; a failure of one
    // of them comes first.
    try {
      batches_->CommitAll();
    } catch (...) {
      return std::current_exception();
    }
    return failure;
  }
  try {
    batches_->Add(std::move(file));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

void DeferredCommits::Fail(std::exception_ptr failure) {
  if (!failure_) failure_ = std::move(failure);
  handed_in_.clear();  // dropped unnamed: they come after the file that failed
  unparked_bytes_ = 0;
}

std::unique_ptr<OutputFile> CommitDeferringFileSystem::ReplaceFile(const std::string& path) {
  return std::make_unique<DeferredOutputFile>(base_.ReplaceFileWhenWritten(path), commits_);
}

}  // namespace ostrel::platform
