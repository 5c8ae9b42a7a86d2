// platform/windows_output_file.h -- the OutputFile of the real file system on Windows.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/windows_api.h"

namespace ostrel::platform {

// PendingFile
//
// A file in the folder of `target` that holds bytes until they are complete. It is marked for
// deletion the moment it is made, so the system removes it when its handle closes, a kill or a
// crash included; only Name() takes the mark off and gives it the target's name, through the
// handle. It is hidden until then, so that a folder listing made meanwhile leaves it out.
class PendingFile {
 public:
  explicit PendingFile(std::string target);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::string& target() const { return target_; }
  void Write(std::string_view bytes);
  // FlushFileBuffers(): every byte written is on the disk.
  void Flush();
  // Gives the file the name `target` (replacing an existing file only when `replace`), and the
  // attributes and times of `basic` (a time of 0 stays as it is) in place of its own hidden
  // attribute, and closes it. False when `target` exists and `replace` is false. A failure
  // leaves it marked: it goes when the PendingFile does.
  bool Name(bool replace, FILE_BASIC_INFO basic);

 private:
  // Sets or clears the file's mark for deletion; false, with GetLastError() set, on a failure.
  bool SetMark(bool marked);

  std::string target_;
  std::wstring temp_path_;  // the hidden name it has until Name()
  UniqueHandle handle_;
};

// When the file that holds the bytes until the commit is made: at once, or when the first
// bytes go to the system (a full buffer, a flush, Park(), the commit).
enum class WhenMade { kNow, kWhenWritten };

// Starts replacing (or creating) the file `path`; see OutputFile. The new file keeps the
// attributes of the file it replaces. An existing `path` that is a folder is refused; one that
// another program holds open is refused at the commit, with the old file as it was. A `path`
// that did not exist when the file was made is never replaced (OutputTaken).
std::unique_ptr<OutputFile> ReplaceFileOnDisk(std::string path, WhenMade when = WhenMade::kNow);

}  // namespace ostrel::platform
