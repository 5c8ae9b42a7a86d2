// engine/files_ahead.h -- reads and filters the next files of a folder run on threads of their
// own.
//
// A folder-to-folder run over thousands of small mail files spends its pass's thread on the
// system calls that open, read and close each input, and on its lines. FilesAhead reads the
// files that come next whole and filters their lines (FilterAhead()) from a guessed entry, while
// the pass gives the files before them their outputs in order. The pass takes each file's
// result at its turn and filters it again where its true entry differs (FilePassOfReadFile()),
// so what the pass carries from file to file is what it is without threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "platform/file_system.h"

namespace ostrel::engine {

// FilesAhead
//
// Reads the files `paths` through `fs` with `threads` threads, in order, a bounded number of
// files ahead of the one taken last, and filters each from the last entry Guess() gave (at
// first `guess`). Only what platform::ReadWholeIfSmall() reads is read ahead; any other file
// is left to the caller, which opens it as it would without threads, so that every failure
// shows at its file and as it would.
//
// Threads: the constructor, Take(), Guess() and the destructor belong to the thread that made
// the object. The working threads run Work() alone; they touch the members below mutex_ only
// while holding it, and `fs` only as ReadWholeIfSmall() does (which must be safe to call from
// several threads). The settings must not change while they run.
class FilesAhead {
 public:
  struct ReadFile {
    std::string bytes;
    FilteredFile filtered;
  };

  FilesAhead(platform::FileSystem& fs, std::vector<std::string> paths, std::size_t threads,
             const codec::TAutoSjisConv& AutoSjisConv1, const FileEntry& guess);
  // Ends the work; a file in progress is finished first.
  ~FilesAhead();
  FilesAhead(const FilesAhead&) = delete;
  FilesAhead& operator=(const FilesAhead&) = delete;

  // Take()
  //
  // The file `path`, read and filtered, when it is the next of the paths and could be read
  // ahead (waiting until a thread has done it); else nullopt, and the caller opens it. Each
  // path is taken once, in order: a path out of turn gives nullopt and moves nothing on.
  std::optional<ReadFile> Take(const std::string& path);

  // Guess()
  //
  // The entry that the files not claimed yet are filtered from: the exit of the file taken
  // last is the likeliest entry of the next.
  void Guess(const FileEntry& entry);

 private:
  enum class State {
    kWaiting,  // no thread has claimed it
    kWorking,
    kDone,  // its result waits to be taken
    kLeft,  // taken, or left to the caller
  };
  struct Slot {
    State state = State::kWaiting;
    std::optional<ReadFile> file;
  };
  // A thread claims files a few at a time, and each side wakes the other only when it waits:
  // a wake-up costs about as much as a small file.
  static constexpr std::size_t kBatchFiles = 8;
  static constexpr std::size_t kMaxFilesAhead = 64;

  void Work(const codec::TAutoSjisConv& AutoSjisConv1);
  // Whether a thread may claim the next batch now. Called with mutex_ held.
  bool RoomForBatch() const;

  platform::FileSystem& fs_;
  const std::vector<std::string> paths_;
  std::mutex mutex_;
  std::condition_variable room_;       // for the working threads: a batch may be claimed
  std::condition_variable file_done_;  // for the caller: the file it waits for is done
  std::vector<Slot> slots_;
  FileEntry guess_;
  std::size_t next_to_take_ = 0;   // the caller's position in paths_
  std::size_t next_to_claim_ = 0;  // the first slot no thread has claimed
  std::size_t idle_workers_ = 0;   // working threads waiting for room
  bool taker_waiting_ = false;     // the caller waits for a file
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // last, so that they start once everything above is made
};

}  // namespace ostrel::engine
