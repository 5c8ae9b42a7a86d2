/*
 * The constructor hands the worker pool a job that reads and filters one file by its index in
 * paths_, and Take() passes the results to the run in that same order. The run and the threads
 * share guess_, which Guess() replaces and each job copies under guess_mutex_.
 */
#include "engine/files_ahead.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/file_prefetch.h"

namespace ostrel::engine {

// The job keeps references to `fs` and `AutoSjisConv1`, so both must outlive this object and its
// threads.
FilesAhead::FilesAhead(platform::FileSystem& fs, std::vector<std::string> paths,
                       std::size_t threads, const codec::TAutoSjisConv& AutoSjisConv1,
                       const FileEntry& guess)
    : paths_(std::move(paths)),
      guess_(guess),
      work_(
          paths_.size(), threads, kLimits,
          [this, &fs, &AutoSjisConv1](std::size_t index) {
            return ReadAndFilter(fs, index, AutoSjisConv1);
          },
          [](const ReadFile& file) { return std::uint64_t{file.bytes.size()}; }) {}

void FilesAhead::Guess(const FileEntry& entry) {
  const std::lock_guard lock(guess_mutex_);
  guess_ = entry;
}

std::optional<FilesAhead::ReadFile> FilesAhead::Take(const std::string& path) {
  // Returning before next_to_take_ moves keeps it in step with TakeNext(), which is called exactly
  // once for each path matched.
  if (next_to_take_ == paths_.size() || paths_[next_to_take_] != path) return std::nullopt;
  ++next_to_take_;
  return work_.TakeNext();
}

std::optional<FilesAhead::ReadFile> FilesAhead::ReadAndFilter(
    platform::FileSystem& fs, std::size_t index, const codec::TAutoSjisConv& AutoSjisConv1) {
  std::optional<std::string> bytes = platform::ReadWholeIfSmall(fs, paths_[index]);
  if (!bytes) return std::nullopt;
  FileEntry guess;
  {
    // Copying under a short lock lets Guess() go on while a file is being filtered, and gives the
    // whole file one consistent entry.
    const std::lock_guard lock(guess_mutex_);
    guess = guess_;
  }
  FilteredFile filtered = FilterAhead(*bytes, guess, AutoSjisConv1);
  return ReadFile{std::move(*bytes), std::move(filtered)};
}

}  // namespace ostrel::engine
