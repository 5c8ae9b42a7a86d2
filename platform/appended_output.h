// platform/appended_output.h -- an existing output file that a run adds its lines to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/line_end.h"
#include "platform/locked_file.h"

namespace ostrel::platform {

// AppendedOutput
//
// The file an append run writes its lines after. Its bytes are kept exactly as they are (none
// of its line ends is rewritten) and copied in blocks, so that memory stays flat however long
// it is; only a last line without a line end is taken out, so that it gets one. The file is
// locked for the life of this object, so that two runs appending to one file follow
// one another instead of one losing the other's lines; a run that finds it locked stops with
// an IoError rather than wait. The bytes copied are those of the file as it was opened here.
class AppendedOutput {
 public:
  // Opens and locks `path`; throws IoError.
  explicit AppendedOutput(std::string path);

  const std::string& path() const { return path_; }
  // The file's first line break, as ForEachLineOfFile() tells it; empty when it has none.
  std::optional<LineEnd> FirstLineEnd() const { return first_line_end_; }
  // The bytes after the file's last CR or LF: a last line without a line end, or empty.
  const std::string& UnendedLine() const { return unended_line_; }
  // Writes the bytes before UnendedLine() to `out`, the output that is to replace the file, and
  // gives it back to be written on and committed; the lock lasts until its commit.
  std::unique_ptr<OutputFile> StartReplacement(std::unique_ptr<OutputFile> out) const;

 private:
  void Scan();

  std::string path_;
  std::unique_ptr<LockedFile> file_;
  std::uint64_t ended_size_ = 0;  // bytes up to and with the last CR or LF
  std::optional<LineEnd> first_line_end_;
  std::string unended_line_;
};

}  // namespace ostrel::platform
