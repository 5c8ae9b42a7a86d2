// cli/standard_streams.h -- standard input and output as the files of a pass, for "-".
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/file_system.h"

namespace ostrel::cli {

// Reads standard input. A read fills the buffer unless the input ends first, so that a pipe,
// which hands its bytes over in small pieces, is read in whole blocks like a file.
class StandardInput final : public platform::InputFile {
 public:
  std::size_t Read(char* buffer, std::size_t size) override;
};

// Writes standard output as the bytes come. Commit() flushes a regular file to the disk; a
// pipe or a terminal has nothing to flush.
class StandardOutput final : public platform::OutputFile {
 public:
  void Write(std::string_view bytes) override;
  void Commit() override;
};

}  // namespace ostrel::cli
