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
    : fs_(fs), paths_(std::move(paths)), slots_(paths_.size()) {
  threads = std::min(threads, (paths_.size() + kBatchFiles - 1) / kBatchFiles);
  readers_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) readers_.emplace_back([this] { ReadFiles(); });
}

FilePrefetch::~FilePrefetch() {
  Stop();
  for (std::thread& reader : readers_) reader.join();
}

void FilePrefetch::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
}

std::unique_ptr<InputFile> FilePrefetch::Take(const std::string& path) {
  std::unique_lock lock(mutex_);
  if (stopping_ || readers_.empty() || next_to_take_ == paths_.size() ||
      paths_[next_to_take_] != path) {
    return nullptr;
  }
  Slot& slot = slots_[next_to_take_++];
  if (slot.state == State::kWaiting || slot.state == State::kReading) {
    if (idle_readers_ > 0 && RoomForBatch()) room_.notify_one();
    taker_waiting_ = true;
    file_read_.wait(lock,
                    [&slot] { return slot.state == State::kRead || slot.state == State::kLeft; });
    taker_waiting_ = false;
  }
  std::unique_ptr<InputFile> file;
  if (slot.state == State::kRead) {
    bytes_ahead_ -= slot.bytes.size();
    file = HeldInputFile(std::exchange(slot.bytes, {}));
    slot.state = State::kLeft;
  }
  const bool wake = idle_readers_ > 0 && RoomForBatch();
  lock.unlock();
  if (wake) room_.notify_one();
  return file;
}

bool FilePrefetch::RoomForBatch() const {
  return next_to_read_ < paths_.size() &&
         next_to_read_ + kBatchFiles <= next_to_take_ + kMaxFilesAhead &&
         bytes_ahead_ < kMaxBytesAhead;
}

void FilePrefetch::ReadFiles() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_readers_;
    room_.wait(lock, [this] { return stopping_ || RoomForBatch(); });
    --idle_readers_;
    if (stopping_) return;
    const std::size_t first = next_to_read_;
    const std::size_t end = std::min(first + kBatchFiles, paths_.size());
    next_to_read_ = end;
    for (std::size_t index = first; index < end; ++index) slots_[index].state = State::kReading;
    for (std::size_t index = first; index < end; ++index) {
      lock.unlock();
      std::optional<std::string> bytes = ReadWholeIfSmall(fs_, paths_[index]);
      lock.lock();
      Slot& slot = slots_[index];
      if (bytes && !stopping_) {
        bytes_ahead_ += bytes->size();
        slot.bytes = std::move(*bytes);
        slot.state = State::kRead;
      } else {
        slot.state = State::kLeft;
      }
      if (taker_waiting_) file_read_.notify_one();
    }
    if (next_to_read_ == paths_.size()) return;
  }
}

}  // namespace ostrel::platform
