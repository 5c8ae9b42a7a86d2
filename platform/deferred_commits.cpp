#include "platform/deferred_commits.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/open_file_limit.h"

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
  // A file its owner flushes is named at once: an output that replaces its input is, so that a
  // failure shows at that file while the input can still get its name back. The files handed
  // in before it are named first, so that names come in the order of the files, and a failure
  // of theirs shows before its input is touched.
  void FlushToDisk() override {
    commits_.CommitAll();
    file_->FlushToDisk();
  }
  void CommitFlushed() override { file_->CommitFlushed(); }

 private:
  std::unique_ptr<OutputFile> file_;
  DeferredCommits& commits_;
  std::uint64_t written_ = 0;
};

// A sixth of the descriptors the process may have open, at most 1024: a batch fills while one
// is flushed and one named, and the files waiting to be parked may hold some too.
std::size_t MaxWaitingFiles() {
  const std::optional<std::size_t> limit = OpenFileLimit();
  if (!limit) return 1024;
  return std::clamp<std::size_t>(*limit / 6, 1, 1024);
}

}  // namespace

// DeferredCommits::Batches
//
// Parked files, committed in order a batch at a time by two threads of their own while the next
// batch fills: one flushes the file system for a full batch while the other names the files of
// the batch before, so that the wait for the disk and the naming overlap. CommitAll() hands over
// the rest and waits. A failure ends the committing as DeferredCommits says; it is thrown by the
// next Add() or by CommitAll().
//
// Threads: the constructor, the destructor and every public method belong to one thread (the
// parking thread, or the owner of the DeferredCommits before that starts and after it ends).
// The flushing and the naming threads run RunFlusher() and RunNamer() alone; they touch what
// mutex_ guards only while holding it, and the files of the batch they were handed.
class DeferredCommits::Batches {
 public:
  explicit Batches(std::size_t max_waiting) : max_waiting_(max_waiting) {}

  // Files still waiting are dropped unnamed, those being named included.
  ~Batches() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      dropping_.store(true, std::memory_order_relaxed);
    }
    changed_.notify_all();
    if (flusher_.joinable()) flusher_.join();
    if (namer_.joinable()) namer_.join();
  }

  Batches(const Batches&) = delete;
  Batches& operator=(const Batches&) = delete;

  void Add(std::unique_ptr<OutputFile> parked) {
    // A failure of a batch committed meanwhile stops the run now, not a whole batch later.
    if (failed_.load(std::memory_order_acquire)) ThrowFailure();
    waiting_.push_back(std::move(parked));
    if (waiting_.size() >= max_waiting_) HandOver();
  }

  // Commits every waiting file, in order, up to the first failure, which it throws.
  void CommitAll() {
    if (!waiting_.empty()) HandOver();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !flushing_ && !naming_; });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  using Batch = std::vector<std::unique_ptr<OutputFile>>;

  [[noreturn]] void ThrowFailure() {
    waiting_.clear();  // dropped unnamed: they come after the file that failed
    const std::lock_guard lock(mutex_);
    std::rethrow_exception(failure_);
  }

  // Gives the waiting files to the flushing thread once it has passed on the batch before.
  void HandOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !flushing_ || failure_; });
    if (failure_) {
      lock.unlock();
      ThrowFailure();
    }
    to_flush_ = std::exchange(waiting_, {});
    flushing_ = true;
    if (!flusher_.joinable()) {
      flusher_ = std::thread([this] { RunFlusher(); });
      namer_ = std::thread([this] { RunNamer(); });
    }
    lock.unlock();
    changed_.notify_all();
  }

  void RunFlusher() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || flushing_; });
      if (!flushing_) return;  // stopping, with nothing handed over
      Batch files = std::move(to_flush_);
      lock.unlock();
      // The batch's failure reaches the naming thread in its place, so that failures are
      // known in the order of the files.
      std::exception_ptr failure = Flush(files);
      lock.lock();
      changed_.wait(lock, [this] { return stopping_ || !naming_; });
      if (!stopping_) {
        to_name_ = std::move(files);
        to_name_failure_ = failure;
        naming_ = true;
      }
      flushing_ = false;
      changed_.notify_all();
    }
  }

  // Takes the batch to the disk: one flush of the file system waits for the disk once for
  // every file. Where that flush does not report every file's errors (a FUSE file system is
  // not reached by it at all), each file's own flush vouches for it, and costs less after
  // it. The files from the one that failed on are dropped unnamed, and the failure returned.
  static std::exception_ptr Flush(Batch& files) {
    std::size_t flushed = 0;
    std::exception_ptr failure;
    try {
      files.front()->FlushFileSystem();
      for (; flushed < files.size(); ++flushed) {
        OutputFile& file = *files[flushed];
        if (!file.FileSystemFlushReportsItsErrors()) file.FlushToDisk();
      }
    } catch (...) {
      failure = std::current_exception();
    }
    files.resize(flushed);
    return failure;
  }

  void RunNamer() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || naming_; });
      if (!naming_) return;  // stopping, with nothing handed over
      Batch files = std::move(to_name_);
      std::exception_ptr failure = std::exchange(to_name_failure_, nullptr);
      const bool failed_before = failure_ != nullptr;
      lock.unlock();
      // A failure stops the batch where it happens; the files not named yet are dropped when
      // `files` goes, so no output after the failing one reaches its name. A batch whose
      // flush failed holds the files before the failure only.
      if (!failed_before) {
        try {
          for (std::unique_ptr<OutputFile>& file : files) {
            if (dropping_.load(std::memory_order_relaxed)) break;
            file->CommitFlushed();
          }
        } catch (...) {
          failure = std::current_exception();
        }
      }
      files.clear();
      lock.lock();
      if (failure && !failure_) {
        failure_ = failure;
        failed_.store(true, std::memory_order_release);
      }
      naming_ = false;
      changed_.notify_all();
    }
  }

  const std::size_t max_waiting_;
  Batch waiting_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Batch to_flush_;  // handed to the flushing thread
  bool flushing_ = false;
  Batch to_name_;                       // flushed, handed to the naming thread
  std::exception_ptr to_name_failure_;  // the flush failure that ends to_name_, if any
  bool naming_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;         // the failure that ended the committing
  std::atomic<bool> failed_{false};    // failure_ is set: Add() need not lock to learn it
  std::atomic<bool> dropping_{false};  // the owner is gone: the naming thread names no more
  std::thread flusher_;                // both started with the first full batch
  std::thread namer_;
};

DeferredCommits::DeferredCommits()
    : max_waiting_(MaxWaitingFiles()), batches_(std::make_unique<Batches>(max_waiting_)) {}

DeferredCommits::~DeferredCommits() {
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
    if (stopping_) return;  // what is left is dropped unnamed
    if (!handed_in_.empty()) {
      HandedIn next = std::move(handed_in_.front());
      handed_in_.pop_front();
      lock.unlock();
      const std::exception_ptr failure = Park(std::move(next.file));
      lock.lock();
      unparked_bytes_ -= next.unparked_bytes;
      if (failure) Fail(failure);
    } else {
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
  return std::make_unique<DeferredOutputFile>(base().ReplaceFileWhenWritten(path), commits_);
}

}  // namespace ostrel::platform
