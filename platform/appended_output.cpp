/*
 * Locks a file, reads it once to find its first line break and its unended last line, then copies
 * what comes before that line into a new output. The constructor runs Scan(), so ended_size_ is
 * known before StartReplacement() copies up to it from the same locked file. The output handed
 * back tells that file before either kind of commit.
 */
#include "platform/appended_output.h"

#include <cerrno>
#include <utility>

#include "platform/file_messages.h"
#include "platform/io_error.h"

namespace ostrel::platform {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

constexpr std::string_view kLineBreaks = "\r\n";

// The output that takes the appended file's place: its commit is the end of the lock.
class Replacement final : public OutputFile {
 public:
  Replacement(std::unique_ptr<OutputFile> out, LockedFile& old) : out_(std::move(out)), old_(old) {}

  void Write(std::string_view bytes) override { out_->Write(bytes); }
  void Commit() override {
    old_.BeforeReplaced();
    out_->Commit();
  }
  void FlushToDisk() override { out_->FlushToDisk(); }
  void Park() override { out_->Park(); }
  void FlushFileSystem() override { out_->FlushFileSystem(); }
  void CommitFlushed() override {
    old_.BeforeReplaced();
    out_->CommitFlushed();
  }

 private:
  std::unique_ptr<OutputFile> out_;
  // Owned by the AppendedOutput, which must therefore outlive this output.
  LockedFile& old_;
};

}  // namespace

AppendedOutput::AppendedOutput(std::string path) : path_(std::move(path)) {
  file_ = LockForAppending(path_);
  Scan();
}

void AppendedOutput::Scan() {
  std::string block(kBlock, '\0');
  std::uint64_t offset = 0;
  for (;;) {
    const std::size_t got = file_->ReadAt(offset, block.data(), block.size());
    if (got == 0) return;
    const std::string_view bytes(block.data(), got);
    if (!first_line_end_) {
      const std::size_t first = bytes.find_first_of(kLineBreaks);
      if (first != std::string_view::npos) {
        // The first break byte decides alone, so a CR LF pair split between two blocks needs no
        // care.
        first_line_end_ = bytes[first] == '\r' ? LineEnd::kCrLf : LineEnd::kLf;
      }
    }
    const std::size_t last = bytes.find_last_of(kLineBreaks);
    if (last == std::string_view::npos) {
      // Without a break the whole block continues the line begun earlier, so it is added, not
      // assigned.
      unended_line_.append(bytes);
    } else {
      // A first block "ab\ncd" gives 0 + 2 + 1 = 3, and "cd" is left as the unended line.
      ended_size_ = offset + last + 1;
      unended_line_.assign(bytes.substr(last + 1));
    }
    offset += static_cast<std::uint64_t>(got);
  }
}

std::unique_ptr<OutputFile> AppendedOutput::StartReplacement(
    std::unique_ptr<OutputFile> out) const {
  std::string block(kBlock, '\0');
  std::uint64_t offset = 0;
  while (offset < ended_size_) {
    const std::uint64_t left = ended_size_ - offset;
    const std::size_t want = left < kBlock ? static_cast<std::size_t>(left) : kBlock;
    const std::size_t got = file_->ReadAt(offset, block.data(), want);
    // The file ends before the size Scan() found; a read of nothing brings no error number, so EIO
    // is given.
    if (got == 0) throw IoErrorFromErrno(kCannotRead, path_, EIO);
    out->Write(std::string_view(block.data(), got));
    offset += got;
  }
  return std::make_unique<Replacement>(std::move(out), *file_);
}

}  // namespace ostrel::platform
