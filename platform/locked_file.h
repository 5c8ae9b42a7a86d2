// platform/locked_file.h -- the system's side of AppendedOutput: a file read under a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ostrel::platform {

inline constexpr std::string_view kAppendingElsewhere = "他の処理がこのファイルに追加しています";

// LockedFile
//
// A file open for reading and locked against every other run for the life of the object.
class LockedFile {
 public:
  virtual ~LockedFile() = default;
  // Up to `size` bytes from `offset` into `buffer`; 0 at the end of the file. Throws IoError.
  virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
  // Called just before the run's own output takes the file's name.
  virtual void BeforeReplaced() {}
};

// LockForAppending()
//
// Opens `path` and locks the file that the name gives once the lock is held. A file that
// another run holds locked throws IoError (kAppendingElsewhere) rather than wait; so does any
// other failure.
std::unique_ptr<LockedFile> LockForAppending(const std::string& path);

}  // namespace ostrel::platform
