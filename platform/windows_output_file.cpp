/*
 * Writes a file under a temporary name beside its target and renames it at the commit, so that the
 * target keeps its old content until then. WindowsOutputFile gathers bytes in a WriteBuffer, which
 * hands them through Send() to a PendingFile. A commit flushes the buffer, then the file, and then
 * has Name() set the attributes and rename through the open handle. Whether an existing target may
 * be replaced is settled when the PendingFile is made, not at the commit.
 */
#include "platform/windows_output_file.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/file_messages.h"
#include "platform/message_text.h"
#include "platform/write_buffer.h"

namespace ostrel::platform {
namespace {

constexpr std::string_view kNotAFile = "フォルダのため、置き換えません";
constexpr std::string_view kHeldOpen =
    "ほかのプログラムがこのファイルを開いているか、書き込みが許されていないため、置き換えられませ"
    "ん";

constexpr int kTempAttempts = 100;
std::atomic<unsigned long> next_temp = 0;  // committing threads make names too

// A hidden name beside `target`: "." name ".ostrel-" process "-" count.
std::string TempPathFor(const std::string& target) {
  // For a.txt in process 1234 the names are .a.txt.ostrel-1234-0, then -1 and so on: the process
  // number keeps runs apart, the count keeps threads apart. Staying in the target's folder lets
  // the commit be a plain rename.
  const std::string_view folder = FolderPart(target);
  const std::string_view name = std::string_view(target).substr(folder.size());
  return std::string(folder) + "." + std::string(name) + ".ostrel-" +
         std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(next_temp++);
}

// Access is also denied for a read-only target or for lack of rights, which is why kHeldOpen names
// both causes.
bool IsHeldOpen(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

// The attributes of an existing `path`, or nothing.
std::optional<DWORD> AttributesOf(const std::wstring& api_path) {
  const DWORD attributes = ::GetFileAttributesW(api_path.c_str());
  // Any failure counts as no file. Make() then leaves replacing_ false, so a target that does
  // exist is refused at the commit, not overwritten.
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class WindowsOutputFile final : public OutputFile {
 public:
  WindowsOutputFile(std::string path, WhenMade when) : path_(std::move(path)) {
    if (when == WhenMade::kNow) Make();
  }

  void Write(std::string_view bytes) override {
    // New bytes undo an earlier flush, so CommitFlushed() flushes again before the rename.
    on_disk_ = false;
    buffer_.Write(bytes);
  }

  // The file stays open while it waits: it lives only as long as its handle.
  void Park() override { buffer_.Release(); }

  // A flush of the whole volume needs rights a user lacks: each file flushes itself, here or
  // at CommitFlushed().
  void FlushFileSystem() override { FlushToDisk(); }

  void FlushToDisk() override {
    // The buffer goes first: its bytes reach the file through Send(), and only then can the file's
    // own flush cover them.
    buffer_.Flush();
    file_->Flush();
    on_disk_ = true;
  }

  void Commit() override {
    FlushToDisk();
    CommitFlushed();
  }

  void CommitFlushed() override {
    if (!on_disk_) FlushToDisk();
    // Read again here, not kept from Make(), so that a change of attributes made during the run
    // carries over.
    const std::optional<DWORD> old = AttributesOf(ApiPath(path_));
    const DWORD attributes = old ? (*old & kKeptAttributes) : FILE_ATTRIBUTE_ARCHIVE;
    FILE_BASIC_INFO basic{};  // times 0: as they are
    // An attribute value of 0 means no change and would leave the temporary file's hidden
    // attribute on. An old file with only FILE_ATTRIBUTE_NORMAL (0x80) masks to 0 and comes out as
    // NORMAL again.
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    if (!file_->Name(replacing_, basic)) {
      throw OutputTaken(Message(kCannotWrite) + ": " + path_ + "\n" + Message(kOutputTaken));
    }
  }

 private:
  void Make() {
    const std::optional<DWORD> old = AttributesOf(ApiPath(path_));
    if (old && (*old & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw IoError(Message(kCannotWrite) + ": " + path_ + "\n" + Message(kNotAFile));
    }
    replacing_ = old.has_value();
    file_ = std::make_unique<PendingFile>(path_);
  }

  void Send(std::string_view bytes) {
    if (!file_) Make();
    file_->Write(bytes);
  }

  std::string path_;
  // The callback holds `this`, so the object must stay at one address for its whole life.
  WriteBuffer buffer_{[this](std::string_view bytes) { Send(bytes); }};
  std::unique_ptr<PendingFile> file_;
  bool on_disk_ = false;    // FlushFileBuffers() has taken every byte written
  bool replacing_ = false;  // the target existed when the file was made
};

}  // namespace

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {
  for (int attempt = 0; !handle_; ++attempt) {
    temp_path_ = ApiPath(TempPathFor(target_));
    // DELETE access is needed for both the deletion mark and the rename through the handle.
    // CREATE_NEW fails on a name in use instead of opening that file.
    handle_ = UniqueHandle(::CreateFileW(temp_path_.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                         0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
    const DWORD error = ::GetLastError();
    // Only a name already in use is worth another try, and each try takes a new count. Attempts
    // run from 0 to 100, so at most 101 names are tried.
    if (!handle_ && (error != ERROR_FILE_EXISTS || attempt == kTempAttempts)) {
      throw IoErrorFromWindows(kCannotWrite, target_, error);
    }
  }
  if (!SetMark(true)) {
    const DWORD error = ::GetLastError();
    // The handle shares nothing, so it must close before the file can be deleted by name. The
    // error is saved first because these calls may overwrite it.
    handle_.Reset();
    ::DeleteFileW(temp_path_.c_str());
    throw IoErrorFromWindows(kCannotWrite, target_, error);
  }
}

bool PendingFile::SetMark(bool marked) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = marked ? TRUE : FALSE;
  return ::SetFileInformationByHandle(handle_.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

void PendingFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile counts in a DWORD, so large input goes in steps of 1 GiB: 2.5 GiB takes at least
    // three calls.
    const DWORD step = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD written = 0;
    if (::WriteFile(handle_.get(), bytes.data(), step, &written, nullptr) == 0) {
      throw IoErrorFromWindows(kCannotWrite, target_, ::GetLastError());
    }
    bytes.remove_prefix(written);
  }
}

void PendingFile::Flush() {
  if (::FlushFileBuffers(handle_.get()) == 0) {
    throw IoErrorFromWindows(kCannotWrite, target_, ::GetLastError());
  }
}

bool PendingFile::Name(bool replace, FILE_BASIC_INFO basic) {
  // Set before the rename, so that the file does not appear under its final name still hidden.
  if (::SetFileInformationByHandle(handle_.get(), FileBasicInfo, &basic, sizeof basic) == 0) {
    throw IoErrorFromWindows(kCannotWrite, target_, ::GetLastError());
  }
  const std::wstring name = ApiPath(target_);
  const std::size_t name_bytes = name.size() * sizeof(wchar_t);
  const std::size_t name_at = offsetof(FILE_RENAME_INFO, FileName);
  // FILE_RENAME_INFO ends in a name of variable length, so the buffer holds the fields before
  // FileName, the name and a closing zero. FileNameLength counts bytes without that zero: 10
  // characters give 20, and the buffer has 22 after the fields.
  std::vector<char> buffer(name_at + name_bytes + sizeof(wchar_t), '\0');
  FILE_RENAME_INFO rename{};
  rename.ReplaceIfExists = replace ? TRUE : FALSE;
  rename.RootDirectory = nullptr;
  rename.FileNameLength = static_cast<DWORD>(name_bytes);
  std::memcpy(buffer.data(), &rename, name_at);
  std::memcpy(buffer.data() + name_at, name.data(), name_bytes);
  // A file still marked would be deleted when its handle closes, whatever its name.
  if (!SetMark(false)) throw IoErrorFromWindows(kCannotWrite, target_, ::GetLastError());
  if (::SetFileInformationByHandle(handle_.get(), FileRenameInfo, buffer.data(),
                                   static_cast<DWORD>(buffer.size())) == 0) {
    // Saved before SetMark(), which may set another error; the cases below need the rename's own.
    const DWORD error = ::GetLastError();
    if (!SetMark(true)) {
      handle_.Reset();
      ::DeleteFileW(temp_path_.c_str());
    }
    if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) return false;
    if (replace && IsHeldOpen(error)) {
      throw IoError(Message(kCannotWrite) + ": " + target_ + "\n" + Message(kHeldOpen) + "\n" +
                    WindowsErrorText(error));
    }
    throw IoErrorFromWindows(kCannotWrite, target_, error);
  }
  // Named already, and flushed before: a failed close has nothing left to lose.
  if (::CloseHandle(handle_.Release()) == 0) {
    throw IoErrorFromWindows(kCannotWrite, target_, ::GetLastError());
  }
  return true;
}

// With kNow the constructor makes the PendingFile, so a target that is a folder throws from here;
// with kWhenWritten it throws when the first bytes are sent.
std::unique_ptr<OutputFile> ReplaceFileOnDisk(std::string path, WhenMade when) {
  return std::make_unique<WindowsOutputFile>(std::move(path), when);
}

}  // namespace ostrel::platform
