// The real file system on Windows: FileSystem through the wide-character API.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_messages.h"
#include "platform/file_system.h"
#include "platform/move_file.h"
#include "platform/windows_api.h"
#include "platform/windows_output_file.h"

namespace ostrel::platform {
namespace {

// ERROR_DIRECTORY_NOT_SUPPORTED, which mingw's headers lack: "not supported on a directory".
constexpr DWORD kIsFolder = 336;

// Nothing for an empty path, which ApiPath() would refuse with an exception, and nothing when the
// system gives no attributes, whatever its reason. Callers thus see a path they may not look at as
// one that does not exist.
std::optional<DWORD> AttributesOf(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const DWORD attributes = ::GetFileAttributesW(ApiPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Outside the class because the static Open() needs it too, without an object.
bool IsExistingFolder(const std::string& path) {
  const std::optional<DWORD> attributes = AttributesOf(path);
  return attributes && IsFolder(*attributes);
}

class WindowsInputFile final : public InputFile {
 public:
  WindowsInputFile(UniqueHandle handle, std::string path)
      : handle_(std::move(handle)), path_(std::move(path)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    // ReadFile() counts in a DWORD, so one call asks for 1 GiB at most. A larger request comes
    // back short, and the caller goes on from the returned count.
    const DWORD step = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
    DWORD got = 0;
    // At the end of the file ReadFile() succeeds with a count of 0, which is what this returns;
    // only a real failure throws.
    if (::ReadFile(handle_.get(), buffer, step, &got, nullptr) == 0) {
      throw IoErrorFromWindows(kCannotRead, path_, ::GetLastError());
    }
    return got;
  }

 private:
  UniqueHandle handle_;
  std::string path_;
};

// The level paths of `path` that CreateFolders() makes, shortest first; a drive ("C:") or a
// network share ("\\server\share") is never one of them.
std::vector<std::string> FolderLevels(const std::string& path) {
  // The length of the part that cannot be created: 2 for "C:\a", 14 for "\\server\share\a", 0 for
  // a relative path.
  std::size_t start = 0;
  if (path.size() >= 2 && path[1] == ':') start = 2;
  if (path.starts_with("\\\\") || path.starts_with("//")) {
    // Past "\\server\share"
    start = path.find_first_of("\\/", 2);
    // The first search found the end of the server name, this one finds the end of the share. If
    // either is missing, the whole path counts as the root and no level comes out.
    start = start == std::string::npos ? path.size() : path.find_first_of("\\/", start + 1);
    if (start == std::string::npos) start = path.size();
  }
  std::vector<std::string> levels;
  // Each separator after the root ends one level, and the end of the path ends the last: "C:\a\b"
  // gives "C:\a" and "C:\a\b".
  for (std::size_t end = path.find_first_of("\\/", start + 1);;
       end = path.find_first_of("\\/", end + 1)) {
    const std::string level = path.substr(0, end);
    // Leaves out the root itself and the repeats that a doubled or trailing separator would make:
    // "a\\b" gives "a" and "a\\b", not "a\" as well.
    if (level.size() > start && !level.ends_with('\\') && !level.ends_with('/')) {
      levels.push_back(level);
    }
    if (end == std::string::npos) break;
  }
  return levels;
}

class WindowsFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override {
    const std::optional<DWORD> attributes = AttributesOf(path);
    return attributes && !IsFolder(*attributes);
  }

  bool FolderExists(const std::string& path) override { return IsExistingFolder(path); }

  bool SameFile(const std::string& a, const std::string& b) override {
    const std::optional<FileIdentity> identity_a = IdentityOf(a);
    // Without the first test two paths that name nothing would compare equal, as two empty
    // optionals do.
    return identity_a && identity_a == IdentityOf(b);
  }

  void MoveFile(const std::string& from, const std::string& to) override {
    MoveFileOnDisk(from, to);
  }

  void LinkFile(const std::string& from, const std::string& to) override {
    LinkFileOnDisk(from, to);
  }

  void RemoveFile(const std::string& path) override {
    // A file that is not there is an error here, not a success.
    if (::DeleteFileW(ApiPath(path).c_str()) == 0) {
      throw IoErrorFromWindows(kCannotWrite, path, ::GetLastError());
    }
  }

  void FlushFolder(const std::string& folder) override { FlushFolderOnDisk(folder); }

  void CreateFolders(const std::string& path) override {
    if (path.empty()) throw IoErrorFromWindows(kCannotCreateFolder, path, ERROR_PATH_NOT_FOUND);
    // Parents come before children, since CreateDirectoryW() makes one level only. Levels made
    // before a failure stay on the disk.
    for (const std::string& level : FolderLevels(path)) {
      if (FolderExists(level)) continue;
      if (::CreateDirectoryW(ApiPath(level).c_str(), nullptr) == 0) {
        const DWORD error = ::GetLastError();
        // Another program may have made the folder since the check above, which is as good as
        // making it here. If a file has the name, FolderExists() is false and the error stands.
        if (error == ERROR_ALREADY_EXISTS && FolderExists(level)) continue;
        throw IoErrorFromWindows(kCannotCreateFolder, path, error);
      }
    }
  }

  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    std::unique_ptr<InputFile> file = Open(path);
    if (file) return file;
    // Open() gives null for a folder without an error code of its own, so the reason is supplied
    // here.
    throw IoErrorFromWindows(kCannotOpen, path, kIsFolder);
  }

  std::unique_ptr<InputFile> OpenIfFileExists(const std::string& path) override {
    // A folder gives null as well, because FileExists() is false for it.
    if (!FileExists(path)) return nullptr;
    return Open(path);
  }

  std::unique_ptr<OutputFile> ReplaceFile(const std::string& path) override {
    return ReplaceFileOnDisk(path);
  }

  std::unique_ptr<OutputFile> ReplaceFileWhenWritten(const std::string& path) override {
    return ReplaceFileOnDisk(path, WhenMade::kWhenWritten);
  }

  // Hidden and system files are left out, as folders are.
  std::vector<std::string> ListFiles(const std::string& folder) override {
    const std::string pattern =
        folder + (folder.ends_with('\\') || folder.ends_with('/') ? "*" : "\\*");
    WIN32_FIND_DATAW entry{};
    const HANDLE find =
        ::FindFirstFileExW(ApiPath(pattern).c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    std::vector<std::string> names;
    if (find == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      // A folder normally lists at least "." and "..", but the root of an empty drive has neither,
      // and the search then finds no file. An existing folder is what tells that case from a
      // failure.
      if (error == ERROR_FILE_NOT_FOUND && FolderExists(folder)) return names;  // empty
      throw IoErrorFromWindows(kCannotList, folder, error);
    }
    constexpr DWORD kLeftOut =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
      // Bare names without the folder, in the order the system gives them. "." and ".." carry the
      // directory attribute and drop out with the other folders.
      if ((entry.dwFileAttributes & kLeftOut) == 0) names.push_back(Utf8Text(entry.cFileName));
    } while (::FindNextFileW(find, &entry) != 0);
    // Read before FindClose(), which may change the last error. The loop ends both at the end of
    // the list and on a failure, and only this code tells them apart, so a partial list is not
    // returned.
    const DWORD error = ::GetLastError();
    ::FindClose(find);
    if (error != ERROR_NO_MORE_FILES) throw IoErrorFromWindows(kCannotList, folder, error);
    return names;
  }

 private:
  // The file open for reading; null for a folder.
  static std::unique_ptr<InputFile> Open(const std::string& path) {
    UniqueHandle handle(::CreateFileW(ApiPath(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle) {
      const DWORD error = ::GetLastError();
      // Opening a folder without the backup flag is refused with "access denied", the same code as
      // for a file the user may not read. The attributes decide which it was; the error is saved
      // first, because looking them up may overwrite it.
      if (error == ERROR_ACCESS_DENIED && IsExistingFolder(path)) return nullptr;
      throw IoErrorFromWindows(kCannotOpen, path, error);
    }
    return std::make_unique<WindowsInputFile>(std::move(handle), path);
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  // Made on the first call and shared by every caller from then on.
  static WindowsFileSystem real;
  return real;
}

// In "C:name" the colon is the only mark between drive and name.
const std::string_view kFolderSeparators = "\\/:";

}  // namespace ostrel::platform
