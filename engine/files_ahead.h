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

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "platform/file_system.h"
#include "platform/work_ahead.h"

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
// the object. The working threads (see platform::WorkAhead) read guess_ only under its mutex,
// and use `fs` only as ReadWholeIfSmall() does (which must be safe to call from several
// threads). The settings must not change while they run.
class FilesAhead {
 public:
  struct ReadFile {
    std::string bytes;
    FilteredFile filtered;
  };

  FilesAhead(platform::FileSystem& fs, std::vector<std::string> paths, std::size_t threads,
             const codec::TAutoSjisConv& AutoSjisConv1, const FileEntry& guess);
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
  static constexpr platform::WorkAhead<ReadFile>::Limits kLimits = {.batch = 8, .most_ahead = 64};

  std::optional<ReadFile> ReadAndFilter(platform::FileSystem& fs, std::size_t index,
                                        const codec::TAutoSjisConv& AutoSjisConv1);

  const std::vector<std::string> paths_;
  std::size_t next_to_take_ = 0;  // the caller's position in paths_
  std::mutex guess_mutex_;
  FileEntry guess_;
  platform::WorkAhead<ReadFile> work_;  // last, so that its threads start once the rest is made
};

}  // namespace ostrel::engine
