// What the file system of every platform shares: the one in use, and the helpers on it.
#include "platform/file_system.h"

namespace ostrel::platform {
namespace {

// Not owned; null stands for RealFileSystem().
FileSystem* current_file_system = nullptr;

}  // namespace

FileSystem& CurrentFileSystem() {
  return current_file_system != nullptr ? *current_file_system : RealFileSystem();
}

// The pointer in use is kept before it is replaced, so overrides can nest as long as they end in
// reverse order.
ScopedFileSystemOverride::ScopedFileSystemOverride(FileSystem& replacement)
    : previous_(current_file_system) {
  current_file_system = &replacement;
}

ScopedFileSystemOverride::~ScopedFileSystemOverride() { current_file_system = previous_; }

std::string ReadWholeFile(const std::string& path) {
  std::unique_ptr<InputFile> in = CurrentFileSystem().OpenForReading(path);
  std::string content;
  std::string block(std::size_t{64} * 1024, '\0');
  // Only a read of 0 bytes ends the loop; a short read just adds a smaller piece.
  while (const std::size_t got = in->Read(block.data(), block.size())) {
    content.append(block.data(), got);
  }
  return content;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::unique_ptr<OutputFile> out = CurrentFileSystem().ReplaceFile(path);
  // If this throws, Commit() is not reached.
  out->Write(bytes);
  out->Commit();
}

std::string_view FolderPart(std::string_view path) {
  // The separator stays in the result: "/mail/in.txt" gives "/mail/", and a bare name gives an
  // empty view.
  const std::size_t slash = path.find_last_of(kFolderSeparators);
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

}  // namespace ostrel::platform
