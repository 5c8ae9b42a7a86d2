// Standard input and output as the files of a pass, on Windows.
#include <windows.h>

#include <algorithm>

#include "cli/standard_streams.h"
#include "platform/windows_api.h"

namespace ostrel::cli {
namespace {

constexpr std::string_view kCannotReadInput = "標準入力を読み込めません";
constexpr std::string_view kCannotWriteOutput = "標準出力に書き込めません";

}  // namespace

std::size_t StandardInput::Read(char* buffer, std::size_t size) {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  std::size_t got = 0;
  while (got < size) {
    DWORD n = 0;
    const auto step = static_cast<DWORD>(std::min<std::size_t>(size - got, 1U << 30));
    if (::ReadFile(in, buffer + got, step, &n, nullptr) == 0) {
      const DWORD error = ::GetLastError();
      // The writing end of a pipe closed: the input is over.
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
      throw platform::IoErrorFromWindows(kCannotReadInput, "-", error);
    }
    if (n == 0) break;
    got += n;
  }
  return got;
}

void StandardOutput::Write(std::string_view bytes) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  while (!bytes.empty()) {
    DWORD n = 0;
    const auto step = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    if (::WriteFile(out, bytes.data(), step, &n, nullptr) == 0) {
      throw platform::IoErrorFromWindows(kCannotWriteOutput, "-", ::GetLastError());
    }
    bytes.remove_prefix(n);
  }
}

void StandardOutput::Commit() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  // Only a file keeps bytes to flush; a pipe or a console has none.
  if (::GetFileType(out) != FILE_TYPE_DISK) return;
  if (::FlushFileBuffers(out) == 0) {
    throw platform::IoErrorFromWindows(kCannotWriteOutput, "-", ::GetLastError());
  }
}

}  // namespace ostrel::cli
