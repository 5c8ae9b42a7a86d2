#include "platform/file_prefetch.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ostrel::platform {
namespace {

// The bytes of a file read ahead, read as the file itself would be.
class HeldInput final : public InputFile {
 public:
  explicit HeldInput(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::min(size, bytes_.size() - read_);
    std::memcpy(buffer, bytes_.data() + read_, got);
    read_ += got;
    return got;
  }

 private:
  const std::string bytes_;
  std::size_t read_ = 0;
};

}  // namespace

std::optional<std::string> ReadWholeIfSmall(FileSystem& fs, const std::string& path) {
  try {
    const std::optional<std::uint64_t> size = fs.RegularFileSize(path);
    if (!size || *size > FilePrefetch::kMaxFileBytes) return std::nullopt;
    const std::unique_ptr<InputFile> file = fs.OpenForReading(path);
    // One byte more than the size shows a file that grew since it was looked up.
    std::string bytes(static_cast<std::size_t>(*size) + 1, '\0');
    std::size_t read = 0;
    while (const std::size_t got = file->Read(bytes.data() + read, bytes.size() - read)) {
      read += got;
      if (read == bytes.size()) return std::nullopt;
    }
    bytes.resize(read);
    return bytes;
  } catch (...) {
    return std::nullopt;  // the pass meets the failure again, at its turn
  }
}

std::unique_ptr<InputFile> HeldInputFile(std::string bytes) {
  return std::make_unique<HeldInput>(std::move(bytes));
}

FilePrefetch::FilePrefetch(FileSystem& fs, std::vector<std::string> paths, std::size_t threads)
    : paths_(std::move(paths)),
      reading_(
          paths_.size(), threads, kLimits,
          [this, &fs](std::size_t index) { return ReadWholeIfSmall(fs, paths_[index]); },
          [](const std::string& bytes) { return std::uint64_t{bytes.size()}; }) {}

void FilePrefetch::Stop() { reading_.Stop(); }

std::unique_ptr<InputFile> FilePrefetch::Take(const std::string& path) {
  if (next_to_take_ == paths_.size() || paths_[next_to_take_] != path) return nullptr;
  ++next_to_take_;
  std::optional<std::string> bytes = reading_.TakeNext();
  return bytes ? HeldInputFile(std::move(*bytes)) : nullptr;
}

}  // namespace ostrel::platform
